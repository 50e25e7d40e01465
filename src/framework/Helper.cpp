/*
 * Normalises and combines mantissa-and-unit numbers, draws random picks, formats short texts and
 * builds tween effects. The arithmetic edits its arguments in place: operands are aligned by
 * Thousandths, and results that carry a unit go through FixValue, whose range the subtraction and
 * comparison lean on. The movement effects only set up tweens and hand the completion callback to
 * them.
 */
#include "framework/Helper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "framework/SceneEnum.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Random.h"
#include "platform/tween/ObjectTweens.h"

namespace arpg::framework {

namespace {

constexpr double kUnitStep = 1000.0;
constexpr double kMantissaCeiling = 1'000'000.0;
constexpr int32_t kFarthestUnitsToSubtract = 5;
constexpr int32_t kMostDigits = 15;
constexpr float kArcRadius = 2.0f;
constexpr float kNodeMoveSeconds = 0.2f;
constexpr float kPutSeconds = 0.1f;
constexpr float kPutScale = 1.3f;
constexpr float kPi = 3.14159265358979f;

// 0.001^units as repeated products, the same on every machine; 0 from 400 units
// apart on, long after the product has gone to 0.
double Thousandths(int64_t units) {
    // Unit gaps can reach about four billion, so this also bounds the loop.
    if (units >= 400) return 0.0;
    double factor = 1.0;
    for (int64_t i = 0; i < units; ++i)
        factor *= 0.001;
    return factor;
}

}  // namespace

void Helper::FixValue(double& value, int32_t& unit) {
    // An infinite mantissa would never come below a million.
    if (!std::isfinite(value)) return;
    // 0.5 at unit 2 becomes 500 at unit 1, then 500,000 at unit 0. A zero mantissa walks down to
    // unit 0.
    while (value < kUnitStep && unit > 0) {
        --unit;
        value *= kUnitStep;
    }
    // The two loops cannot undo each other: a mantissa above a million is still above 1000 after
    // one division. 2,500,000 at unit 0 becomes 2500 at unit 1.
    while (value > kMantissaCeiling && unit < std::numeric_limits<int32_t>::max()) {
        ++unit;
        value /= kUnitStep;
    }
}

void Helper::AddValue(double& main_value, int32_t& main_unit_value, double value, int32_t unit_value) {
    if (unit_value < main_unit_value) {
        // The sum is taken in the larger unit: 5000 at unit 1 plus 2000 at unit 0 gives 5002 at
        // unit 1.
        main_value += value * Thousandths(int64_t(main_unit_value) - unit_value);
    } else {
        main_value = main_value * Thousandths(int64_t(unit_value) - main_unit_value) + value;
        main_unit_value = unit_value;
    }
    FixValue(main_value, main_unit_value);
}

void Helper::MinusValue(double& main_value, int32_t& main_unit_value, double value, int32_t unit_value) {
    // Widened first, since the difference of two int32 units may not fit in an int32.
    const int64_t apart = int64_t(main_unit_value) - unit_value;
    // Judging by unit alone relies on normalised operands: a mantissa of at least 1000 one unit up
    // is worth at least a million here, the most this unit holds.
    if (apart < 0 || value < 0.0) {
        main_value = 0.0;
        main_unit_value = 0;
    } else if (apart <= kFarthestUnitsToSubtract) {
        main_value -= value * Thousandths(apart);
        if (main_value < 0.0) {
            main_value = 0.0;
            main_unit_value = 0;
        }
    }
    // 1500 less 1000, both at unit 1, leaves 500 and becomes 500,000 at unit 0. An exact zero also
    // drops to unit 0 here.
    FixValue(main_value, main_unit_value);
}

bool Helper::IsValueSmallerThanInput(double main_value, int32_t main_unit_value, double value,
                                     int32_t unit_value) {
    // The unit decides before the mantissa, so both numbers must already be normalised by
    // FixValue.
    return main_unit_value < unit_value || (main_unit_value == unit_value && main_value < value);
}

void Helper::GetValueTimesUpgrade(float& value, float percent_times_value, float times) {
    // Growth is linear, not compounded: 100 with 0.25 and 2 times gives 150, not 156.25.
    value += value * percent_times_value * times;
}

void Helper::GetValueTimesUpgrade(double& value, int32_t& unit, float percent_times_value, float times) {
    value += value * double(percent_times_value) * double(times);
    FixValue(value, unit);
}

double Helper::MathRound(double value, int32_t digits) {
    if (!std::isfinite(value)) return value;
    digits = std::clamp(digits, 0, kMostDigits);
    const double scale = std::pow(10.0, digits);  // exact for 10^0 to 10^15
    const double scaled = value * scale;
    // From 2^52 on a double has no fraction left to round.
    if (std::fabs(scaled) >= 4503599627370496.0) return value;
    // 0.125 at 2 digits scales to 12.5, rounds to the even 12 and comes back as 0.12.
    return double(runtime::RoundToInt64(scaled)) / scale;
}

bool Helper::IsMatchRandom(float max) {
    // A max of 0 or less never matches; one above 1 matches every time.
    return runtime::Random::Range(0.0f, 1.0f) < max;
}

bool Helper::IsMatchRandom(float min, float max) {
    const float draw = runtime::Random::Range(0.0f, 1.0f);
    return draw > min && draw < max;
}

int32_t Helper::RandomTwoValue(int32_t a, int32_t b) {
    return runtime::Random::Range(0, 2) == 0 ? a : b;
}

float Helper::RandomTwoValue(float a, float b) {
    return runtime::Random::Range(0, 2) == 0 ? a : b;
}

int32_t Helper::RandomFromValueToValue(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    // Range leaves out its upper end for ints, hence the b + 1.
    if (b < std::numeric_limits<int32_t>::max()) return runtime::Random::Range(a, b + 1);
    // b + 1 does not exist: draw one lower and shift, the same mapping.
    if (a > std::numeric_limits<int32_t>::min()) return runtime::Random::Range(a - 1, b) + 1;
    // Here the ends span the whole int32 range, so any 32 random bits are a valid result.
    return int32_t(uint32_t(runtime::Random::NextU64() >> 32));
}

std::string Helper::Decorate(std::string_view text) {
    return fmt::format("<< {} >>", text);
}

std::string Helper::ConvertToTime(double seconds) {
    // NaN needs its own test because it compares false with 0.
    const int64_t whole = std::isnan(seconds) || seconds < 0.0 ? 0 : runtime::ToInt64(seconds);
    // 3725 seconds gives 01:02:05.
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole % 3600 / 60, whole % 60);
}

