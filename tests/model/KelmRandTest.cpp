/*
 * Pins the random helpers down to their uneven edges: integer ranges that exclude the top,
 * weighted picks, a biased shuffle, splitting a total into parts, and float ranges. KelmRand draws
 * from the generator that RandomHelper seeds. Exact results are checked where the range leaves no
 * choice, and frequencies within a tolerance elsewhere.
 */
#include "model/KelmRand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace arpg::model {
namespace {

class KelmRandTest : public ::testing::Test {
protected:
    // Runs before each test, so the frequency checks see the same draws every time and do not
    // depend on test order.
    void SetUp() override { RandomHelper::Seed(20240601); }
};

// With one argument the range starts at 1 and stops below the argument. When both bounds are
// equal, that value is returned; a top below the bottom throws, and randInt(0) is such a case
// because its bottom is 1.
TEST_F(KelmRandTest, IntBoundsExcludeTheTop) {
    std::map<int32_t, int> seen;
    for (int i = 0; i < 5000; ++i)
        ++seen[KelmRand::randInt(5)];
    EXPECT_EQ(seen.size(), 4u);  // 1..4 only
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 4);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(KelmRand::randInt(1), 1);
        EXPECT_EQ(KelmRand::randInt(5, 5), 5);
        EXPECT_EQ(KelmRand::randInt(0, 1), 0);
    }
    EXPECT_THROW((void)KelmRand::randInt(0), std::out_of_range);
    EXPECT_THROW((void)KelmRand::randInt(3, 2), std::out_of_range);
}

// The roll passes when it is not above the rate, so 99 is already certain and 0 impossible.
TEST_F(KelmRandTest, PercentRollIsOneTo99) {
    int onePercent = 0;
    for (int i = 0; i < 9900; ++i) {
        EXPECT_TRUE(KelmRand::randPercentRate(99));
        EXPECT_TRUE(KelmRand::randPercentRate(100));
        EXPECT_FALSE(KelmRand::randPercentRate(0));
        onePercent += KelmRand::randPercentRate(1);
    }
    // 1 in 99, not 1 in 100: 100 expected.
    EXPECT_GT(onePercent, 60);
    EXPECT_LT(onePercent, 140);
}

TEST_F(KelmRandTest, WeightedPickFavoursEarlierEntries) {
    const std::vector<char> items{'a', 'b', 'c'};
    // Total 6, roll 1..5: a takes 1, b 2-3, c 4-5, so c wins (3 - 1) / 5 instead of 3 / 6.
    std::map<char, int> counts;
    const int draws = 50000;
    for (int i = 0; i < draws; ++i)
        ++counts[KelmRand::randonWeightObject(items, {1, 2, 3})];
    // At 50000 draws the standard deviation is about 0.002, so 0.01 accepts chance but not the
    // plain 1/6, 2/6, 3/6 split.
    EXPECT_NEAR(counts['a'] / double(draws), 0.2, 0.01);
    EXPECT_NEAR(counts['b'] / double(draws), 0.4, 0.01);
    EXPECT_NEAR(counts['c'] / double(draws), 0.4, 0.01);
}

// A total of 2 leaves 1 as the only roll, so the second of two equal weights is never reached. A
// total below 1 gives a default-made value, which callers cannot tell from a real item of that
// value.
TEST_F(KelmRandTest, WeightedPickEdges) {
    const std::vector<char> items{'a', 'b', 'c'};
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(KelmRand::randonWeightObject(std::vector<char>{'a', 'b'}, {1, 1}),
                  'a');  // roll is always 1
        EXPECT_EQ(KelmRand::randonWeightObject(items, {0, 5, 0}), 'b');
        EXPECT_EQ(KelmRand::randonWeightObject(items, {0, 1, 0}), 'b');
        EXPECT_EQ(KelmRand::randonWeightObject(std::vector<char>{'z'}, {7}), 'z');
        EXPECT_EQ(KelmRand::randonWeightObject(items, {0, 0, 0}), char{});
        EXPECT_EQ(KelmRand::randonWeightObject(items, {-5, 2, 1}), char{});       // total below 1
        // Total 5 gives rolls 1 to 4, all falling to the second weight, which has no item behind
        // it, so the default 0 comes back.
        EXPECT_EQ(KelmRand::randonWeightObject(std::vector<int>{4}, {0, 5}), 0);  // weight past the list
    }
}

