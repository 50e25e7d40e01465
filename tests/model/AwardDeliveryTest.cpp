/*
 * Runs award lists through AwardDelivery on a fixture player and checks the outcome from several
 * sides: the player's own data, the returned RewardInfo and the rewardNet_ record. Most tests give
 * the list as text; the Deliver helper parses it and passes it on with a random source the test
 * chose. A ScriptedSource supplies fixed draws and records the ranges asked for, so rolled
 * equipment values can be predicted exactly. Player, bag and rewardNet_ carry over between
 * deliveries inside one test, so later totals build on earlier ones unless the test resets them.
 */
#include "model/AwardDelivery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardFixture.h"
#include "model/RandomHelper.h"
#include "model/SeededRandomSource.h"

namespace arpg::model {
namespace {

using fixture::ScriptedSource;

class AwardDeliveryTest : public fixture::RewardTest {
protected:
    // A text that yields no list is reported here with the text itself, and value_or then delivers
    // an empty list, so the test runs on instead of reading an empty optional.
    RewardInfo Deliver(const std::string& text, RandomSource& source, OfflineAward* offline = nullptr) {
        const auto awards = AwardItems::valueOf(text);
        EXPECT_TRUE(awards.has_value()) << text;
        return Deliver(awards.value_or(AwardItems{}), source, offline);
    }
    // Builds a new AwardDelivery for each call, so what accumulates across calls is held by the
    // player, rewardNet_ and the optional offline award, not by the delivery object.
    RewardInfo Deliver(const AwardItems& awards, RandomSource& source, OfflineAward* offline = nullptr) {
        return AwardDelivery(gamedata::equipCfgDBModel::Instance(), source)
            .Deliver(awards, Player(), rewardNet_, offline);
    }

