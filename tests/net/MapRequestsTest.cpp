/*
 * Checks the map, kill and challenge messages in both directions: the bytes the senders put on the
 * game channel, and what the replies do to the player, the battle and the screens. Replies are
 * laid out by hand with Bytes or built by a writer inside Payload, then handed to Deliver as if
 * they had arrived. A leading byte tells accepted from refused. A refused or malformed reply has
 * to leave the state as it was, which the tests check by comparing snapshots or by cutting
 * payloads short.
 */
#include "net/MapRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameReplyFixture.h"
#include "battle/GameManage2d.h"
#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "model/PlayerBattleModule.h"
#include "net/NetworkDispatcher.h"
#include "protocol/MapRequests.h"
#include "screens/UIMain.h"
#include "screens/UIPVE.h"
#include "screens/UIRewardPanel.h"

namespace arpg::net {
namespace {

using nettest::Bytes;
using nettest::Payload;
using nettest::SentCase;
using transport::QvBuffer;
using BattleKind = model::BattleType::battleType;

// A change record: the new coin balance, an experience gain, one stack's new total and
// one new piece.
model::MapRewardNet SampleReward(int64_t coin, int64_t addExp) {
    model::MapRewardNet reward;
    reward.coin = coin;
    reward.exp = 99;  // the record's total: the client adds the gain instead
    reward.gold = 7;
    // A gain that stands beside the new balance in coin. Code that added it to the balance would
    // miss the 900 the kill test expects.
    reward.addCoin = 400;
    reward.addExp = addExp;
    auto piece = std::make_unique<model::EquipEntity>();
    piece->Id = 30000077;
    piece->equipId = 10102;
    reward.EquipEntitys.push_back(std::move(piece));
    // The 9 is a new total, not a gain, so applying the record twice still leaves 9 in the stack.
    reward.Items.push_back(std::make_unique<model::ItemEntity>(60001, 9));
    return reward;
}

class MapReplies : public nettest::GameReplyWorld {};

TEST_F(MapReplies, SendersWriteTheirLayoutsOnTheGameChannel) {
    // A case holds its name, the call, the expected message id and the expected payload. Integers
    // go out little-endian in four bytes: 1003 is 0x03EB and becomes EB 03 00 00, 5103 is 0x13EF
    // and becomes EF 13 00 00. The boss flag of the spawn request takes a single byte.
    const SentCase cases[] = {
        {"enter map 1003, difficulty 2",
         [this] {
             hub->EnterMap(1003, 2);
             return true;
         },
         100001,
         {0xEB, 0x03, 0, 0, 0x02, 0, 0, 0}},
        {"spawn of boss 2101 on map 1003",
         [] { return MapRequests::SubmitSpawnMonster(1003, 2101, true); },
         100002,
         {0xEB, 0x03, 0, 0, 0x35, 0x08, 0, 0, 0x01}},
        {"kill of monster 2001 in battle type 1",
         [] { return MapRequests::SubmitKillMonster(1003, 2001, 1); },
         100040,
         {0xEB, 0x03, 0, 0, 0xD1, 0x07, 0, 0, 0x01, 0, 0, 0}},
        {"challenge start 5103",
         [] { return MapRequests::SubmitTiaoZanStart(5103); },
         100004,
         {0xEF, 0x13, 0, 0}},
        {"challenge end 5103",
         [] { return MapRequests::SubmitTiaoZanEnd(5103); },
         100005,
         {0xEF, 0x13, 0, 0}},
        {"sweep 5103 three times",
         [] { return MapRequests::SubmitTiaoZanSaoDang(5103, 3); },
         100006,
         {0xEF, 0x13, 0, 0, 0x03, 0, 0, 0}},
    };
    ExpectSent(cases);
}

TEST_F(MapReplies, SendersWithoutAGameConnectionSendNothing) {
    // The return value is how a caller learns that the request did not go out.
    EXPECT_FALSE(MapRequests::SubmitKillMonster(1003, 2001, 1));
    EXPECT_FALSE(MapRequests::SubmitSpawnMonster(1003, 2001, false));
    EXPECT_FALSE(MapRequests::SubmitTiaoZanSaoDang(5103, 1));
}

TEST_F(MapReplies, EnterMapSetsTheBattleAndThePlayerStateAndRestartsTheBattle) {
    // Starting from an arena battle makes the IsPve check below meaningful: it can hold only if
    // the reply changed the type.
    battle->SetBattleType(BattleKind::BATTLE_PVP_ARENA);
    // ok, map 1004, difficulty 1
    Deliver(transport::NPT_ACK, 100001, Bytes().U8(1).I32(1004).I32(1).Get());
    EXPECT_EQ(battle->MapId, 1004);
    EXPECT_EQ(battle->NanDu, 1);
    EXPECT_TRUE(battle->IsPve());
    // Exactly one restart; a second would mean that the reply was handled twice or that two
    // handlers both start the battle.
    EXPECT_EQ(battle->InitGameCount(), 1);
    const model::StateEntity& state = Player().getPlayerData().getStateEntity();
    EXPECT_EQ(state.curBattleMap, 1004);
    EXPECT_EQ(state.curBattleMapNadu, 1);
    EXPECT_EQ(maps->mapSelectId, 1004);
    EXPECT_EQ(hubScreen->MapTimerStarts(), 1);
}

// The hub's offline rate is the estimate of the map the reply entered, whichever way the
// player moves from the map it stood on.
TEST_F(MapReplies, EnterMapGivesTheHubTheEstimateOfTheEnteredMap) {
    struct Case {
        const char* name;
        int32_t before, entered;
    };
    const Case cases[] = {
        {"on to a later map", 1001, 1004},
        {"back to the first map", 1004, 1001},
    };
    model::StateEntity& state = Data().getStateEntity();
    // Besides returning the estimate, this moves the player's state to the given map, so the order
    // of the calls below matters.
    const auto estimateOn = [&](int32_t map) {
        state.setCurBattleMap(map);
        model::OfflineBattleOptions options;
        options.battleMapId = map;
        return model::PlayerBattleModule::calcOfflineBattle(Player(), options);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t expected = estimateOn(c.entered);
        // A positive estimate cannot be mistaken for the -1 planted on the hub before the reply.
        ASSERT_GT(expected, 0);
        // This call also leaves the player's state on the map it comes from, as the scenario
        // needs. Made before the call for the entered map, it would let the reply start from the
        // destination and hide a handler that estimates too early.
        ASSERT_NE(estimateOn(c.before), expected) << "the maps must tell apart";
        battle->MapId = c.before;
        hubScreen->SetOffLine(-1);
        Deliver(transport::NPT_ACK, 100001, Bytes().U8(1).I32(c.entered).I32(0).Get());
        EXPECT_EQ(hubScreen->OfflineExp(), expected);
    }
}

TEST_F(MapReplies, RefusedRepliesShowTheirToastAndChangeNothingElse) {
    struct Case {
        uint32_t id;
        const char* toast;
    };
    const Case cases[] = {
        {100001, MapRequests::kEnterMapFailedText},
        {100004, MapRequests::kChallengeRefusedText},
        {100005, MapRequests::kChallengeEndFailedText},
        {100006, MapRequests::kSweepFailedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ClearToast();
        // The toast is emptied before both snapshots, so the refusal text cannot count as a
        // change. The payload is the single byte 0: a refusal needs no further fields.
        const std::string before = Snapshot();
        Deliver(transport::NPT_ACK, c.id, Bytes().U8(0).Get());
        EXPECT_EQ(ToastText(), c.toast);
        ClearToast();
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(MapReplies, KillReplyOverwritesCoinAddsExperienceAndAppliesTheRecord) {
    Data().MainRoleEntity.level = 3;
    // The player may already own equipment, so the check is for one more piece than before, not
    // for a fixed number.
    const size_t pieces = Data().getEquipEntities().size();
    const auto payload = Payload([](QvBuffer& out) {
        out.Write(true);
        // Level 3 needs 1271 to rise: a gain of 1300 makes level 4 with 29 left over.
        SampleReward(900, 1300).WriteDate(out, 0);
        out.Write(int32_t{1002});
    });
    Deliver(transport::NPT_MESSAGE, 100040, payload);
    model::GamePlayer& gp = Player();
    // The balance is the record's 900, with its addCoin of 400 left out.
    EXPECT_EQ(gp.getCoin(), 900);
    EXPECT_EQ(gp.getLevel(), 4);
    // 1300 - 1271 = 29. The record's own exp of 99 must not appear here.
    EXPECT_EQ(gp.getExp(), 29);
    EXPECT_EQ(gp.getPlayerData().getItemByItemId(60001)->itemCount, 9);
    ASSERT_EQ(gp.getPlayerData().getEquipEntities().size(), pieces + 1);
    EXPECT_EQ(gp.getPlayerData().getEquipEntities().back()->equipId, 10102);
    // The number written after the record, 1002, becomes the furthest passed map.
    EXPECT_EQ(gp.getPlayerData().getStateEntity().PassMapId, 1002);
    // The hub gets the gain of this kill, 1300, and not the 29 left after the level rise.
    EXPECT_EQ(hubScreen->OnlineExp(), 1300);
}

TEST_F(MapReplies, KillReplyNotOkChangesNothing) {
    const std::string before = Snapshot();
    Deliver(transport::NPT_MESSAGE, 100040, Bytes().U8(0).Get());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(MapReplies, ChallengeStartTurnsTheBattleToTheEliteBossAndClosesTheMapPanel) {
    // The panel is opened first so that finding it closed afterwards proves the reply closed it.
    maps->OpenPanel();
    Deliver(transport::NPT_ACK, 100004, Bytes().U8(1).I32(5103).Get());
    EXPECT_EQ(battle->MapId, 5103);
    EXPECT_EQ(battle->GetBattleType(), BattleKind::BATTLE_PVE_ELITE_BOSS);
    EXPECT_EQ(battle->MonsterCacheClears(), 1);
    EXPECT_EQ(battle->InitGameCount(), 1);
    EXPECT_FALSE(maps->IsOpen());
}

TEST_F(MapReplies, ChallengeEndStoresTheFloorAndShowsTheRewards) {
    struct Case {
        const char* name;
        int32_t map;
        int32_t floor;  // TiaoZanMapId afterwards
    };
    const Case cases[] = {
        {"floor 3 of the swordsman's trial", 5103, 3},
        {"a map the table lacks keeps the floor", 777, 0},
    };
    const int64_t coin = Player().getCoin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset in every round: the first case leaves 3 behind, and the second expects the value
        // from before its reply, which is 0.
        Player().getPlayerData().getStateEntity().TiaoZanMapId = 0;
        const auto payload = Payload([&](QvBuffer& out) {
            protocol::WriteChallengeHead(out, {true, c.map});
            SampleReward(800, 0).WriteDate(out, 0);
            protocol::WriteItemCounts(out, {{1002, 300}, {60001, 2}});
        });
        Deliver(transport::NPT_ACK, 100005, payload);
        EXPECT_EQ(Player().getPlayerData().getStateEntity().TiaoZanMapId, c.floor);
        // The total comes from the record alone. The pair 60001 with 2 after it is for display;
        // adding it would give 11.
        EXPECT_EQ(Player().getPlayerData().getItemByItemId(60001)->itemCount, 9);
        EXPECT_EQ(Player().getCoin(), coin);  // the record's coin is not applied here
        EXPECT_EQ(rewards->Title(), MapRequests::kChallengeRewardTitle);
        EXPECT_EQ(rewards->ShownRewards(), (screens::UIRewardPanel::Rewards{{1002, 300}, {60001, 2}}));
    }
    // One refresh per reply, and the map that the table lacks gets one too.
    EXPECT_EQ(maps->ChallengeFlushes(), 2);
}

TEST_F(MapReplies, SweepReadsItsPairsThenTheTimesLeft) {
    // ok, unused 0, the record, two pairs (one item twice), 4 times left; laid by hand
    // around the record.
    const auto recordBytes = Payload([](QvBuffer& out) { SampleReward(500, 0).WriteDate(out, 0); });
    std::vector<uint8_t> payload = Bytes().U8(1).I32(0).Get();
    payload.insert(payload.end(), recordBytes.begin(), recordBytes.end());
    // Reads as 2 pairs, item 60001 with 1, item 60001 with 2, then 4 times left. A wrong pair
    // count would shift the last number.
    const auto tail = Bytes().I32(2).I32(60001).I32(1).I32(60001).I32(2).I32(4).Get();
    payload.insert(payload.end(), tail.begin(), tail.end());
    Deliver(transport::NPT_ACK, 100006, payload);
    EXPECT_EQ(Player().getPlayerData().getStateEntity().TiaoZhanDayTimes, 4);
    EXPECT_EQ(rewards->Title(), MapRequests::kSweepRewardTitle);
    // A repeated item shows once with its counts added.
    EXPECT_EQ(rewards->ShownRewards(), (screens::UIRewardPanel::Rewards{{60001, 3}}));
    EXPECT_EQ(maps->ChallengeFlushes(), 1);
}

// Every accepted reply, cut short anywhere or with a byte too many, is dropped whole.
TEST_F(MapReplies, ShortOrOverlongRepliesChangeNothing) {
    struct Case {
        const char* name;
        uint32_t id;
        // The kill reply arrives as a message and the others as acknowledgements, so the packet
        // type has to travel with the case.
        transport::QvNwkPacketType kind;
        std::vector<uint8_t> payload;
    };
    const Case cases[] = {
        {"enter map", 100001, transport::NPT_ACK, Bytes().U8(1).I32(1004).I32(1).Get()},
        {"kill", 100040, transport::NPT_MESSAGE, Payload([](QvBuffer& out) {
             out.Write(true);
             SampleReward(900, 1300).WriteDate(out, 0);
             // This number follows the record, so a cut inside it comes after the whole record has
             // been read. A handler that applied the record while still reading would be caught by
             // exactly those cuts.
             out.Write(int32_t{1002});
         })},
        {"challenge start", 100004, transport::NPT_ACK, Bytes().U8(1).I32(5103).Get()},
        {"challenge end", 100005, transport::NPT_ACK, Payload([](QvBuffer& out) {
             protocol::WriteChallengeHead(out, {true, 5103});
             SampleReward(800, 10).WriteDate(out, 0);
             protocol::WriteItemCounts(out, {{1002, 300}});
         })},
        {"sweep", 100006, transport::NPT_ACK, Payload([](QvBuffer& out) {
             protocol::WriteSweepHead(out, {true, 0});
             SampleReward(800, 10).WriteDate(out, 0);
             // The times left come last, so here too a short tail must undo nothing, because
             // nothing may have been applied yet.
             protocol::WriteSweepTail(out, {{{1002, 300}}, 4});
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every cut from one byte on keeps the leading true: each is a short accepted reply.
        ExpectCutPayloadsChangeNothing(c.kind, c.id, c.payload, 1);
    }
}

}  // namespace
}  // namespace arpg::net
