#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace arpg::tween {
namespace {

constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 7.0f), 1.0f);
        // Close to the ends the curves meet their end values (no jump at the last frame).
        EXPECT_NEAR(Evaluate(e, 0.9999f), 1.0f, 2e-2f);
        EXPECT_NEAR(Evaluate(e, 0.0001f), 0.0f, 2e-2f);
    }
}

struct MidCase {
    Ease ease;
    float t;
    float expected;  // worked by hand from the curve's formula
};

TEST(Ease, MidpointsMatchWorkedValues) {
    const MidCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  // 1 − (0.5)³ / 2
        {Ease::InSine, 0.5f, 0.29289322f},   // 1 − cos(π/4)
        {Ease::InOutSine, 0.5f, 0.5f},
        // c1 = 1.70158, c3 = 2.70158: 1 + c3·(−0.5)³ + c1·(−0.5)² = 1 − 0.3376975 + 0.425395
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},   // c3·0.125 − c1·0.25
        {Ease::OutBounce, 0.5f, 0.765625f},  // 7.5625·(0.5 − 1.5/2.75)² + 0.75
        {Ease::OutExpo, 0.5f, 0.96875f},     // 1 − 2^−5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f);
    }
}

TEST(Ease, BackCurvesOvershoot) {
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

}  // namespace
}  // namespace arpg::tween
