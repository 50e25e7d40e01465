/*
 * Covers the way from a map reward to the player and to the drop report. A MapReward collects
 * award items, init names who receives them, and dropTakeAffect delivers them once while adding to
 * an optional sum by item id. The static helpers fill a DropAward instead, merging each new drop
 * into a matching entry or appending one. What counts as a match differs by list, and most tests
 * here pin down that choice.
 */
#include "model/MapReward.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "RewardFixture.h"
#include "model/AwardDelivery.h"

namespace arpg::model {
namespace {

using fixture::ScriptedSource;
using TS = BattleType::treasureState;

constexpr int32_t kPve = ToInt(BattleType::battleType::BATTLE_PVE_MONSTER);

// Dereferences the lookup unchecked, so use it only with ids that the fixture's table holds.
const gamedata::equipCfgEntity& Row(int32_t id) {
    return *gamedata::equipCfgDBModel::Instance().Get(id);
}

class MapRewardTest : public fixture::RewardTest {
protected:
    // Has to stay above delivery_: members are constructed in declaration order, and delivery_ is
    // built from it.
    ScriptedSource noDraws_;
    AwardDelivery delivery_{gamedata::equipCfgDBModel::Instance(), noDraws_};
};

TEST_F(MapRewardTest, DeliversOnceAndSumsTheReportByItemId) {
    MapReward reward(nullptr, kPve);
    ASSERT_TRUE(reward.init(nullptr, kPve, &Player()));
    // Coin as a player attribute and as a tool: two types, one key.
    reward.getAwardItems().initByString("10000_1002_100,30000_1002_5,30000_5001_2");
    // The map starts with one 5001 to show that delivery adds to existing sums: 1 + 2 = 3. The two
    // coin entries join under key 1002 as 100 + 5 = 105.
    std::map<int32_t, int64_t> rewards{{5001, 1}};

    EXPECT_TRUE(reward.dropTakeAffect(delivery_, &rewards, rewardNet_, nullptr));
    EXPECT_TRUE(reward.hasReward());
    EXPECT_EQ(rewards, (std::map<int32_t, int64_t>{{1002, 105}, {5001, 3}}));
    EXPECT_EQ(Player().getCoin(), 1105);

    // The second call returns false and must leave the map, the coin and the stack as they were,
    // or a repeated call would pay twice.
    EXPECT_FALSE(reward.dropTakeAffect(delivery_, &rewards, rewardNet_, nullptr));
    EXPECT_EQ(rewards, (std::map<int32_t, int64_t>{{1002, 105}, {5001, 3}}));
    EXPECT_EQ(Player().getCoin(), 1105);
    EXPECT_EQ(Stack(5001), 2);
    // Only the 100 given as a player attribute is counted here, not the 5 coins given as a tool.
    EXPECT_EQ(rewardNet_.addCoin, 100);
}

// This overload needs no AwardDelivery and accepts null for the sums. The player starts with 1000
// coins, so 7 more make 1007.
TEST_F(MapRewardTest, DeliversWithoutARewardsMap) {
    MapReward reward(nullptr, kPve);
    reward.init(nullptr, kPve, &Player());
    reward.getAwardItems().addCoin(7);
    EXPECT_TRUE(reward.dropTakeAffect(nullptr, rewardNet_, "kill", nullptr));
    EXPECT_EQ(Player().getCoin(), 1007);
}

// A refused delivery does not use up the award: the same 7 coins arrive once init has named a
// receiver.
TEST_F(MapRewardTest, WithoutAReceiverNothingIsDelivered) {
    MapReward reward(nullptr, kPve);
    reward.getAwardItems().addCoin(7);
    std::map<int32_t, int64_t> rewards;
    EXPECT_FALSE(reward.dropTakeAffect(delivery_, &rewards, rewardNet_, nullptr));
    EXPECT_FALSE(reward.hasReward());
    EXPECT_TRUE(rewards.empty());
    // init clears the delivered flag and names the receiver.
    reward.init(nullptr, kPve, &Player());
    EXPECT_TRUE(reward.dropTakeAffect(delivery_, &rewards, rewardNet_, nullptr));
    EXPECT_EQ(rewards, (std::map<int32_t, int64_t>{{1002, 7}}));
}

// Two pieces at ratio 3 earn 2 × 3 × 50 = 300. The ratio raises only the coins, so the count stays
// 2, and a piece that is kept earns 0.
TEST_F(MapRewardTest, SoldPiecesEarnTheirCountTimesTheRatioTimesThePrice) {
    struct Case {
        bool isAutoSell;
        int32_t ratio;
        int32_t sellCoin;
    };
    // Row 601 sells for 50; a ratio below 2 counts as 1.
    const Case cases[] = {{true, 3, 300}, {true, 1, 100}, {true, 0, 100}, {true, -4, 100}, {false, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        DropAward drops;
        MapReward::addEquipToDropAward(drops, Row(601), 2, c.isAutoSell, false, c.ratio);
        ASSERT_EQ(drops.getDetailEquipCount(), 1);
        EXPECT_EQ(drops.getDetailEquipBuilder(0)->getItemId(), 601);
        EXPECT_EQ(drops.getDetailEquipBuilder(0)->getCount(), 2);
        EXPECT_EQ(drops.getDetailEquipBuilder(0)->getSellCoin(), c.sellCoin);
    }
}

// Entries match on id and on whether the piece was sold. Kept pieces sum to 1 + 3 = 4, sold ones
// to 2 + 1 = 3, and the coins to 100 + 1 × 2 × 50 = 200.
TEST_F(MapRewardTest, KeptAndSoldPiecesStayInSeparateEntries) {
    DropAward drops;
    MapReward::addEquipToDropAward(drops, Row(601), 1, false, false, 1);
    MapReward::addEquipToDropAward(drops, Row(601), 2, true, false, 1);
    MapReward::addEquipToDropAward(drops, Row(601), 3, false, false, 1);
    MapReward::addEquipToDropAward(drops, Row(601), 1, true, false, 2);
    ASSERT_EQ(drops.getDetailEquipCount(), 2);
    EXPECT_EQ(drops.DetailEquips[0].Count, 4);
    EXPECT_EQ(drops.DetailEquips[0].SellCoin, 0);
    EXPECT_EQ(drops.DetailEquips[1].Count, 3);
    EXPECT_EQ(drops.DetailEquips[1].SellCoin, 200);
}

// The offline flag sends pieces to the coarser Equips list, which merges by quality and leaves the
// item id 0. Rows 601 and 603 share quality 2, so they become one entry of 1 + 2 = 3.
TEST_F(MapRewardTest, OfflineDropsCountByQualityWhateverTheId) {
    DropAward drops;
    MapReward::addEquipToDropAward(drops, Row(601), 1, false, true, 1);  // quality 2
    MapReward::addEquipToDropAward(drops, Row(602), 1, false, true, 1);  // quality 1
    MapReward::addEquipToDropAward(drops, Row(603), 2, false, true, 1);  // quality 2
    EXPECT_EQ(drops.getDetailEquipCount(), 0);
    ASSERT_EQ(drops.getEquipCount(), 2);
    EXPECT_EQ(drops.getEquipBuilder(0)->getItemId(), 0);
    EXPECT_EQ(drops.getEquipBuilder(0)->getQuality(), 2);
    EXPECT_EQ(drops.getEquipBuilder(0)->getCount(), 3);
    EXPECT_EQ(drops.getEquipBuilder(1)->getQuality(), 1);
    EXPECT_EQ(drops.getEquipBuilder(1)->getCount(), 1);
}

// 100,000 × 1000 × 50 does not fit in int32, so the product must be capped and not wrap. The
// second sale checks that adding to a full entry is capped too.
TEST_F(MapRewardTest, SaleCoinStopsAtTheLargestCount) {
    DropAward drops;
    MapReward::addEquipToDropAward(drops, Row(601), 100'000, true, false, 1000);  // 5e9 coins
    EXPECT_EQ(drops.DetailEquips[0].SellCoin, std::numeric_limits<int32_t>::max());
    MapReward::addEquipToDropAward(drops, Row(601), 1, true, false, 1);
    EXPECT_EQ(drops.DetailEquips[0].SellCoin, std::numeric_limits<int32_t>::max());
}

// The type of the first drop stays on the entry: the piece of type 3 joins the stack of type
// 30000, giving 3 + 4 + 1 = 8.
TEST_F(MapRewardTest, ItemsMergeByIdWhateverTheType) {
    DropAward drops;
    MapReward::addItemToDropAward(drops, ItemInfo(30000, 5001, 3));
    MapReward::addItemToDropAward(drops, ItemInfo(30000, 5001, 4));
    MapReward::addItemToDropAward(drops, ItemInfo(3, 5001, 1));
    MapReward::addItemToDropAward(drops, ItemInfo(30000, 60001, 2));
    ASSERT_EQ(drops.getItemCount(), 2);
    EXPECT_EQ(drops.Items[0].ItemType, 30000);
    EXPECT_EQ(drops.getItemBuilder(0)->getItemCount(), 8);
    EXPECT_EQ(drops.getItemBuilder(1)->getItemId(), 60001);

    // A chest's own contents follow the same merge by id, 2 + 5 = 7.
    DropAward::Treasure chest;
    MapReward::addTreasureDropItem(chest, ItemInfo(30000, 5001, 2));
    MapReward::addTreasureDropItem(chest, ItemInfo(30000, 5001, 5));
    ASSERT_EQ(chest.getItemCount(), 1);
    EXPECT_EQ(chest.getItemBuilder(0)->getCount(), 7);
}

// The plain add calls append without merging, which lets the test build duplicates. Each helper
// must then stop at its first match, so 1 + 3 = 4 in front and the second entry stays 1; without
// the stop the drop would be counted twice.
TEST_F(MapRewardTest, AMergeAddsToTheFirstMatchOnly) {
    DropAward drops;
    drops.addDetailEquip({601, 1, 0});
    drops.addDetailEquip({601, 1, 0});
    DropAward::Equip ofQuality2;
    ofQuality2.quality = 2;
    ofQuality2.Count = 1;
    drops.addEquip(ofQuality2);
    drops.addEquip(ofQuality2);
    DropAward::Item herb;
    herb.ItemId = 5001;
    herb.Count = 1;
    drops.addItem(herb);
    drops.addItem(herb);
    DropAward::Treasure discarded;
    discarded.itemId = 7;
    discarded.count = 1;
    // A discard merges only into entries in this state, so without it a third entry would be
    // appended.
    discarded.treasureState = TS::TREASURE_DISCARD;
    drops.addTreasure(discarded);
    drops.addTreasure(discarded);

    MapReward::addEquipToDropAward(drops, Row(601), 3, false, false, 1);
    MapReward::addEquipToDropAward(drops, Row(603), 3, false, true, 1);
    MapReward::addItemToDropAward(drops, ItemInfo(30000, 5001, 3));
    MapReward::discardDropTreasure(drops, 7, 3);

    EXPECT_EQ(drops.DetailEquips[0].Count, 4);
    EXPECT_EQ(drops.DetailEquips[1].Count, 1);
    EXPECT_EQ(drops.Equips[0].Count, 4);
    EXPECT_EQ(drops.Equips[1].Count, 1);
    EXPECT_EQ(drops.Items[0].Count, 4);
    EXPECT_EQ(drops.Items[1].Count, 1);
    EXPECT_EQ(drops.Treasures[0].count, 4);
    EXPECT_EQ(drops.Treasures[1].count, 1);
}

// Chests match on id and state together. The opened chest keeps its 1, while the two discards of 5
// share an entry of 10.
TEST_F(MapRewardTest, ADiscardRecordsItsCount) {
    DropAward drops;
    DropAward::Treasure opened;
    opened.itemId = 7;
    opened.count = 1;
    drops.addTreasure(opened);  // an opened chest of the same id is another entry

    MapReward::discardDropTreasure(drops, 7, 5);
    ASSERT_EQ(drops.getTreasureCount(), 2);
    EXPECT_EQ(drops.getTreasureBuilder(1)->getCount(), 5);
    EXPECT_EQ(drops.getTreasureBuilder(1)->getState(), TS::TREASURE_DISCARD);

    MapReward::discardDropTreasure(drops, 7, 5);
    EXPECT_EQ(drops.getTreasureCount(), 2);
    EXPECT_EQ(drops.getTreasureBuilder(1)->getCount(), 10);
    EXPECT_EQ(drops.getTreasureBuilder(0)->getCount(), 1);
}

// Callers may pass an index without checking it first. Negative values and an index equal to the
// size both give null, for a chest's own items as well.
TEST(DropAward, IndexedGettersGiveNullOutsideTheList) {
    DropAward drops;
    for (int32_t i : {0, 1, -1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drops.getDetailEquipBuilder(i), nullptr);
        EXPECT_EQ(drops.getEquipBuilder(i), nullptr);
        EXPECT_EQ(drops.getItemBuilder(i), nullptr);
        EXPECT_EQ(drops.getTreasureBuilder(i), nullptr);
    }
    DropAward::Treasure chest;
    EXPECT_EQ(chest.getItemBuilder(0), nullptr);
    drops.addTreasure(chest);
    EXPECT_NE(drops.getTreasureBuilder(0), nullptr);
    EXPECT_EQ(drops.getTreasureBuilder(1), nullptr);
}

}  // namespace
}  // namespace arpg::model
