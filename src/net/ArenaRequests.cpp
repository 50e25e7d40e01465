/*
 * Sends the arena's four requests and applies their replies to the player, the arena screens and
 * the battle manager. Each parser reads its reply to the end, calls Finish, and only then hands
 * the data on. Screens and the battle manager are looked up at that moment and skipped when
 * absent. A fight starts with a request that clears the arena-ready flag; its accepted reply
 * stores the opponent and sets the battle up.
 */
#include "net/ArenaRequests.h"

#include <fmt/format.h>

#include <vector>

#include "battle/GameManage2d.h"
#include "model/GamePlayer.h"
#include "model/RankItem.h"
#include "model/UserData.h"
#include "net/GameReply.h"
#include "protocol/ArenaRequests.h"
#include "protocol/MessageReader.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIRankListPanel.h"

namespace arpg::net {

namespace {

// The least a rank row takes: five i32, a u64 and two texts of at least their count.
constexpr int32_t kMinRankItemSize = 5 * 4 + 8 + 2 * 4;

// A count of zero gives an empty list, which then empties the screen's list as well. Rows keep the
// order of the message.
std::vector<model::RankItem> ReadRankItems(protocol::MessageReader& in) {
    const int32_t n = in.ReadCount(kMinRankItemSize, "rank row");
    std::vector<model::RankItem> rows(static_cast<size_t>(n));
    for (auto& row : rows)
        row.ReadData(in.Buffer());
    return rows;
}

void ClearArenaReady() {
    if (auto* battle = battle::GameManage2d::Instance()) battle->isInitPvp = false;
}

}  // namespace

bool ArenaRequests::GetPVPList() {
    return SendGame(kPvpListId, transport::NPT_REQUEST, [](transport::QvBuffer&) {});
}

bool ArenaRequests::GetPVPBattleListRequest() {
    return SendGame(kBattleListId, transport::NPT_REQUEST, [](transport::QvBuffer&) {});
}

bool ArenaRequests::StartPVPBattleRequest(int64_t opponentId) {
    ClearArenaReady();
    // The writer captures the id by reference, so it is valid only while this call runs.
    return SendGame(kStartBattleId, transport::NPT_REQUEST,
                    [&](transport::QvBuffer& out) { protocol::WriteStartPvp(out, {opponentId}); });
}

bool ArenaRequests::EndPVPBattleRequest(int64_t opponentId, bool won) {
    return SendGame(kEndBattleId, transport::NPT_REQUEST, [&](transport::QvBuffer& out) {
        protocol::WriteEndPvp(out, {opponentId, won});
    });
}

void ArenaRequests::OnParsePvpList(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    std::vector<model::RankItem> rows = ReadRankItems(in);
    in.Finish();
    // With no rank screen the rows are dropped; nothing keeps them for a screen opened later.
    if (auto* ranks = screens::UIRankListPanel::Instance()) {
        ranks->PVPList = std::move(rows);
        ranks->Flush();
    }
}

void ArenaRequests::OnParseBattleList(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const int32_t dayTimes = in.ReadInt32();
    std::vector<model::RankItem> rows = ReadRankItems(in);
    in.Finish();
    // The day count and the opponent list are applied independently: a missing player does not
    // stop the screen's update, nor a missing screen the count.
    if (auto* user = model::UserData::Instance(); user && user->GamePlayer)
        user->GamePlayer->getPlayerData().getStateEntity().pvpDayTimes = dayTimes;
    if (auto* arena = screens::UIPVPPanel::Instance()) {
        arena->PVPList = std::move(rows);
        arena->Flush();
    }
}

void ArenaRequests::OnParseStartBattle(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::StartPvpHead head = protocol::ReadStartPvpHead(in);
    // A refusal carries only its text, so the reader is finished here and no player record is
    // read.
    if (!head.ok) {
        in.Finish();
        Toast(head.text);
        ClearArenaReady();
        return;
    }
    // The opponent is held locally until the logged-in player is known to exist; on the early
    // return below it is simply destroyed.
    std::unique_ptr<model::GamePlayer> opponent = model::GamePlayer::ReadPlayer(pkt);
    in.Finish();

    model::GamePlayer* player = ReplyPlayer(kStartBattleId);
    if (!player) return;
    player->getPlayerData().getStateEntity().pvpDayTimes = head.pvpDayTimes;
    if (auto* arena = screens::UIPVPPanel::Instance()) arena->FlushData();
    // Stored before InitGame, so the battle set-up already finds the new opponent.
    model::UserData::Instance()->PVPGamePlayer = std::move(opponent);
    if (auto* battle = battle::GameManage2d::Instance()) {
        battle->SetBattleType(model::BattleType::battleType::BATTLE_PVP_ARENA);
        battle->InitGame();
    }
}

void ArenaRequests::OnParseEndBattle(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::EndPvpReply reply = protocol::ReadEndPvpReply(in);
    in.Finish();
    model::GamePlayer* player = ReplyPlayer(kEndBattleId);
    if (!player) return;
    // The setter takes the new total, not the gain: 120 held and 30 gained sets 150. The addition
    // is done in 64 bits.
    player->setRongYu(player->GetRongYu() + int64_t{reply.honour});
    Toast(fmt::format("获得 荣耀{0}", reply.honour));
}

void RegisterArenaParsers(NetworkDispatcher& hub) {
    const std::pair<uint32_t, DgtParsePacket> parsers[] = {
        {ArenaRequests::kPvpListId, &ArenaRequests::OnParsePvpList},
        {ArenaRequests::kBattleListId, &ArenaRequests::OnParseBattleList},
        {ArenaRequests::kStartBattleId, &ArenaRequests::OnParseStartBattle},
        {ArenaRequests::kEndBattleId, &ArenaRequests::OnParseEndBattle},
    };
    AddParsers(hub, parsers);
}

}  // namespace arpg::net
