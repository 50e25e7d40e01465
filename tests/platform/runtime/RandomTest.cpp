/*
 * Seeds the shared generator and checks that its draws repeat and keep to their ranges. The state
 * is static, so each test seeds before it draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Random.h"

namespace arpg::runtime {
namespace {

TEST(Random, SameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<int32_t> out;
        for (int i = 0; i < 50; ++i)
            out.push_back(Random::Range(0, 10000));
        return out;
    };
    Random::Seed(20261231);
    const auto first = draw();
    Random::Seed(20261231);
    EXPECT_EQ(draw(), first);
    Random::Seed(7);
    EXPECT_NE(draw(), first);
}

TEST(Random, RangesStayInsideTheirBoundsAndReachBothEnds) {
    Random::Seed(3);
    bool sawLow = false, sawHigh = false;
    // The upper bound is exclusive, leaving five values from -2 to 2; 2000 draws make missing
    // either end practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawLow |= v == -2;
        sawHigh |= v == 2;
        const float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty or reversed range gives the lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    // The width of this range, 2^32 - 1, does not fit in int32_t.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace arpg::runtime
