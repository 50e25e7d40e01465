/*
 * Checks the shared random generator's ranges and repeatability, and the conversion of the
 * engine's wall clock to seconds. RandomHelper keeps one static state, so each random test seeds
 * it before drawing. The clock test installs the model wiring first and undoes both settings at
 * the end.
 */
#include "model/RandomHelper.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "framework/ModelWiring.h"
#include "model/TimeHelper.h"
#include "platform/engine/Clock.h"

namespace arpg::model {
namespace {

TEST(RandomHelper, BoundsAndFailures) {
    RandomHelper::Seed(1);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(RandomHelper::RandomNumber(0, 1), 0);
        EXPECT_EQ(RandomHelper::RandomNumber(5, 5), 5);
        const int32_t n = RandomHelper::RandomNumber(-3, 3);
        seen.insert(n);
    }
    // The lower bound is included and the upper is not, so 3 must be missing.
    EXPECT_EQ(seen, (std::set<int32_t>{-3, -2, -1, 0, 1, 2}));
    EXPECT_THROW((void)RandomHelper::RandomNumber(2, 1), std::out_of_range);
    // The whole 32-bit span works without overflow.
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which a signed 32-bit difference could not hold.
        const int32_t n = RandomHelper::RandomNumber(INT32_MIN, INT32_MAX);
        EXPECT_LT(n, INT32_MAX);
    }
}

TEST(RandomHelper, OneSeededSequence) {
    auto draw = [] {
        std::vector<int64_t> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(RandomHelper::RandomNumber(0, 1000000));
        values.push_back(RandomHelper::RandInt64());
        values.push_back(static_cast<int64_t>(RandomHelper::RandUInt64()));
        return values;
    };
    RandomHelper::Seed(42);
    const auto first = draw();
    RandomHelper::Seed(42);
    EXPECT_EQ(draw(), first);
    // Back-to-back draws differ: the generator is not reseeded per call.
    EXPECT_EQ(std::set<int64_t>(first.begin(), first.begin() + 8).size(), 8u);
}

TEST(TimeHelper, WholeSecondsOfTheEngineWallClock) {
    framework::ModelWiring::Install();
    engine::Clock::SetWallClock(1999);
    // Milliseconds are cut down, not rounded: 1999 gives 1. EXPECT rather than ASSERT lets the
    // test run on to its cleanup after a mismatch.
    EXPECT_EQ(TimeHelper::ClientNowSeconds(), 1);
    EXPECT_EQ(TimeHelper::ClientNow(), 1999);
    EXPECT_EQ(TimeHelper::Now(), 1999);
    engine::Clock::SetWallClock(1767225600123);  // 2026-01-01 00:00:00.123 UTC
    EXPECT_EQ(TimeHelper::ClientNowSeconds(), 1767225600);
    engine::Clock::Reset();
    framework::ModelWiring::Uninstall();
}

}  // namespace
}  // namespace arpg::model