void Helper::LoadScene() {
    const auto init = SceneEnum::GetKey(SceneEnum::SceneId::Scene_Init);
    if (init && engine::Scenes::Current() != *init) engine::Scenes::Load(*init);
}

void Helper::FollowArc(engine::Transform& mover, engine::Vec3 start, engine::Vec3 end, float duration,
                       std::function<void()> onCompleted) {
    // Duration is seconds per unit of distance: 5 units at 0.2 take 1 second.
    const float travel = (end - start).Length() * duration;
    const float radius = runtime::Random::Range(-kArcRadius, kArcRadius);
    const engine::Ref<engine::GameObject> object = &mover.Object();
    engine::Transform* t = &mover;
    auto place = [object, t, start, end, radius](float k) {
        // The handle is tested before the raw pointer is used, as the pointer cannot tell whether
        // its object still exists.
        if (!object) return;
        // The half sine is 0 at both ends, so the swing, on x only, leaves start and end in place.
        // Z is set to 0 whatever the two points hold.
        t->SetPosition({start.x + k * (end.x - start.x) + std::sin(k * kPi) * radius,
                        start.y + k * (end.y - start.y), 0.0f});
    };
    tween::Tween::Motion motion;
    motion.duration = travel;
    motion.capture = [] {};
    motion.apply = place;
    motion.finish = [place] { place(1.0f); };
    tween::Make(std::move(motion)).SetTarget(&mover).OnComplete(std::move(onCompleted));
}

void Helper::FxMergeTwo(engine::Vec3 position, engine::Transform& tf1, engine::Transform& tf2,
                        std::function<void()> onCompleted) {
    // Earlier tweens are completed before the positions are set, so they do not go on moving the
    // objects against the new ones.
    tween::CompleteAll(&tf1);
    tween::CompleteAll(&tf2);
    const engine::Vec3 aside{1.0f, 0.0f, 0.0f};
    for (auto [t, offset] : {std::pair{&tf1, -aside}, std::pair{&tf2, aside}}) {
        t->SetLocalPosition(position);
        auto& there = tween::Sequence();
        there.Append(tween::LocalMoveTo(*t, position + offset, kNodeMoveSeconds));
        there.Append(tween::LocalMoveTo(*t, position, kNodeMoveSeconds));
        there.SetTarget(t);
        // Attached to the second sequence alone, so the callback is moved from once and not run
        // for both objects.
        if (t == &tf2) there.OnComplete(std::move(onCompleted));
    }
}

void Helper::FxMoveNode(engine::Vec3 position, engine::Transform& tf1, std::function<void()> onCompleted) {
    tween::CompleteAll(&tf1);
    tween::LocalMoveTo(tf1, position, kNodeMoveSeconds).OnComplete(std::move(onCompleted));
}

void Helper::FxPutNode(engine::Transform& tf1, std::function<void()> onCompleted) {
    tween::CompleteAll(&tf1);
    // Read after completing the old tweens: taken mid-swell at 1.3, it would become the new
    // resting scale and the object would grow with repeated calls.
    const engine::Vec3 scale = tf1.LocalScale();
    auto& put = tween::Sequence();
    put.Append(tween::ScaleTo(tf1, scale * kPutScale, kPutSeconds).SetEase(tween::Ease::OutBack));
    put.Append(tween::ScaleTo(tf1, scale, kPutSeconds).SetEase(tween::Ease::OutBack));
    put.SetTarget(&tf1).OnComplete(std::move(onCompleted));
}

}  // namespace arpg::framework
