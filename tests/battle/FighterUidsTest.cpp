#include "battle/FighterUids.h"

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"

namespace arpg::battle {
namespace {

class FighterUidsTest : public fixture::BattleTest {};

TEST_F(FighterUidsTest, TheCounterWrapsAfterTenMillionAndSkipsIdsThatLivingFightersHold) {
    FighterUids::SetNext(FighterUids::kLast);
    EXPECT_EQ(FighterUids::Next(), 10'000'000u);
    EXPECT_EQ(FighterUids::Next(), 0u);

    // The hero carries the player id 2, which the counter meets: it is skipped.
    Fighter("Player", {}, nullptr, 2);
    engine::GameObject& gone = Fighter("Enemy", {5.0f, 0.0f, 0.0f}, nullptr, 3);
    gone.Destroy();  // a fighter waiting for its destroy holds nothing
    EXPECT_EQ(FighterUids::Next(), 1u);
    EXPECT_EQ(FighterUids::Next(), 3u);
    EXPECT_EQ(FighterUids::Next(), 4u);
    EXPECT_EQ(FighterUids::Peek(), 5u);
}

}  // namespace
}  // namespace arpg::battle
