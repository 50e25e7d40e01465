/*
 * Checks that the random sources keep one contract: lower bound included, upper excluded, an empty
 * range returning its bound and a reversed one throwing. RandomSource::Run() advances the same
 * state as RandomHelper, while a SeededRandomSource repeats its sequence from its own seed.
 */
#include "model/RandomSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "RewardFixture.h"
#include "model/RandomHelper.h"
#include "model/SeededRandomSource.h"

namespace arpg::model {
namespace {

std::vector<int32_t> Draws(RandomSource& source, int32_t lower, int32_t upper, int n) {
    std::vector<int32_t> values;
    for (int i = 0; i < n; ++i)
        values.push_back(source.RandomNumber(lower, upper));
    return values;
}

TEST(RandomSource, RunDrawsTheRunGeneratorsSequence) {
    RandomHelper::Seed(42);
    const auto viaSource = Draws(RandomSource::Run(), 1, 10000, 20);
    // Seeding again rewinds the shared state; without it the direct draws would continue after the
    // first twenty.
    RandomHelper::Seed(42);
    std::vector<int32_t> direct;
    for (int i = 0; i < 20; ++i)
        direct.push_back(RandomHelper::RandomNumber(1, 10000));
    EXPECT_EQ(viaSource, direct);
}

TEST(RandomSource, AnEmptyRangeDrawsNothingAndAReversedOneThrows) {
    fixture::ScriptedSource scripted;
    SeededRandomSource seeded(1);
    // The vector type is spelled out because the three pointers have different types, from which a
    // bare braced list could not be deduced.
    for (RandomSource* source : std::vector<RandomSource*>{&scripted, &seeded, &RandomSource::Run()}) {
        EXPECT_EQ(source->RandomNumber(7, 7), 7);
        EXPECT_THROW((void)source->RandomNumber(8, 7), std::out_of_range);
    }
    // No recorded range means that RandomNumber settled both cases before reaching DoRandomNumber,
    // so no queued value is used up.
    EXPECT_TRUE(scripted.Ranges().empty());
}

TEST(SeededRandomSource, TheSameSeedGivesTheSameDraws) {
    SeededRandomSource a(2024), b(2024), c(2025);
    const auto first = Draws(a, 0, 1'000'000, 32);
    EXPECT_EQ(first, Draws(b, 0, 1'000'000, 32));
    EXPECT_NE(first, Draws(c, 0, 1'000'000, 32));
}

TEST(SeededRandomSource, DrawsStayInsideTheRangeAndReachBothEnds) {
    struct Case {
        int32_t lower;
        int32_t upper;
    };
    const Case cases[] = {{0, 2},
                          {-3, 1},
                          {1, 10000},
                          {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}};
    SeededRandomSource source(77);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        std::set<int32_t> seen;
        for (int32_t v : Draws(source, c.lower, c.upper, 400)) {
            EXPECT_GE(v, c.lower);
            EXPECT_LT(v, c.upper);
            seen.insert(v);
        }
        // Only the spans of 2 and 4 are small enough for 400 draws to be expected to hit every
        // value. The difference is widened first because the full 32-bit span would overflow
        // int32_t.
        if (int64_t(c.upper) - c.lower <= 4) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.upper - c.lower));
        }
    }
}

}  // namespace
}  // namespace arpg::model
