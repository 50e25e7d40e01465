/*
 * Exercises the player model on the fixture's small tables: experience and skills, balances and
 * tools, worn and bagged equipment, the binary record, item ids and the counters that start again
 * on a new day. The tests set fields and lists directly through Role(), Data() and State(), call
 * the model, then read the outcome through its getters or the same fields. Daily resets happen
 * inside getters, so those tests set the date with SetLocalDate first and then call the getter.
 * The fixture rebuilds tables, clock and player for each test, so steps build on each other only
 * within one test body.
 */
#include "model/GamePlayer.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "model/PlayerData.h"
#include "model/PlayerModelFixture.h"
#include "model/StateEntity.h"
#include "model/UserData.h"
#include "net/transport/QvBuffer.h"

namespace arpg::model {
namespace {

using Model = fixture::PlayerModelTest;

// Ids come back in list order, not sorted, so a comparison with a literal also checks the order in
// which the skills were learnt.
std::vector<int32_t> SkillIds(const PlayerData& data) {
    std::vector<int32_t> ids;
    for (const auto& s : data.skillEntities)
        ids.push_back(s->skillId);
    return ids;
}

// A gain is spent level by level. With 350 from level 1, 100 is paid for level 2 and 200 for level
// 3, and the 50 left is short of 300 and stays as exp. The table has a row of 500 for level 5 too,
// yet at the maximum it buys nothing and exp simply piles up.
TEST_F(Model, ExperienceGainRaisesLevelsAtTheirBoundaries) {
    // Levels need 100, 200, 300, 400; MaxLevel 5.
    struct Case {
        const char* name;
        int32_t level;
        int64_t exp;
        int64_t gain;
        int32_t wantLevel;
        int64_t wantExp;
    };
    const Case cases[] = {
        {"exactly the requirement", 1, 0, 100, 2, 0},
        {"one short", 1, 0, 99, 1, 99},
        {"carried exp counts", 1, 60, 40, 2, 0},
        {"several levels, remainder kept", 1, 0, 100 + 200 + 50, 3, 50},
        {"up to the maximum, remainder kept", 1, 0, 100 + 200 + 300 + 400 + 777, 5, 777},
        {"at the maximum only exp grows", 5, 10, 5000, 5, 5010},
        {"a level of 0 counts as level 1", 0, 0, 100, 2, 0},
        {"no gain", 2, 30, 0, 2, 30},
        {"negative gain", 2, 30, -50, 2, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player, so level and exp are both overwritten before each gain;
        // otherwise a case would start from the remainder of the one before.
        Role().level = c.level;
        Role().exp = c.exp;
        Player().increaseExp(c.gain);
        EXPECT_EQ(Player().getLevel(), c.wantLevel);
        EXPECT_EQ(Player().getExp(), c.wantExp);
    }
}

TEST_F(Model, AHoleInTheLevelTableStopsTheGainThere) {
    assets_.WriteTable("roleLevelExp", "Id\texp\n1\t100\n2\t200\n4\t400\n5\t500\n");
    auto& levels = gamedata::roleLevelExpDBModel::Instance();
    // SetUp has already loaded the complete table, so its rows are dropped before the rewritten
    // file is read.
    levels.UnLoadData();
    levels.LoadData();
    // Of the 1300, 100 and 200 lead to level 3. Without a row 3 there is no requirement to pay, so
    // the 1000 stays as exp even though it would cover row 4.
    Player().increaseExp(100 + 200 + 1000);
    EXPECT_EQ(Player().getLevel(), 3);
    EXPECT_EQ(Player().getExp(), 1000);
}

TEST_F(Model, LevelUpUnlocksTheSkillsOfTheReachedLevel) {
    Player().increaseExp(50);
    EXPECT_TRUE(SkillIds(Data()).empty()) << "no level-up, no unlock";

    // The 50 from before counts: 50 + 50 + 200 = 300 pays exactly for levels 2 and 3. Skill 1001
    // needs only level 1 but is learnt here, since unlocking runs on a level-up.
    Player().increaseExp(50 + 200);  // 1 -> 3
    EXPECT_EQ(SkillIds(Data()), (std::vector<int32_t>{1001, 1002}));

    // Raised by hand to a value other than the starting level 1, so learning the skill afresh at
    // level 5 would show.
    Data().getSkillById(1001)->skillLevel = 4;
    Player().increaseExp(300 + 400);  // 3 -> 5
    EXPECT_EQ(SkillIds(Data()), (std::vector<int32_t>{1001, 1002, 1003}));
    EXPECT_EQ(Data().getSkillById(1001)->skillLevel, 4) << "a known skill is kept as it is";
}

TEST_F(Model, CreateSkillChecksRowProfessionAndLevel) {
    EXPECT_EQ(Data().createSkill(Role(), 9999), nullptr) << "no row";
    EXPECT_EQ(Data().createSkill(Role(), 200), nullptr) << "another profession";
    EXPECT_EQ(Data().createSkill(Role(), 1002), nullptr) << "level too low";
    SkillEntity* learnt = Data().createSkill(Role(), 1001);
    ASSERT_NE(learnt, nullptr);
    EXPECT_EQ(learnt->skillLevel, 1);
    // Learning a known skill hands back the existing entity, so the pointers match and the list
    // keeps one entry.
    EXPECT_EQ(Data().createSkill(Role(), 1001), learnt);
    EXPECT_EQ(Data().skillEntities.size(), 1u);
}

TEST_F(Model, IncreaseLevelCapsAtMaxLevel) {
    Player().increaseLevel(2);
    EXPECT_EQ(Player().getLevel(), 3);
    Player().increaseLevel(10);
    EXPECT_EQ(Player().getLevel(), 5);
    Player().increaseLevel(0);
    EXPECT_EQ(Player().getLevel(), 5);
}

TEST_F(Model, BalancesAreOverwrittenOrAdded) {
    Player().setCoin(500);
    EXPECT_EQ(Player().getCoin(), 500) << "no stack: one is made";
    Player().setCoin(120);
    EXPECT_EQ(Player().getCoin(), 120) << "a new total, not a gain";
    Player().increaseCoin(30);
    // A negative gain is ignored, so the balance ends at 120 + 30 = 150.
    Player().increaseCoin(-30);
    EXPECT_EQ(Player().getCoin(), 150);

    // A first stack is made only for an item that has a row. The fixture leaves 1001 out, so the
    // new total is dropped and no stack appears.
    Player().setGold(500);
    EXPECT_EQ(Player().getGold(), 0) << "the item table has no gold row";
    EXPECT_EQ(Data().getItemByItemId(1001), nullptr);

    Player().setRongYu(40);
    Player().setRongLian(7);
    EXPECT_EQ(Player().GetRongYu(), 40);
    EXPECT_EQ(Player().getSmeltValue(), 7);

    EXPECT_EQ(Player().increaseTools(4242, 3), nullptr) << "no item row";
    EXPECT_EQ(Player().increaseTools(60001, 0), nullptr);
    ASSERT_NE(Player().increaseTools(60001, 3), nullptr);
    EXPECT_EQ(Player().increaseTools(60001, 2)->itemCount, 5);
}

TEST_F(Model, ConsumeToolsAndCoin) {
    Data().addItemEntity(std::make_unique<ItemEntity>(60001, 5));
    EXPECT_EQ(Player().consumeTools(60001, 6), nullptr) << "short";
    EXPECT_EQ(Data().getItemByItemId(60001)->itemCount, 5);
    ItemEntity* same = Player().consumeTools(60001, -1);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->itemCount, 5) << "a negative count changes nothing";
    // Spending a whole stack returns it with a count of 0. Null is kept for a refused cost or an
    // absent item, so callers must not take an empty stack for a failure.
    EXPECT_EQ(Player().consumeTools(60001, 5)->itemCount, 0);
    EXPECT_EQ(Player().consumeTools(4242, 1), nullptr);

    Player().setCoin(10);
    EXPECT_FALSE(Player().consumeCoin(11));
    // A cost of 0 counts as a failure here, although consumeTools accepts a negative count and
    // returns the stack.
    EXPECT_FALSE(Player().consumeCoin(0));
    EXPECT_TRUE(Player().consumeCoin(10));
    EXPECT_EQ(Player().getCoin(), 0);
}

TEST_F(Model, ConsumeGoldSucceedsOnlyWhenTheBalanceCovers) {
    EXPECT_FALSE(Player().consumeGold(5)) << "no gold at all";
    // The stack is added directly because setGold cannot make one without an item row for 1001.
    Data().addItemEntity(std::make_unique<ItemEntity>(1001, 10));
    EXPECT_FALSE(Player().consumeGold(20));
    EXPECT_EQ(Player().getGold(), 10) << "a refused cost takes nothing";
    EXPECT_FALSE(Player().consumeGold(0));
    EXPECT_FALSE(Player().consumeGold(-3));
    EXPECT_TRUE(Player().consumeGold(10));
    EXPECT_EQ(Player().getGold(), 0);
}

TEST_F(Model, NameAndEquipmentConsumption) {
    Player().setName("青云");
    EXPECT_EQ(Player().getName(), "青云");
    EXPECT_EQ(Role().name, "青云");

    AddToBag(7, 501);
    AddToBag(8, 501);
    AddToBag(9, 501);
    Role().setPartEquipId(5, 8);
    EXPECT_FALSE(Player().consumeEquip(int64_t{8})) << "worn";
    // The result lists the ids that were not consumed, in the order asked: 8 is worn and 99 is not
    // in the bag. A refused id does not stop the batch, so 7 and 9 are gone.
    EXPECT_EQ(Player().consumeEquip(std::vector<int64_t>{7, 8, 99, 9}), (std::vector<int64_t>{8, 99}));
    ASSERT_EQ(Data().equipEntities.size(), 1u);
    EXPECT_EQ(Data().equipEntities[0]->Id, 8);
}

TEST_F(Model, BagListLeavesWornPiecesOut) {
    for (int64_t id = 1; id <= 5; ++id)
        AddToBag(id, 501);
    Role().setPartEquipId(5, 2);
    Role().setPartEquipId(10, 4);
    std::vector<int64_t> ids;
    for (const EquipEntity* piece : Data().GetBagEquipEntities())
        ids.push_back(piece->Id);
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 3, 5}));
    EXPECT_EQ(Data().getRoleByEquipId(2), &Role()) << "worn on its own part";
    EXPECT_EQ(Data().getRoleByEquipId(1), nullptr);
    // Piece 4 is missing from the bag list because some part refers to it, but this lookup asks
    // only the part of the piece's own row, part 5, which holds piece 2.
    EXPECT_EQ(Data().getRoleByEquipId(4), nullptr) << "a weapon worn on the necklace part";
}

