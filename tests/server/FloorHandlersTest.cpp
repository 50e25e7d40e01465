// The challenge floors against the bundled server: start (100004), end (100005) and sweep
// (100006), as the client's codecs read the replies and as the store keeps the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "model/PlayerData.h"
#include "model/SysBasicCfg.h"
#include "protocol/MapRequests.h"
#include "protocol/MessageReader.h"
#include "server/GameSessionFixture.h"
#include "server/Protocol.h"
#include "support/LoopbackPeer.h"

namespace arpg::server {
namespace {

using arpg::protocol::ItemCount;
using transport::QvNwkPacket;

// The warrior's floors (group 1) and a hunter's floor. From the sample map table: floor 1
// (5101) drops 600 coin and 2 enhance stones and gives 25 gold and a refine stone on its
// first clear; floor 2 (5102) drops 700 coin and 2 enhance stones and nothing else.
constexpr int32_t kFloor1 = 5101;
constexpr int32_t kFloor2 = 5102;
constexpr int32_t kFloor3 = 5103;
// With three floors passed this is the next one to fight and the first that a sweep may not touch,
// so it serves as the edge between passed and unpassed.
constexpr int32_t kFloor4 = 5104;
// The second floor of another group. With one floor passed its number would fit as the next floor,
// so only the profession is left as the ground for refusal.
constexpr int32_t kHunterFloor2 = 5202;
constexpr int32_t kOrdinaryMap = 1001;
constexpr int32_t kEnhanceStone = 60001;
constexpr int32_t kRefineStone = 500002;
constexpr int32_t kCoin = model::SysBasicCfg::CoinId;
constexpr int32_t kGold = model::SysBasicCfg::GoldId;
constexpr int32_t kFreeTimes = model::SysBasicCfg::TiaoZhanFreeCount;

// The reward and the items are filled only when `head.ok` is true. After a refusal they keep their
// default values and say nothing about the server.
struct EndReply {
    arpg::protocol::ChallengeHead head;
    model::MapRewardNet reward;
    std::vector<ItemCount> items;
};

struct SweepReply {
    arpg::protocol::SweepHead head;
    model::MapRewardNet reward;
    arpg::protocol::SweepTail tail;
};

// Each helper sends on the fixture's one connection and reads the whole reply. The floor started
// by one call is therefore still known to the server when the next call ends it.
class FloorHandlersTest : public GameSessionTest {
protected:
    // A level-60 warrior whose skills are at level 10: its fight power is above every
    // floor's limit that these tests fight (the starting character's is below all of them).
    void MakeStrong(int32_t floorsPassed, int32_t timesLeft) {
        Edit([&](model::PlayerData& data) {
            data.MainRoleEntity.level = 60;
            for (auto& skill : data.skillEntities)
                skill->skillLevel = 10;
            // Despite its name this field holds the number of floors passed, not a map id: 0 makes
            // floor 1 the next to fight, and winning that floor turns it into 1.
            data.stateEntity.TiaoZanMapId = floorsPassed;
            data.stateEntity.TiaoZhanDayTimes = timesLeft;
        });
        // The fight value is worked out from the stored record, so a change of the formula shows
        // here and not as an unexplained refusal later in the test.
        ASSERT_GE(model::GamePlayer::getFightValue(StoredPlayer()->getPlayerData()), 3800);
    }

    // A refused start still carries packet result 0, which AskOk insists on. The refusal itself is
    // in the head's `ok`, so that is what callers must check.
    arpg::protocol::ChallengeHead Start(int32_t map) {
        QvNwkPacket reply = AskOk(Id(GameProtocol::TiaoZanStart),
                                  [&](QvNwkPacket& out) { arpg::protocol::WriteChallenge(out, {map}); });
        arpg::protocol::MessageReader in(reply);
        const arpg::protocol::ChallengeHead head = arpg::protocol::ReadChallengeHead(in);
        EXPECT_NO_THROW(in.Finish());
        return head;
    }

