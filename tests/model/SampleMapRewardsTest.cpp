// The reward rules over the packed sample tables: every drop entry of every sample map reaches a
// player who is not the client's logged-in one, as the bundled server pays them.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "gamedata/mapDBModel.h"
#include "model/AwardDelivery.h"
#include "model/AwardUtil.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/MapReward.h"
#include "model/MapRewardNet.h"
#include "model/SeededRandomSource.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"

namespace arpg::model {
namespace {

// The tables, rule settings and user data are process-wide, so they are cleared before loading to
// give the test the same start whatever ran earlier. UserData is reset but no instance is created,
// which the last check of the test relies on.
class SampleMapRewards : public ::testing::Test {
protected:
    void SetUp() override {
        format::TableRegistry::ResetAllForTests();
        SysBasicCfg::ResetForTests();
        UserData::ResetForTests();
        SysBasicCfg::Init();
        (void)gamedata::LoadStartupTables();
    }
    void TearDown() override {
        format::TableRegistry::ResetAllForTests();
        SysBasicCfg::ResetForTests();
    }
};

// A drop entry with id 0 names an award group by its type; the group's pick is what drops.
void AddDrop(AwardItems& awards, const DropItems::Item& drop, RandomSource& source) {
    if (drop.id != 0) {
        awards.addItem(drop);
        return;
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test: the failure is recorded,
    // nothing is added for this drop, and the caller goes on with the next one.
    const auto picked = AwardUtil::randomDrop(gamedata::AwardGroupCfgDBModel::Instance(), drop.type, source);
    ASSERT_TRUE(picked.has_value()) << "award group " << drop.type;
    awards.addItem(*picked);
}

TEST_F(SampleMapRewards, EveryDropOfEveryMapIsDelivered) {
    // The fixed seed makes the picks repeatable. Group picks and delivery draw from the same
    // source, so adding or reordering a draw shifts all later ones.
    SeededRandomSource source(20261231);
    const AwardDelivery delivery(gamedata::equipCfgDBModel::Instance(), source);
    int32_t maps = 0;
    for (const auto& map : gamedata::mapDBModel::Instance().GetList()) {
        SCOPED_TRACE(map->Id);
        ++maps;
        // A new player for each map starts with no coin and no equipment, which lets the checks
        // below compare totals instead of differences.
        GamePlayer player;
        player.getPlayerData().MainRoleEntity.level = 1;
        player.getPlayerData().MainRoleEntity.profession = 1;
        MapReward reward(map, ToInt(BattleType::battleType::BATTLE_PVE_MONSTER));
        reward.init(map, reward.getBattleType(), &player);
        for (const DropItems* list : {&map->normalDrop, &map->normalDrop2}) {
            for (const auto& drop : list->getDropItems())
                AddDrop(reward.getAwardItems(), drop, source);
        }
        // These four lists are optional and a map may lack them, whereas the two normal lists are
        // plain members.
        for (const auto* list : {&map->bossDrop, &map->bossDrop2, &map->firstDrop, &map->secondDrop}) {
            if (!list->has_value()) continue;
            for (const auto& drop : (*list)->getDropItems())
                AddDrop(reward.getAwardItems(), drop, source);
        }
        std::map<int32_t, int64_t> rewards;
        MapRewardNet rewardNet;
        ASSERT_TRUE(reward.dropTakeAffect(delivery, &rewards, rewardNet, nullptr));

        // Everything arrived: the reported amounts add up to the list's counts.
        int64_t listed = 0;
        // Counts the units whose standard type is 40000. Each unit becomes an entity of its own,
        // so an item with count 3 must add three, both to the player and to the network reward.
        int64_t pieces = 0;
        for (const auto& item : reward.getAwardItems().getAwardItems()) {
            listed += item.count;
            if (GameUtil::convertToStandardItemType(item.type) == 40000) pieces += item.count;
        }
        int64_t reported = 0;
        for (const auto& entry : rewards)
            reported += entry.second;
        // Keeps the equality below from passing as 0 == 0 on a map that drops nothing.
        EXPECT_GT(listed, 0);
        EXPECT_EQ(reported, listed);
        EXPECT_EQ(static_cast<int64_t>(player.getPlayerData().equipEntities.size()), pieces);
        EXPECT_EQ(static_cast<int64_t>(rewardNet.EquipEntitys.size()), pieces);
        EXPECT_EQ(rewardNet.coin, player.getCoin());
    }
    // Guards against a table that loads empty or nearly so, where the loop would check little and
    // still pass.
    EXPECT_GT(maps, 15);
    // Delivery worked on the player passed to init and created no logged-in user on the way.
    EXPECT_EQ(UserData::Instance(), nullptr);
}

}  // namespace
}  // namespace arpg::model
