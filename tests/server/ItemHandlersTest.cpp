// Items and the shop against the bundled server: buying attempts and shop slots, the day's
// counts, the experience item and the potions, the profession change, the rename, gift
// codes and settings. Each request's reply is read by the client's own parser where it
// has one, and the client's player afterwards must be the one the store keeps.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/SkillTables.h"
#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "model/PlayerData.h"
#include "model/SkillEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/ItemRequests.h"
#include "platform/runtime/OleDate.h"
#include "protocol/ItemMessages.h"
#include "protocol/MessageReader.h"
#include "server/AccountStore.h"
#include "server/GameSessionFixture.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/StarterPlayer.h"
#include "support/LoopbackPeer.h"

namespace arpg::server {
namespace {

namespace proto = arpg::protocol;
using model::SysBasicCfg;
using transport::QvNwkPacket;

// The request ids as plain integers, computed at compile time, so that one test can hand the same
// constant to Send and to a packet it builds by hand.
constexpr uint32_t kBuy = Id(GameProtocol::BuyItem);
constexpr uint32_t kShopInfo = Id(GameProtocol::GetShopBuyInfo);
constexpr uint32_t kUse = Id(GameProtocol::UseItem);
constexpr uint32_t kAutoUse = Id(GameProtocol::AutoUseItem);
constexpr uint32_t kJob = Id(GameProtocol::ChangeJob);
constexpr uint32_t kName = Id(GameProtocol::ChangeName);
constexpr uint32_t kGift = Id(GameProtocol::UseGift);
constexpr uint32_t kSetting = Id(GameProtocol::SystemSetting);

// Sample shop slots (data/tables/shopCfg.tsv).
constexpr int32_t kStoneSlot = 201;   // 5 refine stones, 50 gold at 80 %: 40 a purchase, 10 a day
constexpr int32_t kChestSlot = 203;   // a gold chest, 300 gold, 2 a day
constexpr int32_t kPotionSlot = 501;  // 10 HP potions, 150 coin, no daily limit
constexpr int32_t kHonourSlot = 301;  // the warrior's change item, 500 honour, 1 a day
// Serves two purposes: the seconds that move the clock on by a day, and the factor that turns a
// difference of OLE times, counted in days, into seconds.
constexpr double kDay = 86400.0;      // real seconds: the loopback clock runs at scale 1

// The server's day: whole days of its clock, which starts at 2000-01-01 (OLE 36526).
constexpr int32_t kFirstDay = 36526;

using Parser = void (*)(QvNwkPacket&, QvNwkPacket*);

// What `read` makes of the reply's payload, which it must read whole.
template <typename Read>
auto ReadAgain(const QvNwkPacket& answer, const Read& read) {
    // The answer is const and stays unread: reading happens on a copy, so the same reply can still
    // be given to the client's parser afterwards.
    QvNwkPacket reply = ReadableCopy(answer);
    proto::MessageReader in(reply);
    auto value = read(in);
    // Finish throws if bytes are left over, so a reply with an extra field fails here. An
    // expectation is used because gtest's fatal assertions only compile in functions that return
    // void, and this one returns the value.
    EXPECT_NO_THROW(in.Finish());
    return value;
}

// The text of a refusal of the replies that begin with bool ok: false, then the text.
std::string RefusalText(const QvNwkPacket& reply) {
    // ReadAgain also checks that nothing follows the text, so a refusal that still carried success
    // fields would fail.
    return ReadAgain(reply, [](proto::MessageReader& in) {
        EXPECT_FALSE(in.ReadBoolean());
        return in.ReadString();
    });
}

// Holds two views of one player against each other: the record the server stored, read through
// Stored and RecordBytes, and the client's UserData, which LoadClient fills and the reply parsers
// change.
class ItemHandlersTest : public GameSessionTest {
protected:
    // UserData is one instance for the whole process; without the reset, the player loaded by one
    // test would still be there in the next.
    void TearDown() override { model::UserData::ResetForTests(); }

    // A request of `id` whose payload `fill` writes; the acknowledgement, result 0.
    QvNwkPacket Send(uint32_t id, const std::function<void(QvNwkPacket&)>& fill = {}) {
        return AskOk(id, fill);
    }

    // The id is either an attempt kind (proto::kBuyChallenges, proto::kBuyArenaFights) or a shop
    // slot. Both travel in the same request, but the replies are laid out differently, so slot
    // replies go through ReadSlotReply and attempt replies are read in their own tests.
    QvNwkPacket Buy(int32_t id, int32_t count) {
        return Send(kBuy, [&](QvNwkPacket& p) { proto::WriteItemCount(p, {id, count}); });
    }
    QvNwkPacket Text(uint32_t id, const std::string& text) {
        return Send(id, [&](QvNwkPacket& p) { proto::WriteTextField(p, text); });
    }
    QvNwkPacket Int(uint32_t id, int32_t value) {
        return Send(id, [&](QvNwkPacket& p) { proto::WriteInt32Field(p, value); });
    }

    // The client's player loaded from the stored record as it was before the request; then
    // `parse` applies `reply` to it. Equal bytes afterwards: the reply told the client
    // everything the server changed.
    void LoadClient() {
        // Call this after the case has edited the record and before the request is sent. Loaded
        // later, the client would already hold the server's changes and the comparison could no
        // longer show what the reply left out. The reset drops what an earlier case put into the
        // instance.
        model::UserData::ResetForTests();
        model::UserData& user = model::UserData::CreateInstance();
        transport::QvBuffer buffer;
        buffer.WriteData(RecordBytes());
        user.SetGamePlayer(model::GamePlayer::ReadPlayer(buffer));
    }
    void ExpectClientAgrees(Parser parse, QvNwkPacket& reply) {
        // The parser reads the packet itself, not a copy, so a test that also looks at single
        // fields must do that first on a ReadableCopy.
        parse(reply, nullptr);
        model::GamePlayer& client = *model::UserData::Instance()->GamePlayer;
        // Both sides are compared in the store's encoding, so a difference in an encoded field
        // shows up even when the test never names that field.
        EXPECT_EQ(PlayerStore::Encode(client.getPlayerData()), RecordBytes())
            << "the client's player differs from the stored one";
    }

