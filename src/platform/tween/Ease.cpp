/*
 * Computes a tween's progress from its time fraction. Evaluate settles the end points first, then
 * picks a formula for the open range between them. Out curves are the In curves mirrored through u
 * = 1 - t, and InOut curves squeeze the In shape into the first half and the Out shape into the
 * second, meeting at 0.5.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace arpg::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Makes the In and Out curves overshoot by about 10%: OutBack peaks near 1.10 at t = 0.58.
constexpr float kBack = 1.70158f;
// Each half of InOutBack is scaled by one half, so a larger constant is needed to keep the
// overshoot near 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1. As n equals d * d, the first reaches 1 at t = 1/d; the others are
// centred by the shift of t and have their lowest points at 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// For power 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, float power) {
    if (t < 0.5f) return std::pow(2.0f, power - 1.0f) * std::pow(t, power);
    return 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    // The exact ends matter for curves that only come close: InExpo's formula gives about 0.001 at
    // 0, and OutExpo's about 0.999 at 1.
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return InOutPower(t, 2.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return InOutPower(t, 3.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - u * u * u * u;
        case Ease::InOutQuart:
            return InOutPower(t, 4.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - u * u * u * u * u;
        case Ease::InOutQuint:
            return InOutPower(t, 5.0f);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - u * u);
        case Ease::InOutCirc:
            // Splitting at 0.5 keeps both square roots on non-negative values, as 2t and 2u stay
            // within 1 in their own halves.
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (2.0f * u) * (2.0f * u)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0f - ((kBack + 1.0f) * u * u * u - kBack * u * u);
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float a = 2.0f * t;
                return a * a * ((kBackInOut + 1.0f) * a - kBackInOut) / 2.0f;
            }
            // Here a runs from -1 up to 0, so the half starts at (-1 + 2) / 2 = 0.5 and ends at 1.
            float a = 2.0f * t - 2.0f;
            return (a * a * ((kBackInOut + 1.0f) * a + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            // One swing takes 0.3 of the duration. The 10.75 offset puts the sine at -1 when t =
            // 1, so the curve arrives at 1.
            constexpr float c4 = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c5 = 2.0f * kPi / 4.5f;
            if (t < 0.5f)
                return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f;
            return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(u);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace arpg::tween
