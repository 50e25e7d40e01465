/*
 * Fixes the exact texts for large numbers and durations, and the rules that map an item type to
 * its standard form and decide whether it stacks.
 */
#include "model/GameUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace arpg::model {
namespace {

// Values up to and including 10000 print plainly, larger ones in units of 万, and those above
// 100000000 in 亿, both with two decimals. The limits are strict, so 100000000 itself is still
// 10000.00万.
TEST(GameUtil, NumberToStringBoundaries) {
    struct Case {
        int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-123456789, "-123456789"},  // negatives stay plain whatever their size
        {9999, "9999"},
        {10000, "10000"},
        {10001, "1.00万"},
        {12345, "1.23万"},
        {99999999, "10000.00万"},
        {100000000, "10000.00万"},
        {100000001, "1.00亿"},
        {123456789, "1.23亿"},
        {9999999999, "100.00亿"},
        // float(525450) / 10000 is 52.5449981689...; a double quotient would print 52.55.
        {525450, "52.54万"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::NumberToString(c.value), c.text) << c.value;
    }
    EXPECT_EQ(GameUtil::NumberToString(int32_t{10001}), "1.00万");
    EXPECT_EQ(GameUtil::NumberToString(int32_t{-5}), "-5");
    // The float quotient keeps 24 bits: the largest value prints as float(2^64) / 1e8.
    EXPECT_EQ(GameUtil::NumberToString(uint64_t{18446744073709551615u}), "184467439616.00亿");
    EXPECT_EQ(GameUtil::NumberToString(uint64_t{10000}), "10000");
}

// Only the two largest units appear, without padding, and a zero lower unit is left out: 3725
// seconds is 1:2, and its last 5 seconds are dropped. Both 60 and 3600 print as 1:.
TEST(GameUtil, DurationText) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},      {5, "5"},      {60, "1:"},    {65, "1:5"},    {120, "2:"},    {3600, "1:"},
        {3660, "1:1"}, {3725, "1:2"}, {86400, "1d"}, {90000, "1d1"}, {90061, "1d1"}, {172800 + 7200, "2d2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtil::GetTimeStringBySeconds(c.seconds), c.text) << c.seconds;
}

TEST(GameUtil, ItemTypeRules) {
    for (int32_t type : {1, 3, 10000, 30000, 30005, 19999})
        EXPECT_TRUE(GameUtil::itemCanOverlap(type)) << type;
    for (int32_t type : {0, 2, 4, 5, 20000, 40000, 50000, 9999})
        EXPECT_FALSE(GameUtil::itemCanOverlap(type)) << type;
    // Types below 10000 are multiplied by 10000, and larger ones are rounded down to a multiple of
    // it. Stacking is decided on that form, so 3 and 30005 behave alike.
    EXPECT_EQ(GameUtil::convertToStandardItemType(3), 30000);
    EXPECT_EQ(GameUtil::convertToStandardItemType(30005), 30000);
    EXPECT_EQ(GameUtil::convertToStandardItemType(10000), 10000);
    EXPECT_EQ(GameUtil::convertToStandardItemType(9999), 99990000);
}

}  // namespace
}  // namespace arpg::model