// A picked entry is out of the later draws, so no index comes twice, and entries of weight 0 are
// never picked.
TEST_F(KelmRandTest, DistinctPicksEndWhenWeightsRunOut) {
    const std::vector<int> items{10, 20, 30, 40};
    for (int i = 0; i < 200; ++i) {
        auto all = KelmRand::randonWeightObject(items, {0, 3, 0, 5}, 2);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_NE(all[0], all[1]);
        // Asking for more than the positive weights can give returns each of them once, then stops.
        auto fewer = KelmRand::randonWeightObject(items, {0, 3, 0, 5}, 4);
        // The draw order is random, so the result is sorted before comparing.
        std::sort(fewer.begin(), fewer.end());
        EXPECT_EQ(fewer, (std::vector<int>{20, 40}));
        EXPECT_TRUE(KelmRand::randonWeightObject(items, {0, 0, 0, 0}, 1).empty());
    }
    // The refused arguments are, in turn, a count above the list size, a weight list of another
    // length, and a count of 0.
    EXPECT_THROW((void)KelmRand::randonWeightObject(items, {1, 1, 1, 1}, 5), std::invalid_argument);
    EXPECT_THROW((void)KelmRand::randonWeightObject(items, {1, 1, 1}, 1), std::invalid_argument);
    EXPECT_THROW((void)KelmRand::randonWeightObject(items, {1, 1, 1, 1}, 0), std::invalid_argument);
}

TEST_F(KelmRandTest, ShuffleNeverTargetsTheLastIndex) {
    std::vector<int> one{7};
    KelmRand::randomOrder(one, 5);
    EXPECT_EQ(one, std::vector<int>{7});

    // With two elements the swap target is always index 0, so one pass always reverses them. Two
    // passes cancel out and zero passes do nothing.
    for (int i = 0; i < 50; ++i) {
        std::vector<int> two{1, 2};
        KelmRand::randomOrder(two);
        EXPECT_EQ(two, (std::vector<int>{2, 1}));  // swapped exactly once per pass
        KelmRand::randomOrder(two, 2);
        EXPECT_EQ(two, (std::vector<int>{2, 1}));
        KelmRand::randomOrder(two, 0);
        EXPECT_EQ(two, (std::vector<int>{2, 1}));
    }

    // Targets only 0 or 1: of the 8 draw sequences, two each give these four orders, and the
    // identity and 1,0,2 never come.
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 4000; ++i) {
        std::vector<int> three{0, 1, 2};
        KelmRand::randomOrder(three);
        ++orders[three];
    }
    ASSERT_EQ(orders.size(), 4u);
    for (const auto& order : {std::vector<int>{2, 0, 1}, {1, 2, 0}, {2, 1, 0}, {0, 2, 1}}) {
        // Each order is expected 1000 times with a standard deviation near 27, so 120 is a wide
        // margin.
        EXPECT_NEAR(orders[order], 1000, 120);
    }
}

// The arguments are total, number of parts and smallest part. Three parts of 4 need 12, so a total
// of 10 gives an empty list, and 12 leaves only 4, 4, 4.
TEST_F(KelmRandTest, IncisionSplitsOrStopsEarly) {
    EXPECT_TRUE(KelmRand::randomIncision(10, 3, 4).empty());
    EXPECT_TRUE(KelmRand::randomIncision(10, 0, 1).empty());
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(KelmRand::randomIncision(12, 3, 4), (std::vector<int32_t>{4, 4, 4}));
        const auto parts = KelmRand::randomIncision(100, 3, 10);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_GE(parts[0], 10);
        // The first part must leave 10 for each of the two others, which caps it at 80, and the
        // excluded top makes that 79.
        EXPECT_LE(parts[0], 79);
        EXPECT_GE(parts[1], 10);
        EXPECT_GE(parts[2], 10);
        EXPECT_EQ(parts[0] + parts[1] + parts[2], 100);
    }
}

// The checks accept both ends, so callers must allow for exactly 1.0.
TEST_F(KelmRandTest, FractionsStayInRange) {
    for (int i = 0; i < 2000; ++i) {
        const float f = KelmRand::randFloat();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
        const float r = KelmRand::randFloat(2.0f, 3.0f);
        EXPECT_GE(r, 2.0f);
        EXPECT_LE(r, 3.0f);
        const float reversed = KelmRand::randFloat(3.0f, 2.0f);  // logs, then draws between them
        EXPECT_LE(reversed, 3.0f);
        EXPECT_GE(reversed, 2.0f);
    }
}

}  // namespace
}  // namespace arpg::model
