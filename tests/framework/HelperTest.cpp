/*
 * Tests the static helpers for big numbers, rounding, random picks, time text, the init scene and
 * tag names, mostly as tables of input and expected result. A big number is a mantissa with a
 * unit, each unit being worth a thousand of the one below, and the helpers change both in place
 * through references. The tests that draw random numbers or load scenes create a headless app
 * first.
 */
#include "framework/Helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "framework/FrameworkConstants.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::framework {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Stands for value * 1000^unit: {0.5, 2} and {500000, 0} are the same amount.
struct BigNumber {
    double value;
    int32_t unit;
};

// Mantissas are compared with a few steps of rounding tolerance, units exactly.
void ExpectBig(BigNumber got, BigNumber want) {
    EXPECT_DOUBLE_EQ(got.value, want.value);
    EXPECT_EQ(got.unit, want.unit);
}

TEST(HelperBigNumbers, FixValueKeepsTheMantissaBetweenAThousandAndAMillion) {
    struct Case {
        const char* name;
        BigNumber in;
        BigNumber out;
    };
    // The mantissa moves by a factor of 1000 per unit. {1e12, 1} goes to {1e9, 2} and {1e6, 3} and
    // stops, since a million itself is allowed. Unit 0 is the floor, so small and negative values
    // end there.
    const Case cases[] = {
        {"in range", {1500, 0}, {1500, 0}},
        {"small at unit 0 stays", {12, 0}, {12, 0}},
        {"down two units", {0.5, 2}, {500000, 0}},
        {"down one unit", {999, 1}, {999000, 0}},
        {"up one unit", {2.5e6, 0}, {2500, 1}},
        {"a million exactly stays", {1e12, 1}, {1e6, 3}},
        {"negative runs down to unit 0", {-5, 2}, {-5e6, 0}},
        {"infinite is left alone", {kInf, 2}, {kInf, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BigNumber n = c.in;
        Helper::FixValue(n.value, n.unit);
        ExpectBig(n, c.out);
    }
}

TEST(HelperBigNumbers, AddAndMinusLineTheUnitsUp) {
    struct Case {
        const char* name;
        bool add;
        BigNumber main;
        BigNumber other;
        BigNumber out;
    };
    // The other number is first brought to the main one's unit: 2 at unit 2 is 2000 at unit 1, so
    // 1500 becomes 3500. Five units apart still counts, 1e6 / 1000^5 = 1e-9; further apart the
    // subtraction is dropped. The result is then fixed: 999999 + 2 = 1000001 becomes {1000.001,
    // 1}.
    const Case cases[] = {
        {"add a smaller unit", true, {1500, 2}, {500, 1}, {1500.5, 2}},
        {"add a larger unit takes it", true, {1500, 1}, {2, 2}, {3500, 1}},
        {"add over a million", true, {999999, 0}, {2, 0}, {1000.001, 1}},
        {"minus a smaller unit", false, {5000, 2}, {3000, 1}, {4997, 2}},
        {"minus a larger unit", false, {5000, 1}, {1, 2}, {0, 0}},
        {"minus over five units apart", false, {5000, 8}, {1, 1}, {5000, 8}},
        {"minus five units apart", false, {5000, 6}, {1e6, 1}, {4999.999999999, 6}},
        {"minus below zero", false, {5000, 1}, {6000, 1}, {0, 0}},
        {"minus a negative", false, {5000, 1}, {-1, 1}, {0, 0}},
        {"minus then fix", false, {1500, 1}, {1000, 1}, {500000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BigNumber n = c.main;
        if (c.add) {
            Helper::AddValue(n.value, n.unit, c.other.value, c.other.unit);
        } else {
            Helper::MinusValue(n.value, n.unit, c.other.value, c.other.unit);
        }
        ExpectBig(n, c.out);
    }
}

TEST(HelperBigNumbers, ComparisonAndUpgrade) {
    // The units decide first; mantissas are compared only at the same unit, where equal is not
    // smaller.
    EXPECT_TRUE(Helper::IsValueSmallerThanInput(999999, 1, 1, 2));
    EXPECT_FALSE(Helper::IsValueSmallerThanInput(1, 2, 999999, 1));
    EXPECT_TRUE(Helper::IsValueSmallerThanInput(5, 1, 6, 1));
    EXPECT_FALSE(Helper::IsValueSmallerThanInput(6, 1, 6, 1));

    float gold = 100.0f;
    // 100 * (1 + 0.1 * 3) = 130.
    Helper::GetValueTimesUpgrade(gold, 0.1f, 3.0f);
    EXPECT_FLOAT_EQ(gold, 130.0f);
    BigNumber n{900000, 0};
    Helper::GetValueTimesUpgrade(n.value, n.unit, 0.5f, 1.0f);
    // 900000 * 1.5 = 1350000 is over a million, so the unit goes up.
    ExpectBig(n, {1350, 1});
}

TEST(HelperMathRound, RoundsHalvesToEvenAtTheScaledValue) {
    struct Case {
        double value;
        int32_t digits;
        double out;
    };
    // 0.125 scales to 12.5 and goes to the even 12, 0.375 to 37.5 and the even 38. Negative digits
    // count as 0, and a huge value comes back unchanged. The comparison takes -0.0 and 0.0 as
    // equal, so the last row does not check the sign.
    const Case cases[] = {
        {2.5, 0, 2.0},       {3.5, 0, 4.0},      {-2.5, 0, -2.0},   {0.125, 2, 0.12},
        {0.375, 2, 0.38},    {1.005, 2, 1.0},  // stored just below the half
        {1.23456, 3, 1.235}, {123.4, -1, 123.0}, {1e300, 2, 1e300}, {-0.004, 2, -0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.digits);
        EXPECT_DOUBLE_EQ(Helper::MathRound(c.value, c.digits), c.out);
    }
    // NaN equals nothing, itself included, so it needs its own check.
    EXPECT_TRUE(std::isnan(Helper::MathRound(std::nan(""), 2)));
}

TEST(HelperRandom, RandomFromValueToValueReachesBothEnds) {
    support::HeadlessApp app;
    struct Case {
        int32_t a;
        int32_t b;
        std::set<int32_t> all;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Both ends belong to the range, and swapped ends give the same one. The rows at the integer
    // limits catch an end + 1 that would overflow.
    const Case cases[] = {
        {1, 3, {1, 2, 3}},
        {5, 5, {5}},
        {3, 1, {1, 2, 3}},
        {kMax - 1, kMax, {kMax - 1, kMax}},
        {kMin, kMin + 1, {kMin, kMin + 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        std::set<int32_t> seen;
        for (int i = 0; i < 200; ++i)
            seen.insert(Helper::RandomFromValueToValue(c.a, c.b));
        // Comparing whole sets proves two things: each value came up in 200 draws, and none from
        // outside did.
        EXPECT_EQ(seen, c.all);
    }
    std::set<int32_t> twoValues;
    for (int i = 0; i < 100; ++i) {
        twoValues.insert(Helper::RandomTwoValue(7, 9));
        EXPECT_TRUE(Helper::IsMatchRandom(1.01f));
        EXPECT_FALSE(Helper::IsMatchRandom(0.0f));
        EXPECT_FALSE(Helper::IsMatchRandom(0.5f, 0.5f));
        (void)Helper::RandomFromValueToValue(kMin, kMax);  // the whole range is defined
    }
    EXPECT_EQ(twoValues, (std::set<int32_t>{7, 9}));
}

TEST(HelperText, ConvertToTimeAndDecorate) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, hours run on past 24 and 99 (360000 s is 100 hours), and negative or
    // NaN input reads as zero.
    const Case cases[] = {
        {0, "00:00:00"},    {59, "00:00:59"},    {61, "00:01:01"},
        {3661, "01:01:01"}, {86399, "23:59:59"}, {360000, "100:00:00"},
        {59.9, "00:00:59"}, {-5, "00:00:00"},    {std::nan(""), "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Helper::ConvertToTime(c.seconds), c.text);
    }
    EXPECT_EQ(Helper::Decorate("第一章"), "<< 第一章 >>");
}

TEST(HelperText, LoadSceneLoadsTheInitSceneUnlessItIsLoaded) {
    support::HeadlessApp app;
    engine::RegisterScene("1.Scene-Init", [] { engine::World::Create("init"); });
    Helper::LoadScene();
    // The load is only requested here; the step below carries it out.
    EXPECT_EQ(engine::Scenes::PendingName(), "1.Scene-Init");
    app.Step();
    // The scene is current by now, so the second call must not request it again.
    Helper::LoadScene();
    EXPECT_FALSE(engine::Scenes::LoadPending());
}

TEST(HelperText, TagTableAnswersOnlyItsIds) {
    // Checked by the compiler, so the lookup must stay usable in constant expressions.
    static_assert(TagEnum::GetKey(int32_t(TagEnum::TagId::Player)) == "Player");
    EXPECT_EQ(TagEnum::GetKey(0), "Enemy");
    // 2 and -1 lie just outside either end of the table.
    EXPECT_EQ(TagEnum::GetKey(2), std::nullopt);
    EXPECT_EQ(TagEnum::GetKey(-1), std::nullopt);
}

}  // namespace
}  // namespace arpg::framework
