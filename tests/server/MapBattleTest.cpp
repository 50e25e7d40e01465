// The battle on a map against the bundled server: entering a map (100001), spawn reports
// (100002) and kill reports (100040) with what a kill pays, as the client reads the
// replies and as the store keeps the player.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "gamedata/mapDBModel.h"
#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "model/PlayerData.h"
#include "model/SysBasicCfg.h"
#include "protocol/MapRequests.h"
#include "protocol/MessageReader.h"
#include "server/GameSessionFixture.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/StarterPlayer.h"
#include "support/LoopbackPeer.h"

namespace arpg::server {
namespace {

using transport::QvNwkPacket;

constexpr int32_t kFirstMap = 1001;   // depends on no map
constexpr int32_t kSecondMap = 1002;  // depends on the first
constexpr int32_t kEliteMap = 5101;   // a level limit and no map before it
constexpr int32_t kMonsterMap = 1;    // the battle type of a monster map
// Dividing by 1000.0 turns milliseconds into the seconds that AdvanceClock takes, and keeps the
// fraction that an integer division would drop.
constexpr double kBetweenKills = model::SysBasicCfg::MonsterFlushTime / 1000.0;
// The report and its answer travel under this one id, both as messages, so Kill counts and picks
// out answers by it.
constexpr uint32_t kKillId = Id(GameProtocol::KillMonsterMsg);
// Kills a boss of a passed map needs since the boss before it (a restarted battle's count).
constexpr int32_t kBossComebackKills = 5;

// A missing row throws with the map's id, which fails the running test with a readable reason
// instead of dereferencing null.
const gamedata::mapEntity& MapRow(int32_t id) {
    const gamedata::mapEntity* row = gamedata::mapDBModel::Instance().Get(id);
    if (!row) throw std::runtime_error("the map table has no map " + std::to_string(id));
    return *row;
}

// An empty monster list throws from at(0), so a map without monsters fails the test here.
int32_t FirstMonster(int32_t map) {
    return MapRow(map).getMonsterIdList().at(0);
}

// Monster kills of the first map that may come at once: its field and the spawn due.
int32_t FieldKills() {
    // With five entries in the list, for example, this gives 6: five on the field and one spawn
    // due.
    return static_cast<int32_t>(MapRow(kFirstMap).getMonsterIdList().size()) + 1;
}

// A kill answer as the client's parser reads it.
struct KillAnswer {
    // The defaults stand for a refusal: an answer that never came and one that says no both leave
    // ok false, the reward empty and passMapId 0.
    bool ok = false;
    model::MapRewardNet reward;
    int32_t passMapId = 0;
};

// Drives one game session through the three steps of a battle. Enter is a request with its own
// reply, Spawn is a message for which no answer is awaited, and Kill is a message answered by
// another message. A spawn that the server does not count therefore shows only in the Kill after
// it.
class MapBattleTest : public GameSessionTest {
protected:
    // The packet result is expected to be Ok even when the map is refused; the refusal is the ok
    // field of the returned reply, which the caller has to check. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    arpg::protocol::EnterMapReply Enter(int32_t map, int32_t difficulty = 0) {
        QvNwkPacket request(transport::NPT_REQUEST);
        request.SetPacketID(Id(GameProtocol::EnterMap));
        arpg::protocol::WriteEnterMap(request, {map, difficulty});
        QvNwkPacket reply = Ask(std::move(request));
        EXPECT_EQ(reply.GetPacketResult(), protocol::kResultOk);
        arpg::protocol::MessageReader in(reply);
        const arpg::protocol::EnterMapReply read = arpg::protocol::ReadEnterMapReply(in);
        EXPECT_NO_THROW(in.Finish());
        return read;
    }

    // A failed ASSERT here leaves only this helper; the test that called it runs on.
    void Spawn(int32_t map, int32_t monster, bool boss = false) {
        QvNwkPacket message(transport::NPT_MESSAGE);
        message.SetPacketID(Id(GameProtocol::SpawnMonster));
        arpg::protocol::WriteSpawnMonster(message, {map, monster, boss});
        ASSERT_TRUE(game.SendMsg(message));
    }

