// Text with a fixed count of decimals: a tie of the exact stored value rounds away from zero.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/Numbers.h"

namespace arpg::runtime {
namespace {

TEST(FormatFixed, ATieOfTheStoredValueRoundsAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Ties are values with exactly decimals + 1 binary fraction digits (1.125 = 9/8); the
    // near misses are decimal literals whose nearest double lies below or above the tie.
    const Case cases[] = {
        {1.125, 2, "1.13"}, {-1.125, 2, "-1.13"}, {1.375, 2, "1.38"},
        {0.5, 0, "1"},      {1.5, 0, "2"},        {2.5, 0, "3"},
        {-2.5, 0, "-3"},    {-0.5, 0, "-1"},      {0.25, 1, "0.3"},
        {0.125, 2, "0.13"}, {1.0625, 3, "1.063"}, {10000.125, 2, "10000.13"},
        {1.005, 2, "1.00"},                    // stored as 1.00499999999999989...
        {1.015, 2, "1.01"},                    // stored as 1.01499999999999990...
        {1.025, 2, "1.02"},                    // stored as 1.02499999999999991...
        {2.675, 2, "2.67"},                    // stored as 2.67499999999999982...
        {1.045, 2, "1.04"},                    // stored as 1.04499999999999992...
        {0.15, 1, "0.1"},                      // stored as 0.14999999999999999...
        {0.35, 1, "0.3"},                      // stored as 0.34999999999999997...
        {0.45, 1, "0.5"},                      // stored as 0.45000000000000001...
        {1.12, 2, "1.12"},  {1.5, 2, "1.50"},  // exact at the count of decimals: nothing to round
        {1.25, 3, "1.250"}, {0.0, 2, "0.00"},     {123456789.0, 2, "123456789.00"},
        {1.125, -1, "1"},  // a negative count is 0 decimals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    }
}

TEST(FormatFixed, FloatQuotientsAreTheirExactValues) {
    // The number texts divide in 32-bit float: 11250 / 10000 is exactly 1.125 there, a tie.
    EXPECT_EQ(FormatFixed(double(11250.0f / 10000.0f), 2), "1.13");
    // 525450 / 10000 in float is 52.5449981689..., below the tie.
    EXPECT_EQ(FormatFixed(double(525450.0f / 10000.0f), 2), "52.54");
}

TEST(FormatFixed, ExtremeValuesAndCountsStayDefined) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(FormatFixed(tiny, 2), "0.00");
    EXPECT_EQ(FormatFixed(-tiny, 0), "-0");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 0).size(), 309u);
    EXPECT_EQ(FormatFixed(0.5, 2000).substr(0, 6), "0.5000");
    EXPECT_EQ(FormatFixed(std::ldexp(1.0, -1074), 1074).back(), '5');  // exact: no rounding at all
}

}  // namespace
}  // namespace arpg::runtime