    // Read in the order the client's parser reads it.
    EndReply End(int32_t map) {
        // The reply must stay a named local: the reader works on this very packet and so does the
        // reward below.
        QvNwkPacket reply = AskOk(Id(GameProtocol::TiaoZanEnd),
                                  [&](QvNwkPacket& out) { arpg::protocol::WriteChallenge(out, {map}); });
        arpg::protocol::MessageReader in(reply);
        EndReply got;
        got.head = arpg::protocol::ReadChallengeHead(in);
        if (got.head.ok) {
            // The reward reads straight from the packet, between two reads made through `in`. Both
            // move the same read position, so the order head, reward, items can't be changed
            // without misreading the bytes.
            got.reward.ReadData(reply);
            got.items = arpg::protocol::ReadItemCounts(in);
        }
        // This runs for refusals too, which shows that a refused reply ends right after its head.
        EXPECT_NO_THROW(in.Finish());
        return got;
    }

    SweepReply Sweep(int32_t map, int32_t count) {
        QvNwkPacket reply = AskOk(Id(GameProtocol::TiaoZanSaoDang), [&](QvNwkPacket& out) {
            arpg::protocol::WriteSweep(out, {map, count});
        });
        arpg::protocol::MessageReader in(reply);
        SweepReply got;
        got.head = arpg::protocol::ReadSweepHead(in);
        // As with an ended floor, a refusal has neither reward nor tail, and reading on would run
        // past the payload.
        if (got.head.ok) {
            got.reward.ReadData(reply);
            got.tail = arpg::protocol::ReadSweepTail(in);
        }
        EXPECT_NO_THROW(in.Finish());
        return got;
    }
};

TEST_F(FloorHandlersTest, AWonFloorIsPassedPaidAndSpendsOneAttempt) {
    MakeStrong(0, kFreeTimes);
    // Taken after MakeStrong, so the differences checked below come from the fight alone.
    const auto before = StoredPlayer();
    const arpg::protocol::ChallengeHead started = Start(kFloor1);
    ASSERT_TRUE(started.ok);
    EXPECT_EQ(started.map, kFloor1);

    EndReply ended = End(kFloor1);
    ASSERT_TRUE(ended.head.ok);
    EXPECT_EQ(ended.head.map, kFloor1);
    // Every entry of floor 1 drops at 100 %: its win lists and its first-clear list.
    std::vector<ItemCount> shown = ended.items;
    // The order in which the server lists the items is not part of the check. Sorting by id puts
    // both lists in one order, with gold before coin.
    std::sort(shown.begin(), shown.end(),
              [](const ItemCount& a, const ItemCount& b) { return a.itemId < b.itemId; });
    EXPECT_EQ(shown,
              (std::vector<ItemCount>{{kGold, 25}, {kCoin, 600}, {kEnhanceStone, 2}, {kRefineStone, 1}}));

    const auto after = StoredPlayer();
    const model::StateEntity& state = after->getPlayerData().stateEntity;
    EXPECT_EQ(state.TiaoZanMapId, 1);
    // The start and the end together cost one attempt.
    EXPECT_EQ(state.TiaoZhanDayTimes, kFreeTimes - 1);
    EXPECT_EQ(after->getCoin(), before->getCoin() + 600);
    EXPECT_EQ(after->getGold(), before->getGold() + 25);
    EXPECT_EQ(StackOf(after->getPlayerData(), kEnhanceStone),
              StackOf(before->getPlayerData(), kEnhanceStone) + 2);

    // The client applies the record to the player it had and ends with the stored stacks.
    ended.reward.LoadClient(*before);
    // `before` has now been changed by the reward, so the coin and gold differences above had to
    // be taken first. The refine stone is checked only here.
    for (const int32_t item : {kCoin, kGold, kEnhanceStone, kRefineStone})
        EXPECT_EQ(StackOf(before->getPlayerData(), item), StackOf(after->getPlayerData(), item)) << item;

    // A floor ends once.
    const std::vector<uint8_t> bytes = RecordBytes();
    // The first end used up the start, so a repeated request must not pay the 600 coin again.
    EXPECT_FALSE(End(kFloor1).head.ok);
    EXPECT_EQ(RecordBytes(), bytes);
    // The next floor opens.
    EXPECT_TRUE(Start(kFloor2).ok);
}

TEST_F(FloorHandlersTest, StartsThatMayNotFightAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        bool strong;
        int32_t floorsPassed;
        int32_t timesLeft;
        int32_t map;
    };
    // Each row is set up to leave one ground for refusal. For example, the row without attempts
    // asks for floor 1 with no floor passed and enough fight power, so only the 0 attempts can
    // refuse it.
    const Case cases[] = {
        {"not the next floor", true, 0, kFreeTimes, kFloor2},
        {"a floor passed before", true, 2, kFreeTimes, kFloor2},
        {"another profession's floor", true, 1, kFreeTimes, kHunterFloor2},
        {"no attempts left today", true, 0, 0, kFloor1},
        {"fight power below the floor's", false, 0, kFreeTimes, kFloor1},
        {"an ordinary map", true, 0, kFreeTimes, kOrdinaryMap},
        {"no such map", true, 0, kFreeTimes, 999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.strong) {
            MakeStrong(c.floorsPassed, c.timesLeft);
        } else {
            // The same character runs through all the rows, and the rows before this one made it
            // strong. Level and skills must be lowered again here or the weak row would start its
            // floor.
            Edit([&](model::PlayerData& data) {
                data.MainRoleEntity.level = 1;
                for (auto& skill : data.skillEntities)
                    skill->skillLevel = 1;
                data.stateEntity.TiaoZanMapId = c.floorsPassed;
                data.stateEntity.TiaoZhanDayTimes = c.timesLeft;
            });
        }
        // Read after the row's own set-up, which does change the record.
        const std::vector<uint8_t> bytes = RecordBytes();
        EXPECT_FALSE(Start(c.map).ok);
        // Nothing was started, so nothing ends.
        EXPECT_FALSE(End(c.map).head.ok);
        EXPECT_EQ(RecordBytes(), bytes);
    }
}

TEST_F(FloorHandlersTest, AnEndOfAnotherFloorThanTheStartedOneIsRefused) {
    MakeStrong(0, kFreeTimes);
    const std::vector<uint8_t> bytes = RecordBytes();
    EXPECT_FALSE(End(kFloor1).head.ok);  // no start at all
    ASSERT_TRUE(Start(kFloor1).ok);
    EXPECT_FALSE(End(kFloor2).head.ok);
    // An accepted start lies between the two readings, so this also shows that starting writes
    // nothing to the record. The attempt is spent when the floor ends.
    EXPECT_EQ(RecordBytes(), bytes);
    EXPECT_TRUE(End(kFloor1).head.ok);  // the started floor still ends
}

TEST_F(FloorHandlersTest, ASweepPaysEachTimeAndReturnsTheAttemptsLeft) {
    // Three floors passed means that floors 1 to 3 may be swept and floor 4 may not.
    MakeStrong(3, kFreeTimes);
    const auto before = StoredPlayer();
    SweepReply swept = Sweep(kFloor2, 2);
    ASSERT_TRUE(swept.head.ok);
    EXPECT_EQ(swept.tail.timesLeft, kFreeTimes - 2);
    std::vector<ItemCount> shown = swept.tail.items;
    std::sort(shown.begin(), shown.end(),
              [](const ItemCount& a, const ItemCount& b) { return a.itemId < b.itemId; });
    // Two sweeps of floor 2 give 2 × 700 = 1400 coin and 2 × 2 = 4 enhance stones, summed into one
    // entry for each item.
    EXPECT_EQ(shown, (std::vector<ItemCount>{{kCoin, 1400}, {kEnhanceStone, 4}}));

    const auto after = StoredPlayer();
    EXPECT_EQ(after->getPlayerData().stateEntity.TiaoZhanDayTimes, kFreeTimes - 2);
    EXPECT_EQ(after->getPlayerData().stateEntity.TiaoZanMapId, 3);  // a sweep passes nothing new
    EXPECT_EQ(after->getCoin(), before->getCoin() + 1400);
    // This changes `before` into the client's player after the reward, so it has to follow the
    // coin check.
    swept.reward.LoadClient(*before);
    for (const int32_t item : {kCoin, kEnhanceStone})
        EXPECT_EQ(StackOf(before->getPlayerData(), item), StackOf(after->getPlayerData(), item)) << item;

    // The last attempts may all go at once; then none is left.
    ASSERT_TRUE(Sweep(kFloor3, kFreeTimes - 2).head.ok);
    EXPECT_EQ(Stored()->stateEntity.TiaoZhanDayTimes, 0);
    // Floor 1 could be swept otherwise, so the refusal comes from the attempts alone.
    EXPECT_FALSE(Sweep(kFloor1, 1).head.ok);
}

TEST_F(FloorHandlersTest, SweepsOutOfBoundsAreRefusedAndChangeNothing) {
    MakeStrong(3, kFreeTimes);
    struct Case {
        const char* name;
        int32_t map;
        int32_t count;
    };
    // Apart from its named fault each row would be acceptable. The hunter's floor is the second of
    // its group, within the three passed, and the largest count is the top of int32_t, where count
    // × 600 coin no longer fits 32 bits.
    const Case cases[] = {
        {"more sweeps than attempts left", kFloor1, kFreeTimes + 1},
        {"no sweep", kFloor1, 0},
        {"a negative count", kFloor1, -3},
        {"the largest count", kFloor1, 2147483647},
        {"a floor not passed yet", kFloor4, 1},
        {"another profession's floor", kHunterFloor2, 1},
        {"an ordinary map", kOrdinaryMap, 1},
        {"no such map", 999999, 1},
    };
    // One reading serves all the rows, because none of them may change the record.
    const std::vector<uint8_t> bytes = RecordBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Sweep(c.map, c.count).head.ok);
        EXPECT_EQ(RecordBytes(), bytes);
    }
}