    // Sends one kill report and waits for its answer. Battle types other than a monster map's are
    // passed only to see them refused.
    KillAnswer Kill(int32_t map, int32_t monster, int32_t battleType = kMonsterMap) {
        QvNwkPacket message(transport::NPT_MESSAGE);
        message.SetPacketID(kKillId);
        arpg::protocol::WriteKillMonster(message, {map, monster, battleType});
        EXPECT_TRUE(game.SendMsg(message));
        KillAnswer answer;
        // Counted before the wait because the wait is for the running total: the third Kill of a
        // test waits until three answers have come. A kill report sent on this channel without
        // going through here would put the total out of step.
        ++kills;
        if (game.WaitForCount(kKillId, kills) < kills) {
            ADD_FAILURE() << "no kill answer";
            return answer;
        }
        QvNwkPacket* latest = nullptr;
        // Received also holds the answers to earlier kills, so the last packet with the id is the
        // one wanted. Taking the event by reference makes the pointer refer to the stored packet
        // and not to a loop copy.
        for (transport::NetworkEvent& event : game.Received()) {
            if (event.Packet.GetPacketID() == kKillId) latest = &event.Packet;
        }
        QvNwkPacket& got = *latest;
        EXPECT_EQ(got.GetPacketType(), transport::NPT_MESSAGE);
        arpg::protocol::MessageReader in(got);
        answer.ok = in.ReadBoolean();
        // A refusal is the flag alone. After a yes come the reward and then the passed map; both
        // readers work on the same packet and move its one read position, so these reads must keep
        // this order.
        if (answer.ok) {
            answer.reward.ReadData(got);
            answer.passMapId = in.ReadInt32();
        }
        EXPECT_NO_THROW(in.Finish());
        return answer;
    }