TEST_F(Model, VisibleItemsSkipEmptyHiddenAndUnknownStacks) {
    Data().addItemEntity(std::make_unique<ItemEntity>(1002, 100));  // hidden
    Data().addItemEntity(std::make_unique<ItemEntity>(60001, 0));   // empty
    Data().addItemEntity(std::make_unique<ItemEntity>(700001, 2));  // shown
    Data().addItemEntity(std::make_unique<ItemEntity>(4242, 1));    // no row
    const auto items = Data().GetNoEmptyItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->itemId, 700001);
}

TEST_F(Model, TwoStacksOfOneItemMerge) {
    // In the model: the count map adds them up instead of failing on the second key.
    Data().addItemEntity(std::make_unique<ItemEntity>(60001, 4));
    // The empty stack has to be left out of the count map altogether, not listed with 0.
    Data().addItemEntity(std::make_unique<ItemEntity>(700001, 0));
    Data().addItemEntity(std::make_unique<ItemEntity>(60001, 3));
    EXPECT_EQ(Data().getItemIdCountMap(), (std::map<int32_t, int64_t>{{60001, 7}}));

    // In a record: the reader merges them into the first, so balances see the whole count.
    PlayerData sent;
    sent.itemEntities.push_back(std::make_unique<ItemEntity>(1002, 100));
    // This stack sits between the two of item 1002, so the merge must also work for entries that
    // are not neighbours (100 + 50 = 150), and 60001 must still come second.
    sent.itemEntities.push_back(std::make_unique<ItemEntity>(60001, 1));
    sent.itemEntities.push_back(std::make_unique<ItemEntity>(1002, 50));
    transport::QvBuffer bytes;
    sent.WriteData(bytes, 20261231);
    auto player = GamePlayer::ReadPlayer(bytes);
    ASSERT_EQ(player->getPlayerData().itemEntities.size(), 2u);
    EXPECT_EQ(player->getCoin(), 150);
    EXPECT_EQ(player->getPlayerData().itemEntities[1]->itemId, 60001);
}