TEST_F(FloorHandlersTest, ANewServerDayGivesTheFreeAttemptsAgain) {
    MakeStrong(3, 0);
    // Shows that no attempt is left before the clock moves, so the later success is due to the new
    // day.
    EXPECT_FALSE(Sweep(kFloor1, 1).head.ok);
    // A full day of seconds crosses midnight whatever the time at which the server's clock began.
    loopback.AdvanceClock(86400);  // the server's clock runs at the real pace here
    const SweepReply swept = Sweep(kFloor1, kFreeTimes);
    ASSERT_TRUE(swept.head.ok);
    // Sweeping kFreeTimes times leaves exactly 0, so the new day gave that number and no more.
    EXPECT_EQ(swept.tail.timesLeft, 0);
    EXPECT_EQ(Stored()->stateEntity.TiaoZhanDayBuyTimes, 0);
}

TEST_F(FloorHandlersTest, MalformedRequestsDropTheirClientAndChangeNothing) {
    MakeStrong(3, kFreeTimes);
    const std::vector<uint8_t> bytes = RecordBytes();
    struct Case {
        const char* name;
        uint32_t id;
        std::function<void(QvNwkPacket&)> fill;
    };
    // The sweep lacks its second integer, the start has four bytes too many and the end has no
    // payload. Floor 4 is the next floor here, so the start is wrong only in its length.
    const Case cases[] = {
        {"a sweep without its count", Id(GameProtocol::TiaoZanSaoDang),
         [](QvNwkPacket& p) { p.Write(int32_t{kFloor1}); }},
        {"a start with bytes left over", Id(GameProtocol::TiaoZanStart),
         [](QvNwkPacket& p) {
             arpg::protocol::WriteChallenge(p, {kFloor4});
             p.Write(int32_t{0});
         }},
        {"an end without its map", Id(GameProtocol::TiaoZanEnd), [](QvNwkPacket&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own connection since the server closes it. The fixture's connection
        // is left out of it.
        support::LoopbackPeer bad;
        // Without a proven token the request would be refused before its payload mattered.
        ASSERT_TRUE(OpenSession(bad));
        QvNwkPacket packet(transport::NPT_REQUEST);
        packet.SetPacketID(c.id);
        c.fill(packet);
        // Sent without waiting for an acknowledgement, because the expected answer is the closed
        // connection.
        ASSERT_TRUE(bad.Send(std::move(packet)));
        EXPECT_TRUE(bad.WaitForDisconnect());
    }
    EXPECT_EQ(RecordBytes(), bytes);
}

}  // namespace
}  // namespace arpg::server