    // The server:: prefix is needed: inside the class the plain name finds this two-argument
    // member and hides the namespace's function.
    void SetStack(int32_t itemId, int64_t count) {
        Edit([&](model::PlayerData& data) { server::SetStack(data, itemId, count); });
    }
    // The server's time in OLE days, where one hour is 1/24. Tests take it before a request and
    // measure the times in the reply from it.
    double NowOle() { return loopback.Server().Clock().NowOle(); }
};

// ---------------------------------------------------------------- buying attempts

TEST_F(ItemHandlersTest, BuyingAttemptsCostsOneStepMorePerAttemptUpToTheDailyLimit) {
    // Challenge attempts cost 20 a step, arena fights 10; five of each a day.
    struct Case {
        // The text the reply must carry and the gold it must take. A cost of 0 marks a refusal,
        // and the loop derives its expected outcome from that alone, so a successful case must
        // have a positive cost.
        const char* name;
        int32_t kind;
        int32_t level;
        int32_t boughtBefore;
        int64_t gold;
        int32_t count;
        const char* text;
        int64_t cost;
    };
    // The n-th attempt of the day costs n steps, so earlier purchases set the price. After one
    // challenge, two more are the second and third: 20 × 2 + 20 × 3 = 100. After two arena fights
    // the third costs 10 × 3 = 30, hence 30 gold is enough and 29 is not. Four bought and two
    // wanted make six, over the limit of five.
    const Case cases[] = {
        {"two challenges after one", proto::kBuyChallenges, 30, 1, 500, 2, "成功", 20 * (2 + 3)},
        {"all five arena fights", proto::kBuyArenaFights, 20, 0, 500, 5, "成功", 10 * (1 + 2 + 3 + 4 + 5)},
        {"exactly the gold it costs", proto::kBuyArenaFights, 20, 2, 30, 1, "成功", 30},
        {"beyond the daily limit", proto::kBuyChallenges, 30, 4, 500, 2, "今日购买次数已达上限", 0},
        {"one gold short", proto::kBuyArenaFights, 20, 2, 29, 1, "仙石不足", 0},
        {"none", proto::kBuyChallenges, 30, 0, 500, 0, "数量不正确", 0},
        {"a negative count", proto::kBuyChallenges, 30, 0, 500, -3, "数量不正确", 0},
        {"below the arena's level", proto::kBuyArenaFights, 19, 0, 500, 1, "等级不足", 0},
        {"below the challenges' level", proto::kBuyChallenges, 29, 0, 500, 1, "等级不足", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own starting state, because successful cases before it have changed
        // the record.
        Edit([&](model::PlayerData& data) {
            data.MainRoleEntity.level = c.level;
            // Both kinds start from the same count, so a purchase booked on the wrong kind is
            // noticed when the other counter is compared below.
            data.stateEntity.pvpDayBuyTimes = data.stateEntity.TiaoZhanDayBuyTimes = c.boughtBefore;
            data.stateEntity.pvpDayTimes = data.stateEntity.TiaoZhanDayTimes = 1;
        });
        SetStack(SysBasicCfg::GoldId, c.gold);
        // Taken after the edits and before the purchase; otherwise the comparison for refusals
        // would include the test's own changes.
        const std::vector<uint8_t> before = RecordBytes();
        LoadClient();
        QvNwkPacket reply = Buy(c.kind, c.count);
        const bool ok = c.cost > 0;
        {
            // The copy is read here field by field, which leaves the reply itself unread for
            // ExpectClientAgrees at the end of the loop.
            QvNwkPacket copy = ReadableCopy(reply);
            proto::MessageReader in(copy);
            EXPECT_EQ(in.ReadString(), c.text);
            EXPECT_EQ(in.ReadInt32(), c.kind);
            // Only a success carries the new balance and counters. Since Finish runs for both
            // outcomes, this also pins that a refusal ends after the text and the kind.
            if (ok) {
                const proto::BoughtTimes times = proto::ReadBoughtTimes(in);
                EXPECT_EQ(times.gold, c.gold - c.cost);
                EXPECT_EQ(times.boughtToday, c.boughtBefore + c.count);
                // The attempts counter began at 1 and rises by the number bought: with two
                // challenges it must read 3.
                EXPECT_EQ(times.times, 1 + c.count);
            }
            EXPECT_NO_THROW(in.Finish());
        }
        // A refusal must leave the stored record as it was, byte for byte. The checks after this
        // are about what a purchase changed, so they are skipped.
        if (!ok) {
            EXPECT_EQ(RecordBytes(), before);
            continue;
        }
        const auto after = Stored();
        const model::StateEntity& state = after->stateEntity;
        // Picks which pair of counters should have moved; the three checks below cover the bought
        // count, the attempts and the untouched count of the other kind.
        const bool arena = c.kind == proto::kBuyArenaFights;
        EXPECT_EQ(arena ? state.pvpDayBuyTimes : state.TiaoZhanDayBuyTimes, c.boughtBefore + c.count);
        EXPECT_EQ(arena ? state.pvpDayTimes : state.TiaoZhanDayTimes, 1 + c.count);
        EXPECT_EQ(arena ? state.TiaoZhanDayBuyTimes : state.pvpDayBuyTimes, c.boughtBefore);
        EXPECT_EQ(StackOf(*after, SysBasicCfg::GoldId), c.gold - c.cost);
        ExpectClientAgrees(&net::ItemRequests::OnParseBuyItem, reply);
    }
}

// ---------------------------------------------------------------- shop slots

struct SlotReply {
    // One slot reply, read in wire order. The text, the slot and the day's count are there for
    // refusals too; balances, reward and honour keep their defaults unless paid is true.
    std::string text;
    int32_t slot = 0;
    proto::ShopDayCount day;
    bool paid = false;
    proto::CoinGold balances;
    model::MapRewardNet reward;
    int64_t honour = 0;
};

// The reply has no success flag of its own: the text decides whether the second half follows. If
// that decision were wrong, either bytes would be left over for Finish to report or the reader
// would run past the end.
SlotReply ReadSlotReply(const QvNwkPacket& answer) {
    return ReadAgain(answer, [](proto::MessageReader& in) {
        SlotReply read;
        read.text = in.ReadString();
        read.slot = in.ReadInt32();
        read.day = proto::ReadShopDayCount(in);
        read.paid = proto::Succeeded(read.text);
        if (read.paid) {
            read.balances = proto::ReadCoinGold(in);
            // The reward reads straight from the reader's buffer, so it has to stand exactly here,
            // between the balances and the honour that follows it on the wire.
            read.reward.ReadData(in.Buffer());
            read.honour = in.ReadInt64();
        }
        return read;
    });
}

// Covers one slot for each of three currencies, as the paying stack differs by slot while the
// reply's layout does not.
TEST_F(ItemHandlersTest, BuyingASlotPaysItsDiscountedPriceInItsCurrencyAndDeliversIt) {
    struct Case {
        const char* name;
        // The count is a number of purchases, not of items: three purchases of the stone slot cost
        // 3 × 40 = 120 gold and deliver 3 × 5 = 15 stones; four potion purchases cost 4 × 150 =
        // 600 coin and deliver 4 × 10 = 40.
        int32_t slot;
        int32_t count;
        int32_t currency;  // the stack paid from
        int64_t cost;
        int32_t itemId;
        int64_t items;
    };
    const Case cases[] = {
        // ceil(50 × 80 × 0.01) = 40 a purchase.
        {"refine stones at 80 %", kStoneSlot, 3, SysBasicCfg::GoldId, 120, SysBasicCfg::XiLianShiId, 15},
        {"potions for coin", kPotionSlot, 4, SysBasicCfg::CoinId, 600, SysBasicCfg::HPAddItem, 40},
        {"a change item for honour", kHonourSlot, 1, SysBasicCfg::RongYuId, 500, SysBasicCfg::ZhanShiItmeID,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seven more than the price, so that the remainder proves the exact sum was taken: 127
        // gold less 120 leaves 7. An exact amount would leave 0, which a server that simply
        // emptied the stack would also produce.
        SetStack(c.currency, c.cost + 7);
        // The player may already hold some of the item, so the delivery is checked as a
        // difference.
        const int64_t itemsBefore = StackOf(*Stored(), c.itemId);
        LoadClient();
        QvNwkPacket reply = Buy(c.slot, c.count);
        const SlotReply read = ReadSlotReply(reply);
        EXPECT_EQ(read.text, "购买成功");
        EXPECT_EQ(read.slot, c.slot);
        EXPECT_EQ(read.day.day, kFirstDay);
        // Equals the case's own count because no slot appears twice in the table and all purchases
        // fall on the same server day. It counts purchases, so 3 here goes with 15 stones.
        EXPECT_EQ(read.day.boughtToday, c.count);
        const auto after = Stored();
        EXPECT_EQ(StackOf(*after, c.currency), 7);
        EXPECT_EQ(StackOf(*after, c.itemId), itemsBefore + c.items);
        // The reply reports coin, gold and honour whichever of them paid, so all three are
        // compared with the stored stacks.
        EXPECT_EQ(read.balances.coin, StackOf(*after, SysBasicCfg::CoinId));
        EXPECT_EQ(read.balances.gold, StackOf(*after, SysBasicCfg::GoldId));
        EXPECT_EQ(read.honour, StackOf(*after, SysBasicCfg::RongYuId));
        ExpectClientAgrees(&net::ItemRequests::OnParseBuyItem, reply);
    }
}

// The cases are chosen so that the expected reason is the one that applies, and the reply must
// still name the slot and the day's count.
TEST_F(ItemHandlersTest, RefusedPurchasesSayWhyAndChangeNothing) {
    SetStack(SysBasicCfg::GoldId, 1000);
    // One chest is bought first, so the limit of two a day is passed by 1 + 2 and not by the
    // request alone. It is an assertion because the expected counts below depend on it.
    ASSERT_EQ(ReadSlotReply(Buy(kChestSlot, 1)).text, "购买成功");
    struct Case {
        const char* name;
        int32_t slot;
        int32_t count;
        int64_t gold;
        const char* text;
        int32_t boughtToday;
    };
    // Gold is ample where the limit is meant to refuse: two chests cost 600 and eleven stone
    // purchases 440, both under 1000. Two stone purchases cost 80, so 79 is one short.
    const Case cases[] = {
        {"beyond the daily limit", kChestSlot, 2, 1000, "今日购买次数已达上限", 1},
        {"more than a day's limit at once", kStoneSlot, 11, 1000, "今日购买次数已达上限", 0},
        {"one gold short", kStoneSlot, 2, 79, "仙石不足", 0},
        {"no such slot", 999, 1, 1000, "商品不存在", 0},
        {"none", kStoneSlot, 0, 1000, "数量不正确", 0},
        {"a negative count", kPotionSlot, -1, 1000, "数量不正确", 0},
        {"too many of an unlimited slot", kPotionSlot, 10000, 1000, "数量不正确", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since the amounts differ, and before the snapshot, so that the
        // snapshot already contains it.
        SetStack(SysBasicCfg::GoldId, c.gold);
        const std::vector<uint8_t> before = RecordBytes();
        const SlotReply read = ReadSlotReply(Buy(c.slot, c.count));
        EXPECT_EQ(read.text, c.text);
        // The slot comes back as it was sent, even 999, which the shop does not have.
        EXPECT_EQ(read.slot, c.slot);
        EXPECT_EQ(read.day.day, kFirstDay);
        // The count is the one from before the request: 1 for the chest bought above, 0 for the
        // others. A refused purchase is not added to it.
        EXPECT_EQ(read.day.boughtToday, c.boughtToday);
        EXPECT_EQ(RecordBytes(), before);
    }
}

TEST_F(ItemHandlersTest, DailyLimitsCountPerServerDayAndTheShopInfoShowsThem) {
    // Enough for the whole test, so that a refusal can only come from the daily limit.
    SetStack(SysBasicCfg::GoldId, 5000);
    ASSERT_EQ(ReadSlotReply(Buy(kChestSlot, 2)).text, "购买成功");
    ASSERT_EQ(ReadSlotReply(Buy(kStoneSlot, 1)).text, "购买成功");
    // Refused, and therefore not counted: the shop info below must still show two chests, not
    // three.
    EXPECT_EQ(ReadSlotReply(Buy(kChestSlot, 1)).text, "今日购买次数已达上限");

    // Starts the client from a fresh UserData, so the day and the counts checked further down come
    // from parsing the shop info.
    LoadClient();
    QvNwkPacket info = Send(kShopInfo);
    {
        QvNwkPacket copy = ReadableCopy(info);
        proto::MessageReader in(copy);
        const proto::ShopBuyInfo read = proto::ReadShopBuyInfo(in);
        EXPECT_NO_THROW(in.Finish());
        EXPECT_EQ(read.day, kFirstDay);
        // The list is compared in order. The chest was bought first, yet the stone slot is
        // expected in front: the reply goes by slot id, 201 before 203.
        EXPECT_EQ(read.bought, (proto::IdValues{{kStoneSlot, 1}, {kChestSlot, 2}}));
    }
    // Now the client's own parser takes the unread original and must arrive at the same day and
    // counts in UserData.
    net::ItemRequests::OnParseShopBuyInfo(info, nullptr);
    const model::UserData& user = *model::UserData::Instance();
    EXPECT_EQ(user.Day, kFirstDay);
    EXPECT_EQ(user.DayBuyCountDic, (std::map<int32_t, int32_t>{{kStoneSlot, 1}, {kChestSlot, 2}}));

    // The next server day starts every count again.
    loopback.AdvanceClock(kDay);
    // The third chest of this test succeeds because yesterday's two no longer count; its own count
    // is 1.
    const SlotReply next = ReadSlotReply(Buy(kChestSlot, 1));
    EXPECT_EQ(next.text, "购买成功");
    EXPECT_EQ(next.day.day, kFirstDay + 1);
    EXPECT_EQ(next.day.boughtToday, 1);
    QvNwkPacket later = Send(kShopInfo);
    proto::MessageReader in(later);
    const proto::ShopBuyInfo read = proto::ReadShopBuyInfo(in);
    EXPECT_EQ(read.day, kFirstDay + 1);
    // The stone slot bought yesterday is gone from the list, rather than being listed with a count
    // of 0.
    EXPECT_EQ(read.bought, (proto::IdValues{{kChestSlot, 1}}));
}

// The bought arena fights live in the state record (keyed by its day of the year), the
// shop's counts in their own table (keyed by the whole day): both start again at the same
// moment, the server's midnight, and not a millisecond before.
TEST_F(ItemHandlersTest, BoughtFightsAndShopCountsStartAgainAtTheSameMidnight) {
    // The level must reach the arena's limit, or the purchases would be refused for it before any
    // daily count mattered.
    Edit([](model::PlayerData& data) { data.MainRoleEntity.level = SysBasicCfg::pvpLimit; });
    SetStack(SysBasicCfg::GoldId, 100'000);
    // Reads only the leading text and leaves the rest of the reply unread, so it does not go
    // through ReadAgain, which would demand that the payload is read whole.
    const auto buyAll = [&](int32_t kind, int32_t count) {
        QvNwkPacket reply = Buy(kind, count);
        proto::MessageReader in(reply);
        return in.ReadString();
    };
    // Uses up both allowances on the first day; the refusals just before midnight mean nothing
    // unless these two succeeded.
    ASSERT_EQ(buyAll(proto::kBuyArenaFights, SysBasicCfg::pvpBuyCount), "成功");
    ASSERT_EQ(ReadSlotReply(Buy(kChestSlot, 2)).text, "购买成功");

    // One millisecond short of the day's end. The second step adds the missing millisecond:
    // 86399.999 + 0.001 = 86400 seconds.
    loopback.AdvanceClock(kDay - 0.001);
    EXPECT_EQ(buyAll(proto::kBuyArenaFights, 1), "今日购买次数已达上限");
    EXPECT_EQ(ReadSlotReply(Buy(kChestSlot, 1)).text, "今日购买次数已达上限");

    loopback.AdvanceClock(0.001);
    EXPECT_EQ(buyAll(proto::kBuyArenaFights, 1), "成功");
    const SlotReply chest = ReadSlotReply(Buy(kChestSlot, 1));
    EXPECT_EQ(chest.text, "购买成功");
    EXPECT_EQ(chest.day.day, kFirstDay + 1);
    const auto after = Stored();
    // The record's day is the day of the year: the clock started on 1 January, so one day later it
    // is 2. The shop's day for the same moment is kFirstDay + 1.
    EXPECT_EQ(after->stateEntity.ADFlushDay, 2);
    // Only the fight bought after midnight is counted, and the attempts start from the free ones
    // plus that one, with nothing carried over from the day before.
    EXPECT_EQ(after->stateEntity.pvpDayBuyTimes, 1);
    EXPECT_EQ(after->stateEntity.pvpDayTimes, SysBasicCfg::pvpFreeCount + 1);
}

// ---------------------------------------------------------------- the experience item

TEST_F(ItemHandlersTest, TheExperienceItemRunsTheBuffHalfAnHourLongerEach) {
    // Exactly what the two steps use, 2 + 3, so the second step also covers a stack that runs down
    // to 0.
    SetStack(SysBasicCfg::expAddItem, 5);
    const double start = NowOle();
    struct Step {
        const char* name;
        int32_t count;
        // Measured from the start of the test, not from the step: two items give 2 × 0.5 = 1 hour,
        // and three more bring the end to 1 + 1.5 = 2.5 hours.
        double endAfterStartHours;
        int64_t left;
    };
    // The first use starts from now (the buff had run out); the second adds to its end.
    const Step steps[] = {{"two from now", 2, 1.0, 3}, {"three more on top", 3, 2.5, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Loaded anew in each step, because the client must start from the record as the previous
        // step left it.
        LoadClient();
        QvNwkPacket reply = Send(kUse, [&](QvNwkPacket& p) {
            proto::WriteItemCount(p, {SysBasicCfg::expAddItem, s.count});
        });
        {
            QvNwkPacket copy = ReadableCopy(reply);
            proto::MessageReader in(copy);
            EXPECT_TRUE(in.ReadBoolean());
            EXPECT_EQ(in.ReadInt32(), SysBasicCfg::expAddItem);
            const proto::StackTime use = proto::ReadStackTime(in);
            EXPECT_NO_THROW(in.Finish());
            EXPECT_EQ(use.count, s.left);
            // The reply gives the buff's end in OLE days; the difference times 24 is in hours, as
            // in the table.
            EXPECT_NEAR((use.time - start) * 24.0, s.endAfterStartHours, 1e-6);
        }
        const auto after = Stored();
        EXPECT_EQ(StackOf(*after, SysBasicCfg::expAddItem), s.left);
        // The record keeps the same end as a DateTime, so it is converted to OLE days before it is
        // compared.
        EXPECT_NEAR((runtime::OleFromDateTime(after->stateEntity.expTime) - start) * 24.0,
                    s.endAfterStartHours, 1e-6);
        ExpectClientAgrees(&net::ItemRequests::OnParseUseItem, reply);
    }
}

TEST_F(ItemHandlersTest, ItemsThatCannotBeUsedSoAreRefusedWithTheirText) {
    // Large enough that 1441 items are held and only the 30 days refuse them. 2001 is one more
    // than held and would also run past 30 days, so its expected text shows that the stock is
    // checked before the time.
    SetStack(SysBasicCfg::expAddItem, 2000);
    // The potion is held, so its refusal is about the kind of item and not about an empty stack.
    SetStack(SysBasicCfg::HPAddItem, 3);
    struct Case {
        const char* name;
        int32_t itemId;
        int32_t count;
        const char* text;
    };
    const Case cases[] = {
        {"a potion", SysBasicCfg::HPAddItem, 1, "该物品不能直接使用"},
        {"an unknown item", 424242, 1, "该物品不能直接使用"},
        {"none", SysBasicCfg::expAddItem, 0, "数量不正确"},
        {"more than held", SysBasicCfg::expAddItem, 2001, "物品数量不足"},
        // 1441 half hours run beyond the 30 days the buff may reach.
        {"a buff beyond 30 days", SysBasicCfg::expAddItem, 1441, "经验加成时间已达上限"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> before = RecordBytes();
        const QvNwkPacket reply = Send(kUse, [&](QvNwkPacket& p) {
            proto::WriteItemCount(p, {c.itemId, c.count});
        });
        EXPECT_EQ(RefusalText(reply), c.text);
        EXPECT_EQ(RecordBytes(), before);
    }
}

// ---------------------------------------------------------------- potions

struct PotionReply {
    // A reply with used false has two forms: with the potion's id, the stack and time follow; with
    // id 0, the item was no potion and nothing follows.
    bool used = false;
    int32_t itemId = 0;
    proto::StackTime stack;
};

PotionReply ReadPotion(const QvNwkPacket& answer) {
    return ReadAgain(answer, [](proto::MessageReader& in) {
        PotionReply read;
        read.used = in.ReadBoolean();
        read.itemId = in.ReadInt32();
        // The id decides for refusals whether there is more to read. Reading the stack without
        // this check would run past the end of the reply for an item that is no potion.
        if (read.used || read.itemId != 0) read.stack = proto::ReadStackTime(in);
        return read;
    });
}

// Each step builds on the ones before it: stacks, cooldowns and the clock carry over, so the order
// of the steps matters.
TEST_F(ItemHandlersTest, PotionsAreUsedOnlyWhenHeldAndCooledDown) {
    SetStack(SysBasicCfg::HPAddItem, 2);
    SetStack(SysBasicCfg::MPAddItem, 1);
    const double start = NowOle();
    struct Step {
        const char* name;
        double waitSeconds;
        int32_t itemId;
        bool used;
        int64_t left;
        double timeSeconds;  // after the start: the use, or the last one while cooling down
    };
    // The clock stands at 0, 9, 9, 10 and 30 seconds in turn. At 9 the health potion is refused
    // and reports its last use at 0, while the mana potion, never used before, works. At 10 the
    // health potion works again. At 30 its cooldown is over but the stack is empty, and the time
    // reported is the current one, not the last use at 10.
    const Step steps[] = {
        {"the first", 0, SysBasicCfg::HPAddItem, true, 1, 0},
        {"the health potion's 10 s not over", 9, SysBasicCfg::HPAddItem, false, 1, 0},
        {"the mana potion cools down on its own", 0, SysBasicCfg::MPAddItem, true, 0, 9},
        {"10 s after the first", 1, SysBasicCfg::HPAddItem, true, 0, 10},
        {"none left", 20, SysBasicCfg::HPAddItem, false, 0, 30},
    };
    double waited = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        loopback.AdvanceClock(s.waitSeconds);
        waited += s.waitSeconds;
        const std::vector<uint8_t> before = RecordBytes();
        // The record now holds the state before this step, so the client's stack checked below is
        // the result of this step's reply alone.
        LoadClient();
        QvNwkPacket reply = Int(kAutoUse, s.itemId);
        const PotionReply read = ReadPotion(reply);
        EXPECT_EQ(read.used, s.used);
        EXPECT_EQ(read.itemId, s.itemId);
        EXPECT_EQ(read.stack.count, s.left);
        // OLE times count days, so the difference is multiplied by kDay to compare it in seconds.
        EXPECT_NEAR((read.stack.time - start) * kDay, s.timeSeconds, 1e-3);
        EXPECT_EQ(StackOf(*Stored(), s.itemId), s.left);
        if (!s.used) {
            EXPECT_EQ(RecordBytes(), before);
        }
        // Refusals are parsed as well: the client takes its time and stack from them just as from
        // a successful use.
        net::ItemRequests::OnParseAutoUseItem(reply, nullptr);
        const model::UserData& user = *model::UserData::Instance();
        // The time of use is kept in UserData and not in the player's record, one for each of the
        // two potions, so it is checked here by itself.
        const runtime::DateTime shown = s.itemId == SysBasicCfg::HPAddItem ? user.HpUseTime : user.MpUseTime;
        EXPECT_NEAR((runtime::OleFromDateTime(shown) - start) * kDay, s.timeSeconds, 1e-3);
        EXPECT_EQ(StackOf(user.GamePlayer->getPlayerData(), s.itemId), s.left);
    }
    // An experience item is held by no cooldown rule here: the answer is a bare refusal with id 0,
    // and ReadPotion checks that it ends there.
    const PotionReply other = ReadPotion(Int(kAutoUse, SysBasicCfg::expAddItem));
    EXPECT_FALSE(other.used);
    EXPECT_EQ(other.itemId, 0);
}

// ---------------------------------------------------------------- the profession change

TEST_F(ItemHandlersTest, ChangingProfessionTakesItsItemReplacesTheSkillsAndTakesOffEveryPart) {
    // Two equipment places are filled, so that finding zeros afterwards proves the change cleared
    // them.
    Edit([](model::PlayerData& data) {
        data.MainRoleEntity.level = 20;
        data.MainRoleEntity.equips[0] = 9001;
        data.MainRoleEntity.equips[9] = 9002;
    });
    // Two are given, so that one left over shows a single item was taken and the stack was not
    // just removed.
    SetStack(SysBasicCfg::SheShouItmeID, 2);
    LoadClient();
    QvNwkPacket reply = Int(kJob, SysBasicCfg::GongShou);
    {
        // Only the head is read here, so there is no Finish. What follows it is covered by
        // ExpectClientAgrees, where the client's parser applies the whole reply.
        QvNwkPacket copy = ReadableCopy(reply);
        proto::MessageReader in(copy);
        ASSERT_TRUE(in.ReadBoolean());
        const proto::JobChangeHead head = proto::ReadJobChangeHead(in);
        EXPECT_EQ(head.profession, SysBasicCfg::GongShou);
        EXPECT_EQ(head.itemId, SysBasicCfg::SheShouItmeID);
        EXPECT_EQ(head.itemCount, 1);
    }
    const auto after = Stored();
    EXPECT_EQ(after->MainRoleEntity.profession, SysBasicCfg::GongShou);
    EXPECT_EQ(StackOf(*after, SysBasicCfg::SheShouItmeID), 1);
    for (const int64_t worn : after->MainRoleEntity.equips)
        EXPECT_EQ(worn, 0);
    // Without this, an empty skill list would pass the loop below without a single check.
    ASSERT_FALSE(after->skillEntities.empty());
    for (const auto& skill : after->skillEntities) {
        // A stored skill has only its id and level; the skill table tells which profession the id
        // belongs to. The assertion on the row keeps an unknown id from being dereferenced.
        const auto* row = gamedata::Skill_CfgDBModel::Instance().Get(skill->skillId);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Job, SysBasicCfg::GongShou) << "skill " << skill->skillId;
        EXPECT_EQ(skill->skillLevel, 1);
    }
    ExpectClientAgrees(&net::ItemRequests::OnParseChangeJob, reply);
}

TEST_F(ItemHandlersTest, ProfessionChangesThatMayNotHappenSayWhy) {
    Edit([](model::PlayerData& data) { data.MainRoleEntity.level = 20; });
    // The items for the current profession and for the mage case are held, so those two refusals
    // cannot be blamed on a missing item. The archer's item is left out for the case that needs it
    // missing.
    SetStack(SysBasicCfg::ZhanShiItmeID, 1);
    SetStack(SysBasicCfg::FaShiItmeID, 1);
    struct Case {
        const char* name;
        int32_t level;
        int32_t profession;
        const char* text;
    };
    const Case cases[] = {
        {"the current one", 20, SysBasicCfg::ZhanShi, "已是该职业"},
        {"without its item", 20, SysBasicCfg::GongShou, "缺少转职令"},
        {"below the item's level", 19, SysBasicCfg::FaShi, "等级不足"},
        {"no such profession", 20, 4, "职业不存在"},
        {"no profession at all", 20, 0, "职业不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level goes in before the snapshot, as only the request's effect is to be compared.
        Edit([&](model::PlayerData& data) { data.MainRoleEntity.level = c.level; });
        const std::vector<uint8_t> before = RecordBytes();
        EXPECT_EQ(RefusalText(Int(kJob, c.profession)), c.text);
        EXPECT_EQ(RecordBytes(), before);
    }
}

// ---------------------------------------------------------------- the rename

TEST_F(ItemHandlersTest, RenameCostsItsGoldAndKeepsTheNameInTheRecordAndTheTable) {
    // Fifty above the price, so the balance left, 50, shows that exactly the price was charged.
    SetStack(SysBasicCfg::GoldId, SysBasicCfg::ChangeNameGold + 50);
    LoadClient();
    QvNwkPacket reply = Text(kName, "新名字");
    {
        QvNwkPacket copy = ReadableCopy(reply);
        proto::MessageReader in(copy);
        ASSERT_TRUE(in.ReadBoolean());
        EXPECT_EQ(in.ReadString(), "新名字");
        EXPECT_EQ(in.ReadInt64(), 50);
        EXPECT_NO_THROW(in.Finish());
    }
    // The name is kept in three places, twice in the record and once in the players' table; the
    // table is asked separately because the record's bytes do not show it.
    const auto after = Stored();
    EXPECT_EQ(after->playerEntity.name, "新名字");
    EXPECT_EQ(after->MainRoleEntity.name, "新名字");
    EXPECT_EQ(StackOf(*after, SysBasicCfg::GoldId), 50);
    EXPECT_EQ(loopback.Players().PlayerById(playerId)->name, "新名字");
    ExpectClientAgrees(&net::ItemRequests::OnParseChangeName, reply);
}

TEST_F(ItemHandlersTest, RenamesRefusedForTheNameOrTheGoldChangeNothing) {
    // A second account with its own player takes the name Rival, so that the cases below can
    // collide with a name that really exists.
    const auto other = loopback.Accounts().LoginByStoreUser("other-user", "device-2");
    ASSERT_TRUE(other.has_value());
    // The store passes the new player's id to the callback, which builds the starter record for
    // it. The creation must succeed, or the cases for a taken name would test nothing.
    ASSERT_EQ(loopback.Players()
                  .Create(other->id, "Rival", 1, 0.0,
                          [](int32_t id) { return MakeStarterPlayer(id, "Rival", 1, 36526.0); })
                  .status,
              CreatePlayerStatus::Ok);
    struct Case {
        const char* name;
        std::string newName;
        int64_t gold;
    };
    // The taken name is tried in another case too, so names that differ only in letter case count
    // as the same. The long name has 13 characters, one over the bound, and the last case pairs an
    // acceptable name with one gold too little.
    const Case cases[] = {
        {"another player's name", "Rival", 1000},
        {"another player's name in other case", "rIVAL", 1000},
        {"the current name", "猎手", 1000},
        {"a banned word", "我是管理员", 1000},
        {"empty", "", 1000},
        {"longer than 12 units", "一二三四五六七八九十一二三", 1000},
        {"a blank at the end", "新名字 ", 1000},
        {"a control character", std::string("新\x01名"), 1000},
        {"one gold short", "新名字", SysBasicCfg::ChangeNameGold - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStack(SysBasicCfg::GoldId, c.gold);
        const std::vector<uint8_t> before = RecordBytes();
        QvNwkPacket reply = Text(kName, c.newName);
        proto::MessageReader in(reply);
        // A refused rename is the single flag and no text, unlike the refusals read by
        // RefusalText; Finish directly after it checks that.
        EXPECT_FALSE(in.ReadBoolean());
        EXPECT_NO_THROW(in.Finish());
        EXPECT_EQ(RecordBytes(), before);
        EXPECT_EQ(loopback.Players().PlayerById(playerId)->name, "猎手");
    }
}

// ---------------------------------------------------------------- gift codes

struct GiftReply {
    // The text has two meanings: the award's description when ok is true, the reason when it is
    // false. The reward and the end of the advert-free time are only filled for a success.
    bool ok = false;
    std::string text;
    model::MapRewardNet reward;
    double adEnd = 0;
};

GiftReply ReadGift(const QvNwkPacket& answer) {
    return ReadAgain(answer, [](proto::MessageReader& in) {
        GiftReply read;
        read.ok = in.ReadBoolean();
        read.text = in.ReadString();
        if (read.ok) {
            read.reward.ReadData(in.Buffer());
            read.adEnd = in.ReadDouble();
        }
        return read;
    });
}

// The bundled data/server/gift_codes.tsv: WELCOME2027 gives 5000 coin and 10 refine stones,
// NOADS7 100 gold and 7 days without adverts.
TEST_F(ItemHandlersTest, AGiftCodePaysItsAwardOncePerPlayerEvenAfterARestart) {
    // The starter player's own coin and stones are unknown to the test, so the award is checked as
    // a difference from here.
    const auto before = Stored();
    LoadClient();
    QvNwkPacket reply = Text(kGift, "WELCOME2027");
    const GiftReply read = ReadGift(reply);
    ASSERT_TRUE(read.ok);
    // The award comes back as text, its parts separated by commas, and each part ends in its
    // amount: 5000 and 10.
    EXPECT_EQ(read.text, "10000_1002_5000,30000_500002_10");
    const auto after = Stored();
    EXPECT_EQ(StackOf(*after, SysBasicCfg::CoinId), StackOf(*before, SysBasicCfg::CoinId) + 5000);
    EXPECT_EQ(StackOf(*after, SysBasicCfg::XiLianShiId), StackOf(*before, SysBasicCfg::XiLianShiId) + 10);
    // The reward carries the new balance, not the amount awarded, and so equals the stored stack.
    EXPECT_EQ(read.reward.coin, StackOf(*after, SysBasicCfg::CoinId));
    // The end of the advert-free time is sent with a success even though this code grants no days;
    // it must be the stored one.
    EXPECT_EQ(read.adEnd, runtime::OleFromDateTime(after->stateEntity.AdTime));
    ExpectClientAgrees(&net::ItemRequests::OnParseUseGift, reply);

    // Taken after the first use and compared twice: after the second attempt and after the one
    // that follows the restart.
    const std::vector<uint8_t> kept = RecordBytes();
    const GiftReply again = ReadGift(Text(kGift, "WELCOME2027"));
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.text, "礼包码已使用");
    EXPECT_EQ(RecordBytes(), kept);

    // Which codes were used is kept in the database, not in the running server.
    loopback.Restart();
    // A new peer opens its own session with the restarted server, and the request is built by hand
    // to go out on that peer.
    support::LoopbackPeer restarted;
    ASSERT_TRUE(OpenSession(restarted));
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(kGift);
    proto::WriteTextField(request, "WELCOME2027");
    auto answer = restarted.Request(std::move(request));
    ASSERT_TRUE(answer.has_value());
    const GiftReply afterRestart = ReadGift(*answer);
    EXPECT_FALSE(afterRestart.ok);
    EXPECT_EQ(afterRestart.text, "礼包码已使用");
    EXPECT_EQ(RecordBytes(), kept);
}

TEST_F(ItemHandlersTest, AGiftCodeLengthensTheAdvertFreePeriodFromNow) {
    const double now = NowOle();
    const GiftReply read = ReadGift(Text(kGift, "NOADS7"));
    ASSERT_TRUE(read.ok);
    // OLE times count days, so seven days are simply + 7. The starter player has no period still
    // running, which is why it counts from now.
    EXPECT_NEAR(read.adEnd, now + 7, 1e-6);
    const auto after = Stored();
    EXPECT_NEAR(runtime::OleFromDateTime(after->stateEntity.AdTime), now + 7, 1e-6);
    // Again the balance after the award, with the 100 gold already in it.
    EXPECT_EQ(read.reward.gold, StackOf(*after, SysBasicCfg::GoldId));
}

TEST_F(ItemHandlersTest, UnknownGiftCodesChangeNothing) {
    // Near misses of a real code: other letter case, one character less and one more. Codes must
    // match exactly, and an empty one is refused like any unknown code.
    for (const std::string code : {"NOPE", "welcome2027", "WELCOME202", "WELCOME20277", ""}) {
        SCOPED_TRACE(code);
        const std::vector<uint8_t> before = RecordBytes();
        const GiftReply read = ReadGift(Text(kGift, code));
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.text, "礼包码无效");
        EXPECT_EQ(RecordBytes(), before);
    }
}

// ---------------------------------------------------------------- settings

TEST_F(ItemHandlersTest, SettingsAreKeptInTheRecordUpToTheirBound) {
    // Settings go as a message, which gets no reply. A request is sent behind it only to learn
    // when the message has been handled; reading the record right after SendMsg could come too
    // early.
    const auto send = [&](const proto::IdValues& settings) {
        QvNwkPacket message(transport::NPT_MESSAGE);
        message.SetPacketID(kSetting);
        proto::WriteIdValues(message, settings);
        ASSERT_TRUE(game.SendMsg(message));
        (void)Send(kShopInfo);  // answered after the message: the service handles both in order
    };
    // The second message names only id 1. It must change that value from 0 to 1 and leave 101 and
    // 10 alone, so messages are merged into the kept settings and do not replace them.
    send({{101, 1}, {1, 0}, {10, 1}});
    send({{1, 1}});
    auto after = Stored();
    const auto& kept = after->stateEntity.getAutoSellEquip();
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.find(101)->second, 1);
    EXPECT_EQ(kept.find(1)->second, 1);
    EXPECT_EQ(kept.find(10)->second, 1);

    // 62 new ids would make 65 settings: the whole message is dropped.
    proto::IdValues many;
    // Ids 1000 to 1061 are 62 new settings; with the 3 already kept that makes 65, one over the
    // bound of 64.
    for (int32_t id = 1000; id < 1062; ++id)
        many.emplace_back(id, 1);
    const std::vector<uint8_t> before = RecordBytes();
    send(many);
    // None of the 62 may be kept, not even the 61 that would still have fitted.
    EXPECT_EQ(RecordBytes(), before);
    // One fewer gives 3 + 61 = 64, exactly the bound, which is accepted.
    many.pop_back();
    send(many);
    EXPECT_EQ(Stored()->stateEntity.getAutoSellEquip().size(), 64u);
}

// A payload that ends too early is not answered with a refusal text: the connection is closed, and
// nothing may have been bought by then.
TEST_F(ItemHandlersTest, AShortRequestDropsTheClientAndChangesNothing) {
    SetStack(SysBasicCfg::GoldId, 1000);
    const std::vector<uint8_t> before = RecordBytes();
    // Built by hand, since the Buy helper writes both the id and the count.
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(kBuy);
    request.Write(kStoneSlot);  // the count is missing
    // Sent without waiting for an answer, as none is expected; the disconnect is what the test
    // waits for.
    ASSERT_TRUE(game.Send(std::move(request)));
    EXPECT_TRUE(game.WaitForDisconnect());
    EXPECT_EQ(RecordBytes(), before);
}

}  // namespace
}  // namespace arpg::server