TEST_F(Model, TruncatedRecordFailsWithoutAPlayer) {
    PlayerData sent;
    sent.playerEntity.name = "青云";
    sent.equipEntities.push_back(std::make_unique<EquipEntity>());
    transport::QvBuffer bytes;
    sent.WriteData(bytes, 20261231);
    // The cuts range from a single byte to one byte short of the full record, so even a missing
    // last byte must throw instead of yielding a partly filled player.
    for (int32_t cut : {1, 20, bytes.GetAllDataSize() / 2, bytes.GetAllDataSize() - 1}) {
        SCOPED_TRACE(cut);
        transport::QvBuffer shortRecord;
        shortRecord.WriteData(bytes.Bytes().first(std::size_t(cut)));
        EXPECT_THROW((void)GamePlayer::ReadPlayer(shortRecord), transport::MalformedPacket);
    }
}

TEST_F(Model, IdCounterAdvancesOncePerDraw) {
    EXPECT_EQ(Data().GetNextItemId(), 30'000'000);
    EXPECT_EQ(Data().GetNextItemId(), 30'000'001);
    PlayerData other;
    EXPECT_EQ(other.GetNextItemId(), 30'000'000) << "each player has its own counter";

    // Draws from several threads never hand out one id twice.
    PlayerData shared;
    // Sized before the threads start, so the references they capture stay valid. Each thread
    // appends to its own list, which leaves the id counter as the one thing they share.
    std::vector<std::vector<int64_t>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& ids : drawn) {
        threads.emplace_back([&shared, &ids] {
            for (int i = 0; i < 5000; ++i)
                ids.push_back(shared.GetNextItemId());
        });
    }
    for (auto& t : threads)
        t.join();
    std::set<int64_t> unique;
    for (const auto& ids : drawn)
        unique.insert(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), 20000u);
    // 4 x 5000 draws from 30,000,000 end here exactly, so no increment was lost or made twice.
    EXPECT_EQ(shared.ItemId, 30'020'000);
}

