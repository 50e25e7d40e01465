#pragma once
// Easing curves: how far along (0 … 1, overshooting for back and elastic) a
// tween is at each fraction of its time. Every curve gives exactly 0 at 0 and
// exactly 1 at 1, so a finished tween lands on its end value.

namespace arpg::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,  // overshoot 1.70158
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// `t` is clamped to 0 … 1 (NaN counts as 0).
[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace arpg::tween
