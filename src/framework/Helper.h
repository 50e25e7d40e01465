#pragma once
// General helpers of the framework: very large numbers held as a mantissa and a
// power-of-1000 unit (value = mantissa x 1000^unit), rounding to decimals, random
// picks on the run's one generator, and small texts. Main thread only (the random
// picks use the engine's generator).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Fwd.h"
#include "platform/engine/Vec.h"

namespace arpg::framework {

class Helper {
public:
    // Big numbers; every form takes the mantissa and unit by reference.
    // Brings the mantissa into 1000..1,000,000 where the unit allows: a mantissa
    // below 1000 moves down a unit while the unit is above 0. A mantissa that is
    // not finite is left as it is.
    static void FixValue(double& value, int32_t& unit);
    static void AddValue(double& main_value, int32_t& main_unit_value, double value, int32_t unit_value);
    // Subtracts; a result below zero, a negative `value` or a larger unit gives 0
    // with unit 0. A unit more than 5 below leaves the value as it is.
    static void MinusValue(double& main_value, int32_t& main_unit_value, double value, int32_t unit_value);
    [[nodiscard]] static bool IsValueSmallerThanInput(double main_value, int32_t main_unit_value,
                                                      double value, int32_t unit_value);
    // value += value x percent_times_value x times.
    static void GetValueTimesUpgrade(float& value, float percent_times_value, float times);
    static void GetValueTimesUpgrade(double& value, int32_t& unit, float percent_times_value, float times);

    // Rounds to `digits` decimals (0-15), a half to even, as the value scaled by
    // 10^digits rounds. NaN and infinities come back unchanged.
    [[nodiscard]] static double MathRound(double value, int32_t digits);

    // Whether a uniform draw from [0, 1] is below `max`, or strictly between min and max.
    [[nodiscard]] static bool IsMatchRandom(float max);
    [[nodiscard]] static bool IsMatchRandom(float min, float max);
    // `a` or `b`, each with an even chance.
    [[nodiscard]] static int32_t RandomTwoValue(int32_t a, int32_t b);
    [[nodiscard]] static float RandomTwoValue(float a, float b);
    // A uniform int from `a` to `b`, both included, for any two ends (in either order).
    [[nodiscard]] static int32_t RandomFromValueToValue(int32_t a, int32_t b);

    // "<< text >>".
    [[nodiscard]] static std::string Decorate(std::string_view text);
    // "hh:mm:ss" of whole seconds (more hours take more digits); a negative or NaN
    // count reads as 0.
    [[nodiscard]] static std::string ConvertToTime(double seconds);
    // Loads the init scene unless it is the one loaded.
    static void LoadScene();

    // Short movement effects: tweens that target the transforms they move.
    // Moves `mover` (world position) from start to end in |end - start| x duration
    // seconds, swinging sideways on a half sine of a random radius (-2 to 2).
    static void FollowArc(engine::Transform& mover, engine::Vec3 start, engine::Vec3 end, float duration,
                          std::function<void()> onCompleted);
    // Completes both objects' tweens, puts both at `position` (local) and moves them
    // a unit apart and back over 0.2 s each; `onCompleted` when the second is back.
    static void FxMergeTwo(engine::Vec3 position, engine::Transform& tf1, engine::Transform& tf2,
                           std::function<void()> onCompleted);
    // Completes its tweens and moves it to `position` (local) over 0.2 s.
    static void FxMoveNode(engine::Vec3 position, engine::Transform& tf1, std::function<void()> onCompleted);
    // Completes its tweens, scales it to 1.3 times and back, 0.1 s each with an
    // overshoot.
    static void FxPutNode(engine::Transform& tf1, std::function<void()> onCompleted);
};

}  // namespace arpg::framework