TEST_F(Model, CheckEquipCountsDuplicateIdsAndRoleCheckClearsBadParts) {
    AddToBag(1, 501);
    AddToBag(1, 501);
    AddToBag(1, 510);
    AddToBag(2, 510);
    // The result counts pairs, not pieces: three pieces with id 1 form 1-2, 1-3 and 2-3. The
    // equipment row plays no part, since the third is a necklace.
    EXPECT_EQ(Player().CheckEquip(0), 3) << "the third id-1 piece pairs with both earlier ones";
    EXPECT_FALSE(Data().equipEntities[3]->attribute.isEmpty()) << "totals refreshed";

    Role().setPartEquipId(5, 1);   // a weapon on the weapon part
    Role().setPartEquipId(1, 2);   // a necklace on the helmet part
    Role().setPartEquipId(10, 9);  // not in the bag
    Role().Check(Data());
    EXPECT_EQ(Role().getPartEquipId(5), 1);
    EXPECT_EQ(Role().getPartEquipId(1), 0);
    EXPECT_EQ(Role().getPartEquipId(10), 0);
    EXPECT_EQ(Role().getPartEquipId(12), 0) << "outside the parts reads 0";
}

class DailyReset : public Model {
protected:
    StateEntity& State() { return Data().stateEntity; }
    // Gives each counter a value different from its reset value, so one that the reset misses
    // fails ExpectReset.
    void Dirty() {
        State().AdCount = 3;
        State().RefreshfEquipSellRateCount = 2;
        State().pvpDayTimes = 1;
        State().pvpDayBuyTimes = 4;
        State().TiaoZhanDayTimes = 0;
        State().TiaoZhanDayBuyTimes = 2;
    }
    void ExpectReset() {
        EXPECT_EQ(State().AdCount, 0);
        EXPECT_EQ(State().RefreshfEquipSellRateCount, 0);
        // The two DayTimes counters start a day at 5 while the others start at 0, so a reset that
        // cleared everything would be wrong.
        EXPECT_EQ(State().pvpDayTimes, 5);
        EXPECT_EQ(State().pvpDayBuyTimes, 0);
        EXPECT_EQ(State().TiaoZhanDayTimes, 5);
        EXPECT_EQ(State().TiaoZhanDayBuyTimes, 0);
    }
};

TEST_F(DailyReset, ARecordOfAnotherDayResetsOnFirstUseOnly) {
    // Days of the year count from 1: 31 + 28 = 59 for the end of February, and 60 for March 1
    // outside a leap year.
    State().ADFlushDay = 59;  // 2026-02-28; today is 2026-03-01, day 60
    Dirty();
    (void)Data().getStateEntity();
    ExpectReset();
    EXPECT_EQ(State().ADFlushDay, 60);
    Dirty();
    (void)Data().getStateEntity();
    EXPECT_EQ(State().AdCount, 3) << "the same day resets once";
}

