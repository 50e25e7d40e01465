// A level-up refreshes the hub's unlock labels of the challenge floors and the arena.

#include <gtest/gtest.h>

#include "model/GamePlayer.h"
#include "model/PlayerModelFixture.h"
#include "platform/engine/World.h"
#include "screens/UIMain.h"

namespace arpg::model {
namespace {

using HubUnlock = fixture::PlayerModelTest;

// The test never calls CheckPvp itself, so the labels can only come from increaseExp reaching the
// open hub.
TEST_F(HubUnlock, LevelUpRefreshesTheLockedEntries) {
    auto& hub = engine::World::Create("hub").Add<screens::UIMain>();
    Player().increaseExp(100);  // level 1 -> 2
    EXPECT_EQ(hub.ArenaUnlock().label, "20级解锁");
    EXPECT_FALSE(hub.ArenaUnlock().enabled);
    EXPECT_EQ(hub.ChallengeUnlock().label, "30级解锁");
}

// Both limits are inclusive: the arena opens at 20 and the challenge floors at 30. An opened arena
// has an empty label.
TEST_F(HubUnlock, EntriesOpenAtTheirLevels) {
    auto& hub = engine::World::Create("hub").Add<screens::UIMain>();
    const struct {
        int32_t level;
        bool arena, challenge;
    } cases[] = {{19, false, false}, {20, true, false}, {29, true, false}, {30, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Writing the level directly skips the refresh that a level-up does, so CheckPvp has to
        // follow.
        Player().getPlayerData().MainRoleEntity.level = c.level;
        hub.CheckPvp();
        EXPECT_EQ(hub.ArenaUnlock().enabled, c.arena);
        EXPECT_EQ(hub.ArenaUnlock().label.empty(), c.arena);
        EXPECT_EQ(hub.ChallengeUnlock().enabled, c.challenge);
    }
}

}  // namespace
}  // namespace arpg::model