    // Has no scripted draws; it is for lists whose awards need no roll.
    ScriptedSource noDraws_;
};

TEST_F(AwardDeliveryTest, PaysCoinToolsAndGoldAndReportsEachInListOrder) {
    const RewardInfo report = Deliver("10000_1002_100,30000_5001_2,10000_1001_50", noDraws_);

    // The fixture player starts with 1000 coin and no gold, so 100 coin gives 1100.
    EXPECT_EQ(Player().getCoin(), 1100);
    EXPECT_EQ(Stack(5001), 2);
    EXPECT_EQ(Player().getGold(), 50);  // gold is paid, not only reported
    EXPECT_EQ(report.rewardItems,
              (std::vector<RewardItem>{{10000, 1002, 100}, {30000, 5001, 2}, {10000, 1001, 50}}));
    // addCoin is the amount gained, while coin is the balance after it.
    EXPECT_EQ(rewardNet_.addCoin, 100);
    EXPECT_EQ(rewardNet_.coin, 1100);
    EXPECT_EQ(rewardNet_.gold, 50);
    // Only the tool entry makes a row in Items; coin and gold are recorded in their own fields.
    ASSERT_EQ(rewardNet_.Items.size(), 1u);
    EXPECT_EQ(rewardNet_.Items[0]->itemId, 5001);
    EXPECT_EQ(rewardNet_.Items[0]->itemCount, 2);
}

TEST_F(AwardDeliveryTest, EntriesThatCannotArriveAreLeftOutAndChangeNothing) {
    const char* const lists[] = {
        "30000_5001_0",   // no count
        "30000_5001_-2",  // negative count
        "30000_0_3",      // no id
        "30000_9999_1",   // no item row
        "3_9999_1",       // the same in the short form
        "40000_699_1",    // no equipment row
        "40000_601_0",    // no pieces
        "10000_1002_0",   // no coin
        "10000_1005_7",   // a player attribute awards do not pay
        "20000_1_1",      // a role
        "50000_1001_1",   // a skill
        "70000_5001_1",   // no such kind
    };
    // The cases share one player and one record with no reset between them, so anything a case
    // leaves behind also fails the cases after it.
    for (const char* text : lists) {
        SCOPED_TRACE(text);
        const RewardInfo report = Deliver(text, noDraws_);
        EXPECT_TRUE(report.rewardItems.empty());
        EXPECT_EQ(Player().getCoin(), 1000);
        EXPECT_EQ(Stack(5001), 0);
        EXPECT_EQ(Player().getGold(), 0);
        EXPECT_TRUE(Data().equipEntities.empty());
        EXPECT_TRUE(Data().skillEntities.empty());
        EXPECT_EQ(Player().getLevel(), 1);
        EXPECT_TRUE(rewardNet_.Items.empty());
        EXPECT_TRUE(rewardNet_.EquipEntitys.empty());
        EXPECT_EQ(rewardNet_.addCoin, 0);
    }
}

TEST_F(AwardDeliveryTest, AFailedEntryDoesNotStopTheOthers) {
    // Failing entries stand both first and between the good ones, so stopping at either would lose
    // a later payment. The coin goes from 1000 to 1005.
    const RewardInfo report = Deliver("30000_9999_1,30000_5001_1,40000_699_1,10000_1002_5", noDraws_);
    EXPECT_EQ(report.rewardItems, (std::vector<RewardItem>{{30000, 5001, 1}, {10000, 1002, 5}}));
    EXPECT_EQ(Stack(5001), 1);
    EXPECT_EQ(Player().getCoin(), 1005);
}

TEST_F(AwardDeliveryTest, AListMarkedDeliveredPaysAndReportsNothing) {
    AwardItems awards = *AwardItems::valueOf("10000_1002_100,30000_5001_2");
    // The mark belongs to the whole list, so neither entry is paid, although both would be valid
    // without it.
    awards.hasTakeAffect = true;
    EXPECT_TRUE(Deliver(awards, noDraws_).rewardItems.empty());
    EXPECT_EQ(Player().getCoin(), 1000);
    EXPECT_EQ(Stack(5001), 0);
}

TEST_F(AwardDeliveryTest, WorksOnACopyWhereShortAndStandardFormsMerge) {
    AwardItems awards;
    // addItem keeps these as four entries because it compares types as written. In the delivery 3
    // and 30000 count as one kind, as do 1 and 10000, which gives 1 + 2 = 3 tools and 5 + 7 = 12
    // coin, each at the place of its first entry.
    awards.addItem(3, 5001, 1).addItem(30000, 5001, 2).addItem(1, 1002, 5).addItem(10000, 1002, 7);
    const std::string before = awards.ToString();

    const RewardInfo report = Deliver(awards, noDraws_);

    EXPECT_EQ(awards.ToString(), before);  // the caller's types stay as written
    EXPECT_EQ(report.rewardItems, (std::vector<RewardItem>{{30000, 5001, 3}, {10000, 1002, 12}}));
    EXPECT_EQ(Stack(5001), 3);
    EXPECT_EQ(Player().getCoin(), 1012);
}

TEST_F(AwardDeliveryTest, ExperienceGoesThroughTheLevelUp) {
    std::vector<std::pair<int32_t, int32_t>> levelUps;
    Player().events.OnLevelUp([&](int32_t from, int32_t to) { levelUps.emplace_back(from, to); });

    // Levels 1 and 2 need 100 and 200: 350 reaches level 3 with 50 left.
    const RewardInfo report = Deliver("10000_1004_350", noDraws_);

    EXPECT_EQ(Player().getLevel(), 3);
    EXPECT_EQ(Player().getExp(), 50);
    // One event covers the whole climb from 1 to 3; there is no separate event for level 2.
    EXPECT_EQ(levelUps, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
    EXPECT_NE(Data().getSkillById(1002), nullptr);  // the level-3 skill unlocked on the way
    EXPECT_EQ(report.rewardItems, (std::vector<RewardItem>{{10000, 1004, 350}}));
    // addExp is the full award, while exp is what remains after the level-ups: 350 - 100 - 200 =
    // 50.
    EXPECT_EQ(rewardNet_.addExp, 350);
    EXPECT_EQ(rewardNet_.exp, 50);
}

TEST_F(AwardDeliveryTest, LevelsArriveUpToTheTopLevel) {
    struct Case {
        int32_t start;
        int32_t levels;
        int32_t reached;
        int32_t reported;  // 0: left out of the report
    };
    // The table's top level is 5.
    const Case cases[] = {{1, 2, 3, 2}, {4, 3, 5, 1}, {5, 1, 5, 0}};
    for (const Case& c : cases) {
        // Packs both inputs into one number for the trace: start 4 with 3 levels shows as 403.
        SCOPED_TRACE(c.start * 100 + c.levels);
        // Sets the level directly, so a case does not depend on the level the previous one
        // reached.
        Data().MainRoleEntity.level = c.start;
        const RewardInfo report = Deliver("10000_1003_" + std::to_string(c.levels), noDraws_);
        EXPECT_EQ(Player().getLevel(), c.reached);
        if (c.reported == 0) {
            EXPECT_TRUE(report.rewardItems.empty());
        } else {
            EXPECT_EQ(report.rewardItems, (std::vector<RewardItem>{{10000, 1003, c.reported}}));
        }
    }
}

TEST_F(AwardDeliveryTest, EquipmentBecomesRolledPiecesInTheBagAndTheRecord) {
    std::vector<std::string> toasts;
    Player().events.OnToast([&](std::string_view text, const auto&) { toasts.emplace_back(text); });
    // Draws are used in order: the two primary values first, then the four secondary ones. Here 12
    // comes from 10 to 20, 35 from 30 to 40, and 2, 3, 4, 5 each from 2 to 6.
    ScriptedSource source({12, 35, 2, 3, 4, 5});

    const RewardInfo report = Deliver("40000_601_1", source);

    EXPECT_EQ(source.Ranges(),
              (std::vector<std::pair<int32_t, int32_t>>{{10, 20}, {30, 40}, {2, 6}, {2, 6}, {2, 6}, {2, 6}}));
    ASSERT_EQ(Data().equipEntities.size(), 1u);
    const EquipEntity& piece = *Data().equipEntities[0];
    EXPECT_EQ(piece.Id, 30'000'000);  // the receiver's own counter
    EXPECT_EQ(piece.equipId, 601);
    EXPECT_EQ(piece.primaryAttrType, (std::array<int32_t, 2>{103, 104}));
    EXPECT_EQ(piece.primaryAttrValue, (std::array<int32_t, 2>{12, 35}));
    EXPECT_EQ(piece.secondaryAttrType, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(piece.secondaryAttrValue, (std::array<int32_t, 4>{2, 3, 4, 5}));
    EXPECT_EQ(piece.addAttrType, (std::array<int32_t, 4>{}));
    EXPECT_FALSE(piece.IsILock);
    EXPECT_FALSE(piece.IsInStorage);
    EXPECT_EQ(piece.attribute.getValue(Const::attr::MINDMG), 12);  // totals refreshed
    ASSERT_EQ(rewardNet_.EquipEntitys.size(), 1u);
    // The record must show the same piece, with the id and rolled values the bag holds, not a
    // second roll.
    EXPECT_EQ(rewardNet_.EquipEntitys[0]->Id, piece.Id);
    EXPECT_EQ(rewardNet_.EquipEntitys[0]->primaryAttrValue, piece.primaryAttrValue);
    EXPECT_EQ(toasts, (std::vector<std::string>{"获得长剑"}));
    EXPECT_EQ(report.rewardItems, (std::vector<RewardItem>{{40000, 601, 1}}));
}

TEST_F(AwardDeliveryTest, PieceRollsFollowTheRow) {
    struct Case {
        const char* text;
        std::vector<int32_t> draws;
        std::array<int32_t, 2> primary;
        std::array<int32_t, 4> secondary;
    };
    const Case cases[] = {
        // Full attributes take the top of every range and draw nothing.
        {"40000_601_1_0_0_1", {}, {20, 40}, {6, 6, 6, 6}},
        // One primary range and no four-stat points: one draw, the rest empty.
        {"40000_602_1", {7}, {7, 0}, {0, 0, 0, 0}},
        // Extras other than the full flag leave the rolls alone.
        {"40000_603_1_50_2_0", {9, 1, 2, 1, 2}, {9, 0}, {1, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Empties the bag so that index 0 is this case's piece and the size check stays at one.
        Data().equipEntities.clear();
        ScriptedSource source(c.draws);
        (void)Deliver(c.text, source);
        // Nothing may be left over: a roll that was skipped would leave a scripted draw unused
        // even if the values happened to match.
        EXPECT_EQ(source.Left(), 0u);
        ASSERT_EQ(Data().equipEntities.size(), 1u);
        EXPECT_EQ(Data().equipEntities[0]->primaryAttrValue, c.primary);
        EXPECT_EQ(Data().equipEntities[0]->secondaryAttrValue, c.secondary);
    }
}

TEST_F(AwardDeliveryTest, NewPiecesTakeIdsNoHeldPieceHas) {
    auto held = std::make_unique<EquipEntity>();
    held->Id = 30'000'000;
    held->equipId = 602;
    // The held piece sits in StoryEntities, not in the bag, and has the id a new player's counter
    // would hand out first. The new pieces must therefore start one higher, and the bag holds just
    // those two.
    Data().StoryEntities.push_back(std::move(held));
    ScriptedSource source({5, 6});

    (void)Deliver("40000_602_2", source);

    ASSERT_EQ(Data().equipEntities.size(), 2u);
    EXPECT_EQ(Data().equipEntities[0]->Id, 30'000'001);
    EXPECT_EQ(Data().equipEntities[1]->Id, 30'000'002);
}

TEST_F(AwardDeliveryTest, PiecesAreBoundedByTheLargestBag) {
    // Hundreds of pieces need too many draws to script, and only the counts matter here, so a
    // seeded source is enough.
    SeededRandomSource source(5);
    const RewardInfo report = Deliver("40000_602_299,40000_603_2000000000,10000_1002_1", source);
    EXPECT_EQ(Data().equipEntities.size(), static_cast<std::size_t>(AwardDelivery::kMaxPieces));
    EXPECT_EQ(rewardNet_.EquipEntitys.size(), static_cast<std::size_t>(AwardDelivery::kMaxPieces));
    // The first entry takes 299 places and the second gets the one that is left, so its huge count
    // is reported as 1. Reaching the bound does not stop the coin entry behind it.
    EXPECT_EQ(report.rewardItems,
              (std::vector<RewardItem>{{40000, 602, 299}, {40000, 603, 1}, {10000, 1002, 1}}));
}

TEST_F(AwardDeliveryTest, DrawsOnlyFromTheSourceItIsGiven) {
    RandomHelper::Seed(31);
    // This probe draw moves the run generator on, so it is seeded again below. After the delivery,
    // the next draw must still be the first number of seed 31.
    const int32_t expected = RandomHelper::RandomNumber(0, 1'000'000);
    RandomHelper::Seed(31);
    SeededRandomSource own(8);
    (void)Deliver("40000_601_3,40000_603_2", own);
    EXPECT_EQ(Data().equipEntities.size(), 5u);
    // The client's run generator is where it was: the delivery never drew from it.
    EXPECT_EQ(RandomHelper::RandomNumber(0, 1'000'000), expected);
}

TEST_F(AwardDeliveryTest, PiecesAreReportedInListOrder) {
    // One draw is enough, since a 602 piece rolls a single primary value.
    ScriptedSource source({6});
    const RewardInfo report = Deliver("40000_602_1,30000_5001_1,10000_1002_5", source);
    EXPECT_EQ(report.rewardItems,
              (std::vector<RewardItem>{{40000, 602, 1}, {30000, 5001, 1}, {10000, 1002, 5}}));
}

TEST_F(AwardDeliveryTest, ToolsAddToTheOfflineAwardAndTheRecordKeepsOneTotalPerItem) {
    OfflineAward offline;
    // The offline award already holds 4, and the deliveries add 2 and 3 to reach 9. The player's
    // own stack starts empty and ends at 5, which is the total the record shows.
    offline.Items[5001] = 4;
    (void)Deliver("30000_5001_2,30000_60001_1,10000_1002_9", noDraws_, &offline);
    (void)Deliver("30000_5001_3", noDraws_, &offline);

    EXPECT_EQ(offline.Items, (std::map<int32_t, int32_t>{{5001, 9}, {60001, 1}}));
    // The 9 coin delivered above is not added to the offline award; only tools are.
    EXPECT_EQ(offline.cion, 0);
    ASSERT_EQ(rewardNet_.Items.size(), 2u);
    EXPECT_EQ(rewardNet_.Items[0]->itemId, 5001);
    EXPECT_EQ(rewardNet_.Items[0]->itemCount, 5);  // the stack's latest total, once
    EXPECT_EQ(rewardNet_.Items[1]->itemId, 60001);
}

TEST_F(AwardDeliveryTest, TheListsOwnEntryPointsDeliverOnTheRunGenerator) {
    // The same const list is delivered twice and pays both times, ending at a stack of 2, so
    // delivering does not mark the list as delivered.
    const AwardItems awards = *AwardItems::valueOf("30000_5001_1");
    const RewardInfo first = awards.rewardTakeAffect(Player(), rewardNet_, "kill", nullptr);
    const RewardInfo pushed = awards.rewardTakeAffectAndPush(Player(), rewardNet_, "mail");
    EXPECT_EQ(first.rewardItems, (std::vector<RewardItem>{{30000, 5001, 1}}));
    EXPECT_EQ(pushed.rewardItems, first.rewardItems);
    EXPECT_EQ(Stack(5001), 2);
}

TEST(AwardDeliveryAttr, FillPlayerAttrAwardAddsToTheAttributesEntry) {
    struct Case {
        int32_t attr;
        const char* list;
    };
    const Case cases[] = {{1001, "10000_1001_10"},
                          {1002, "10000_1002_10"},
                          {1003, "10000_1003_10"},
                          {1004, "10000_1004_10"},
                          {1005, ""}};
    // Two calls with 4 and 6 must end in one entry of 10, not two entries. For 1005 the list stays
    // empty, matching the delivery, which does not pay that attribute.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attr);
        AwardItems awards;
        AwardDelivery::fillPlayerAttrAward(awards, c.attr, 4);
        AwardDelivery::fillPlayerAttrAward(awards, c.attr, 6);
        EXPECT_EQ(awards.ToString(), c.list);
    }
}

}  // namespace
}  // namespace arpg::model