TEST_F(DailyReset, ARecordOfTodayKeepsItsCounters) {
    State().ADFlushDay = 60;
    Dirty();
    (void)Data().getStateEntity();
    EXPECT_EQ(State().AdCount, 3);
}

TEST_F(DailyReset, TheSameDayOfTheYearInALaterYearIsANewDay) {
    State().ADFlushDay = 1;
    (void)Data().getStateEntity();  // reset on 2026-03-01
    Dirty();
    // The stored day number matches again, so only the year remembered from the earlier local
    // reset can tell the two days apart.
    SetLocalDate(2027, 3, 1);  // day 60 again
    (void)Data().getStateEntity();
    ExpectReset();

    (void)State().getEquipSmeltRefesh();
    // The read just before ties the refreshes to 2027-03-01; the 0 set here belongs to that day
    // and must give way to 2 on the next date.
    State().setEquipSmeltRefesh(0);
    SetLocalDate(2028, 2, 29);  // a leap year: day 60 once more
    EXPECT_EQ(State().getEquipSmeltRefesh(), 2);
}

TEST_F(DailyReset, SmeltRefreshesStartAgainOnANewDay) {
    State().equipSmeltRefeshDay = 60;
    State().equipSmeltRefesh = 1;
    EXPECT_EQ(State().getEquipSmeltRefesh(), 1);
    SetLocalDate(2026, 3, 2);
    // The getter itself renews the count and stores the new day, so it has to run before the day
    // field is checked.
    EXPECT_EQ(State().getEquipSmeltRefesh(), 2);
    EXPECT_EQ(State().equipSmeltRefeshDay, 61);
}

TEST_F(DailyReset, AReadForgetsTheLocalDate) {
    (void)Data().getStateEntity();  // a local reset on day 60
    Dirty();
    State().ADFlushDay = 60;
    transport::QvBuffer bytes;
    State().WriteData(bytes, 20261231);
    // Reading a record into the same object drops the remembered year, so the jump to 2027 that
    // causes a reset in the test above causes none here.
    State().ReadData(bytes);
    SetLocalDate(2027, 3, 1);
    (void)Data().getStateEntity();
    EXPECT_EQ(State().AdCount, 3) << "the record says only day 60, so day 60 of a later year looks the same";
}

TEST_F(DailyReset, SellRateRefreshesOncePastItsTime) {
    // Time 0 lies long before the fixture's clock, so the first check is due and draws a rate. The
    // draw varies, hence a range check of 50 to 149.
    State().NextRefreshfEquipSellRateTime = 0;
    State().CheckRefreshfEquipSellRate();
    const int32_t rate = State().RefreshfEquipSellRate;
    EXPECT_GE(rate, 50);
    EXPECT_LT(rate, 150);
    // 2026-03-01 12:00 is OLE day 46082.5; the next refresh is a day later.
    EXPECT_DOUBLE_EQ(State().NextRefreshfEquipSellRateTime, 46083.5);
    // 7 is outside the range of a draw, so a second refresh could not go unnoticed.
    State().RefreshfEquipSellRate = 7;
    State().CheckRefreshfEquipSellRate();
    EXPECT_EQ(State().RefreshfEquipSellRate, 7) << "not yet due";
}

TEST_F(DailyReset, BagAndStorageSizesGrowWithExtensions) {
    EXPECT_EQ(State().getEquipBagSize(), 48);
    State().setEquipBagExtendTimes(2);
    State().setEquipStorageExtendTimes(21);
    // Each extension adds 12 places to the base of 48: 48 + 2 x 12 = 72.
    EXPECT_EQ(State().getEquipBagSize(), 72);
    EXPECT_EQ(State().getEquipStorageSize(), 48 + 21 * 12);
    EXPECT_EQ(State().getLeftEquipBagExtendTimes(), 19);
    EXPECT_EQ(State().getLeftEquipStorageExtendTimes(), 0);
    State().setEquipBagExtendTimes(23);
    // The count left is 21 minus the times used, here 21 - 23, so callers must expect a negative
    // number.
    EXPECT_EQ(State().getLeftEquipBagExtendTimes(), -2) << "not clamped";
}

}  // namespace
}  // namespace arpg::model