    // Starts at 0 in each test, since gtest builds a new fixture object for every TEST_F.
    size_t kills = 0;
};

TEST_F(MapBattleTest, EnteringAMapFollowsItsLimits) {
    // A starting character's fight power is far below the second map's limit; at the elite
    // map's level limit (and one level under it) it is above that map's.
    const int32_t eliteLevel = MapRow(kEliteMap).limitLevel;
    struct Case {
        const char* name;
        int32_t level;
        int32_t passMapId;
        int32_t map;
        int32_t difficulty;
        bool accepted;
    };
    // Each refused row fails one limit while the others are met. The second map is tried at the
    // elite level without the first map passed, and then at the starter level with it passed, so
    // that the pass and the fight power are tested apart.
    const Case cases[] = {
        {"the first map", kStarterLevel, 0, kFirstMap, 0, true},
        {"the first map, hard", kStarterLevel, 0, kFirstMap, 1, true},
        {"no such map", kStarterLevel, 0, 999999, 0, false},
        {"no such difficulty", kStarterLevel, 0, kFirstMap, 7, false},
        {"the map before it not passed", eliteLevel, 0, kSecondMap, 0, false},
        {"the map before it passed", eliteLevel, kFirstMap, kSecondMap, 0, true},
        {"below the fight power limit", kStarterLevel, kFirstMap, kSecondMap, 0, false},
        {"below the level limit", eliteLevel - 1, 0, kEliteMap, 0, false},
        {"at the level limit", eliteLevel, 0, kEliteMap, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the whole starting state again for each case, so an entry accepted earlier cannot
        // open a later map or be mistaken for this case's result.
        Edit([&](model::PlayerData& data) {
            data.MainRoleEntity.level = c.level;
            data.stateEntity.PassMapId = c.passMapId;
            data.stateEntity.curBattleMap = kFirstMap;
            data.stateEntity.curBattleMapNadu = 0;
        });
        const arpg::protocol::EnterMapReply reply = Enter(c.map, c.difficulty);
        EXPECT_EQ(reply.ok, c.accepted);
        const auto after = Stored();
        // A refusal must leave the state as edited above. For difficulty 7 on the first map the
        // map id is 1001 either way, so only the difficulty, still 0, shows that nothing was
        // stored.
        EXPECT_EQ(after->stateEntity.curBattleMap, c.accepted ? c.map : kFirstMap);
        EXPECT_EQ(after->stateEntity.curBattleMapNadu, c.accepted ? c.difficulty : 0);
        if (c.accepted) {
            EXPECT_EQ(reply.map, c.map);
            EXPECT_EQ(reply.difficulty, c.difficulty);
        }
    }
}

TEST_F(MapBattleTest, KillOfASpawnedMonsterPaysAndIsKept) {
    const gamedata::mapEntity& map = MapRow(kFirstMap);
    ASSERT_TRUE(Enter(kFirstMap).ok);
    // Taken after the entry and before the kill, so the differences below come from the kill
    // alone.
    const auto before = StoredPlayer();
    Spawn(kFirstMap, FirstMonster(kFirstMap));
    const KillAnswer answer = Kill(kFirstMap, FirstMonster(kFirstMap));
    ASSERT_TRUE(answer.ok);
    // The table's drops are lower bounds here: a kill may pay more, and the exact sum is checked
    // against the store below.
    EXPECT_GE(answer.reward.addCoin, map.coinDrop);
    EXPECT_GE(answer.reward.addExp, map.expDrop);
    EXPECT_EQ(answer.passMapId, 0);  // no boss yet

    // The reply's balances are what the store now holds.
    const auto after = StoredPlayer();
    EXPECT_EQ(answer.reward.coin, after->getCoin());
    EXPECT_EQ(after->getCoin(), before->getCoin() + answer.reward.addCoin);
    EXPECT_EQ(answer.reward.gold, after->getGold());
    // Either one is enough, because a kill that raises the level may leave a smaller experience
    // figure than before.
    EXPECT_TRUE(after->getLevel() > before->getLevel() || after->getExp() > before->getExp());
    for (const auto& item : answer.reward.Items) {
        SCOPED_TRACE(item->itemId);
        bool held = false;
        // The reply's itemCount is the size of the whole stack after the kill, not the gain: 3
        // held and 2 dropped must read 5.
        for (const auto& stack : after->getPlayerData().itemEntities)
            held = held || (stack->itemId == item->itemId && stack->itemCount == item->itemCount);
        EXPECT_TRUE(held);
    }
    EXPECT_EQ(after->getPlayerData().equipEntities.size(),
              before->getPlayerData().equipEntities.size() + answer.reward.EquipEntitys.size());
}

TEST_F(MapBattleTest, KillsThatDoNotCountAreRefusedAndChangeNothing) {
    const int32_t monster = FirstMonster(kFirstMap);
    const int32_t boss = MapRow(kFirstMap).bossId;
    struct Case {
        const char* name;
        // An ASSERT that fails inside one of these functions ends only that function, and the case
        // still goes on to its last kill.
        std::function<void()> before;  // after entering the first map
        int32_t map;
        int32_t monster;
        int32_t battleType;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {"a second kill of one spawn",
         [&] {
             Spawn(kFirstMap, monster);
             ASSERT_TRUE(Kill(kFirstMap, monster).ok);
             // A full interval passes, so the pace allows another kill and the refusal comes from
             // the spawn being used up.
             loopback.AdvanceClock(kBetweenKills);
         },
         kFirstMap, monster, kMonsterMap},
        {"no spawn reported", nothing, kFirstMap, monster, kMonsterMap},
        {"more kills at once than the field holds",
         [&] {
             // The <= reports one spawn more than the kills below use. The last kill thus has a
             // spawn to its name and is refused for its pace.
             for (int32_t i = 0; i <= FieldKills(); ++i)
                 Spawn(kFirstMap, monster);
             for (int32_t i = 0; i < FieldKills(); ++i)
                 ASSERT_TRUE(Kill(kFirstMap, monster).ok) << "kill " << i;
             // Half an interval is too short for one more kill to be allowed.
             loopback.AdvanceClock(kBetweenKills / 2);
         },
         kFirstMap, monster, kMonsterMap},
        {"the boss of a passed map before its count",
         [&] {
             Edit([](model::PlayerData& data) { data.stateEntity.PassMapId = kFirstMap; });
             // Entering again after the edit starts the counts afresh, with the map now passed.
             ASSERT_TRUE(Enter(kFirstMap).ok);
             // Four kills, one short of the five needed. The boss is then properly reported, which
             // leaves the count as the reason for the refusal.
             for (int32_t i = 0; i < kBossComebackKills - 1; ++i) {
                 Spawn(kFirstMap, monster);
                 ASSERT_TRUE(Kill(kFirstMap, monster).ok) << "kill " << i;
             }
             Spawn(kFirstMap, boss, true);
         },
         kFirstMap, boss, kMonsterMap},
        {"a boss spawn reported as a monster", [&] { Spawn(kFirstMap, boss, false); }, kFirstMap, boss,
         kMonsterMap},
        {"another map than the entered one", [&] { Spawn(kFirstMap, monster); }, kSecondMap, monster,
         kMonsterMap},
        {"not a monster-map battle", [&] { Spawn(kFirstMap, monster); }, kFirstMap, monster, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loopback.AdvanceClock(kBetweenKills);
        ASSERT_TRUE(Enter(kFirstMap).ok);  // a fresh count of spawns and kills
        c.before();
        // Read after the preparation, whose own kills may pay; only the last kill must leave the
        // record byte for byte the same.
        const std::vector<uint8_t> stored = RecordBytes();
        EXPECT_FALSE(Kill(c.map, c.monster, c.battleType).ok);
        EXPECT_EQ(RecordBytes(), stored);
    }
}

TEST_F(MapBattleTest, KillsCountAtTheSpawnPaceAfterAFieldAtOnce) {
    const int32_t monster = FirstMonster(kFirstMap);
    ASSERT_TRUE(Enter(kFirstMap).ok);
    // Three spare spawns cover the three timed kills below, so only the pace can refuse one.
    for (int32_t i = 0; i < FieldKills() + 3; ++i)
        Spawn(kFirstMap, monster);
    // Every monster the field holds falls in one swing.
    for (int32_t i = 0; i < FieldKills(); ++i)
        ASSERT_TRUE(Kill(kFirstMap, monster).ok) << "kill " << i;
    // Then one a spawn interval, also when the network delays one a little.
    loopback.AdvanceClock(kBetweenKills);
    EXPECT_TRUE(Kill(kFirstMap, monster).ok);
    loopback.AdvanceClock(kBetweenKills * 1.25);
    EXPECT_TRUE(Kill(kFirstMap, monster).ok);
    // Counted from the first swing, the three kills fall at 1, 2.25 and 3 intervals. The last
    // comes only 0.75 after the one before it and still counts, so the pace is kept over the total
    // time and not from kill to kill.
    loopback.AdvanceClock(kBetweenKills * 0.75);
    EXPECT_TRUE(Kill(kFirstMap, monster).ok);
}

TEST_F(MapBattleTest, TheFirstBossOfAMapNotPassedComesAtOnceAndPassesIt) {
    const gamedata::mapEntity& map = MapRow(kFirstMap);
    ASSERT_TRUE(Enter(kFirstMap).ok);
    Spawn(kFirstMap, map.bossId, true);
    const KillAnswer boss = Kill(kFirstMap, map.bossId);
    ASSERT_TRUE(boss.ok);
    // The answer to the boss kill names the map just passed, where an ordinary kill before it
    // answers 0.
    EXPECT_EQ(boss.passMapId, kFirstMap);
    EXPECT_EQ(Stored()->stateEntity.PassMapId, kFirstMap);
    // Passed now: the next boss waits for its count from the boss placed before it.
    loopback.AdvanceClock(kBetweenKills);
    Spawn(kFirstMap, map.bossId, true);
    EXPECT_FALSE(Kill(kFirstMap, map.bossId).ok);
    const int32_t monster = FirstMonster(kFirstMap);
    // Exactly five kills bring the boss back, while four are refused in the test above; together
    // they fix the limit. The clock moves after each kill so that the pace never stands in the
    // way.
    for (int32_t i = 0; i < kBossComebackKills; ++i) {
        Spawn(kFirstMap, monster);
        ASSERT_TRUE(Kill(kFirstMap, monster).ok) << "kill " << i;
        loopback.AdvanceClock(kBetweenKills);
    }
    Spawn(kFirstMap, map.bossId, true);
    EXPECT_TRUE(Kill(kFirstMap, map.bossId).ok);
}

TEST_F(MapBattleTest, MalformedMapPacketsDropTheClient) {
    struct Case {
        const char* name;
        transport::QvNwkPacketType kind;
        uint32_t id;
        // Writes only the body; the loop below sets the packet's kind and id first.
        std::function<void(QvNwkPacket&)> fill;
    };
    const Case cases[] = {
        {"enter map without its difficulty", transport::NPT_REQUEST, Id(GameProtocol::EnterMap),
         [](QvNwkPacket& p) { p.Write(kFirstMap); }},
        {"a spawn without its boss flag", transport::NPT_MESSAGE, Id(GameProtocol::SpawnMonster),
         [](QvNwkPacket& p) {
             p.Write(kFirstMap);
             p.Write(int32_t{1});
         }},
        {"a kill with bytes left over", transport::NPT_MESSAGE, kKillId,
         [](QvNwkPacket& p) {
             // A complete, well-formed report, so that the four bytes added after it are all that
             // is wrong with the packet.
             arpg::protocol::WriteKillMonster(p, {kFirstMap, 1, kMonsterMap});
             p.Write(int32_t{0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new peer for each case, because the server is expected to close the connection and the
        // next case needs an open one.
        support::LoopbackPeer bad;
        ASSERT_TRUE(OpenSession(bad));
        QvNwkPacket packet(c.kind);
        packet.SetPacketID(c.id);
        c.fill(packet);
        // Requests and messages go out through different calls. Only the chosen branch runs, so
        // the packet is moved from only when it is a request.
        ASSERT_TRUE(c.kind == transport::NPT_REQUEST ? bad.Send(std::move(packet)) : bad.SendMsg(packet));
        EXPECT_TRUE(bad.WaitForDisconnect());
    }
}

}  // namespace
}  // namespace arpg::server
