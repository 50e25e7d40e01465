/*
 * Tests the arena messages in both directions: the bytes each request sends, and what each reply
 * changes in the player, the screens and the battle. Replies are fed in through Deliver, which
 * runs the handler before returning, so results can be checked on the next line. Payloads come
 * either from the model's own writers or from bytes laid by hand. The last test passes a full
 * payload of each kind to a helper that expects cut versions to change nothing.
 */
#include "net/ArenaRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameReplyFixture.h"
#include "battle/GameManage2d.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/RankItem.h"
#include "model/UserData.h"
#include "protocol/ArenaRequests.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIRankListPanel.h"

namespace arpg::net {
namespace {

using nettest::Bytes;
using nettest::Payload;
using nettest::SentCase;
using transport::QvBuffer;

// Level and power follow from the rank, so rows are easy to tell apart: rank 2 has level 22 and
// power 2000.
model::RankItem Row(int32_t rank, std::string name, int32_t id) {
    model::RankItem row;
    row.rank = rank;
    row.name = std::move(name);
    row.lv = 20 + rank;
    row.power = 1000 * rank;
    row.id = id;
    row.job = 2;
    row.damage = 5;
    row.gameName = "S1";
    return row;
}

// The layout is a row count followed by the rows, each written by RankItem itself.
std::vector<uint8_t> RankRows(const std::vector<model::RankItem>& rows) {
    return Payload([&](QvBuffer& out) {
        out.Write(int32_t(rows.size()));
        for (const auto& row : rows)
            row.WriteData(out);
    });
}

// The opponent as the server sends it: a level-25 hunter named 对手.
model::PlayerData Opponent() {
    model::PlayerData p;
    p.playerEntity.Id = 77;
    // The name goes into both the player and the main role entity, so it reads the same from
    // either.
    p.playerEntity.name = "对手";
    p.MainRoleEntity.name = "对手";
    p.MainRoleEntity.level = 25;
    p.MainRoleEntity.profession = 2;
    return p;
}

class ArenaReplies : public nettest::GameReplyWorld {};

TEST_F(ArenaReplies, SendersWriteTheirLayouts) {
    // The opponent id takes eight bytes, lowest first, hence 05 04 03 02 01 and three zeros. The
    // end request adds one byte for the result. The two list requests have no payload.
    const SentCase cases[] = {
        {"arena rank list", [] { return ArenaRequests::GetPVPList(); }, 80004, {}},
        {"opponent list", [] { return ArenaRequests::GetPVPBattleListRequest(); }, 91001, {}},
        {"start against 0x0102030405",
         [] { return ArenaRequests::StartPVPBattleRequest(0x0102030405); },
         91002,
         {0x05, 0x04, 0x03, 0x02, 0x01, 0, 0, 0}},
        {"end against 77, won",
         [] { return ArenaRequests::EndPVPBattleRequest(77, true); },
         91003,
         {77, 0, 0, 0, 0, 0, 0, 0, 0x01}},
    };
    ExpectSent(cases);
}

// This test opens no connection, so the request returns false. The flag must be cleared all the
// same.
TEST_F(ArenaReplies, StartClearsTheArenaReadyFlagEvenWhenNothingIsSent) {
    battle->isInitPvp = true;
    EXPECT_FALSE(ArenaRequests::StartPVPBattleRequest(77));
    EXPECT_FALSE(battle->isInitPvp);
}

TEST_F(ArenaReplies, RankListReplacesTheArenaListOfTheRankScreen) {
    // An old row is put in first, so a handler that appended would leave two rows.
    ranks->PVPList = {Row(9, "旧", 9)};
    // One row laid by hand: rank 1, "ab", lv 30, power 5000, id 12, job 3, damage 8, "S1".
    const auto row = Bytes().I32(1).Text(u"ab").I32(30).I32(5000).I32(12).I32(3).I64(8).Text(u"S1").Get();
    // Laying the row by hand checks the reader independently of RankItem::WriteData; a mistake
    // shared by writer and reader would otherwise go unnoticed.
    std::vector<uint8_t> payload = Bytes().I32(1).Get();
    payload.insert(payload.end(), row.begin(), row.end());
    Deliver(transport::NPT_ACK, 80004, payload);
    ASSERT_EQ(ranks->PVPList.size(), 1u);
    const model::RankItem& got = ranks->PVPList[0];
    EXPECT_EQ(got.name, "ab");
    EXPECT_EQ(got.lv, 30);
    EXPECT_EQ(got.power, 5000);
    EXPECT_EQ(got.id, 12);
    EXPECT_EQ(got.job, 3);
    EXPECT_EQ(got.damage, 8u);
    EXPECT_EQ(got.gameName, "S1");
    EXPECT_EQ(ranks->Flushes(), 1);
}

TEST_F(ArenaReplies, OpponentListSetsTodaysFightsAndTheOpponents) {
    // The reply starts with the number of fights used today, followed by the rows in the same form
    // as the rank list.
    auto payload = Bytes().I32(3).Get();
    const auto rows = RankRows({Row(1, "甲", 5), Row(2, "乙", 6)});
    payload.insert(payload.end(), rows.begin(), rows.end());
    Deliver(transport::NPT_ACK, 91001, payload);
    EXPECT_EQ(Player().getPlayerData().getStateEntity().pvpDayTimes, 3);
    ASSERT_EQ(arena->PVPList.size(), 2u);
    EXPECT_EQ(arena->PVPList[1].name, "乙");
    EXPECT_EQ(arena->Flushes(), 1);
}

TEST_F(ArenaReplies, AcceptedStartLoadsTheOpponentAndRestartsTheBattleInTheArena) {
    // The head says accepted, with no text and four fights used today; the opponent's full record
    // follows it.
    const auto payload = Payload([](QvBuffer& out) {
        protocol::WriteStartPvpHead(out, {true, "", 4});
        Opponent().WriteData(out, kVersion);
    });
    Deliver(transport::NPT_ACK, 91002, payload);
    auto* user = model::UserData::Instance();
    ASSERT_NE(user->PVPGamePlayer, nullptr);
    EXPECT_EQ(user->PVPGamePlayer->getName(), "对手");
    EXPECT_EQ(user->PVPGamePlayer->getLevel(), 25);
    // Opponent() sets no attributes, so finding some shows that they were filled in after the
    // record was built.
    EXPECT_FALSE(user->PVPGamePlayer->getPlayerData().getMainRole().getAttribute().isEmpty());
    EXPECT_EQ(Player().getPlayerData().getStateEntity().pvpDayTimes, 4);
    EXPECT_EQ(arena->DataFlushes(), 1);
    EXPECT_EQ(battle->GetBattleType(), model::BattleType::battleType::BATTLE_PVP_ARENA);
    EXPECT_EQ(battle->InitGameCount(), 1);
}

TEST_F(ArenaReplies, RefusedStartShowsTheServersTextAndClearsTheFlag) {
    battle->isInitPvp = true;
    // The address is kept for comparison: a refusal must leave the current opponent object in
    // place and must not restart the battle.
    const model::GamePlayer* opponentBefore = model::UserData::Instance()->PVPGamePlayer.get();
    // A refusal is only a zero byte and the text, with no fight count or opponent record behind
    // it.
    Deliver(transport::NPT_ACK, 91002, Bytes().U8(0).Text(u"no fights left").Get());
    EXPECT_EQ(ToastText(), "no fights left");
    EXPECT_FALSE(battle->isInitPvp);
    EXPECT_EQ(model::UserData::Instance()->PVPGamePlayer.get(), opponentBefore);
    EXPECT_EQ(battle->InitGameCount(), 0);
}

// The reply carries the gain, not the new total: 100 + 30 = 130, and the toast names the 30.
TEST_F(ArenaReplies, EndAddsTheHonourAndSaysSo) {
    Player().setRongYu(100);
    Deliver(transport::NPT_ACK, 91003, Bytes().I32(30).Get());
    EXPECT_EQ(Player().GetRongYu(), 130);
    EXPECT_EQ(ToastText(), "获得 荣耀30");
}

TEST_F(ArenaReplies, ShortOrOverlongRepliesChangeNothing) {
    struct Case {
        const char* name;
        uint32_t id;
        std::vector<uint8_t> payload;
    };
    auto opponents = Bytes().I32(3).Get();
    const auto rows = RankRows({Row(1, "甲", 5)});
    opponents.insert(opponents.end(), rows.begin(), rows.end());
    // The start reply appears twice because its accepted and refused forms are laid out
    // differently and are read along different paths.
    const Case cases[] = {
        {"rank list", 80004, RankRows({Row(1, "甲", 5), Row(2, "乙", 6)})},
        {"opponent list", 91001, opponents},
        {"start", 91002, Payload([](QvBuffer& out) {
             protocol::WriteStartPvpHead(out, {true, "", 4});
             Opponent().WriteData(out, kVersion);
         })},
        {"refused start", 91002, Bytes().U8(0).Text(u"no").Get()},
        {"end", 91003, Bytes().I32(30).Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCutPayloadsChangeNothing(transport::NPT_ACK, c.id, c.payload);
    }
}

}  // namespace
}  // namespace arpg::net
