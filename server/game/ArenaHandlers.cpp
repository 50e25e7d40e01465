#include "server/game/ArenaHandlers.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/GamePlayer.h"
#include "model/RankItem.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "protocol/ArenaRequests.h"
#include "protocol/MessageReader.h"
#include "server/Protocol.h"
#include "server/Replies.h"
#include "server/game/DayCounters.h"

namespace arpg::server {
namespace {

using arpg::protocol::MessageReader;
using transport::QvNwkPacket;

constexpr size_t kRankRows = 50;  // a rank list's rows besides the asker's own entry
constexpr size_t kOpponents = 5;  // opponents on offer at a time
constexpr int32_t kWinHonour = 10;
constexpr int32_t kLossHonour = 2;

// Refusal toasts of the fight start.
constexpr const char* kNoOpponentText = "对手不存在";
constexpr const char* kNoFightsText = "今日斗法次数已用完";
constexpr const char* kTooLowText = "等级不足,无法斗法";
constexpr const char* kBusyText = "斗法失败";

// What the lists show of a stored player.
struct Contender {
    int32_t id = 0;
    std::string name;
    int32_t level = 0;
    int32_t job = 0;
    int64_t power = 0;
    int64_t honour = 0;
};

// Every stored player whose record reads (one that does not is logged and left out).
std::vector<Contender> Contenders(PlayerStore& players) {
    std::vector<Contender> all;
    for (const StoredPlayer& stored : players.AllPlayers()) {
        const auto player = PlayerStore::DecodePlayer(stored.record);
        if (!player) {
            runtime::LogWarn("game: player {} left out of the rank lists: its record does not read",
                             stored.id);
            continue;
        }
        all.push_back({.id = stored.id,
                       .name = stored.name,
                       .level = player->getLevel(),
                       .job = player->getProf(),
                       .power = model::GamePlayer::getFightValue(player->getPlayerData()),
                       .honour = player->GetRongYu()});
    }
    return all;
}

void SortByLevel(std::vector<Contender>& all) {
    std::stable_sort(all.begin(), all.end(), [](const Contender& a, const Contender& b) {
        if (a.level != b.level) return a.level > b.level;
        if (a.power != b.power) return a.power > b.power;
        return a.id < b.id;
    });
}

void SortByArena(std::vector<Contender>& all) {
    std::stable_sort(all.begin(), all.end(), [](const Contender& a, const Contender& b) {
        if (a.honour != b.honour) return a.honour > b.honour;
        if (a.power != b.power) return a.power > b.power;
        return a.id < b.id;
    });
}

model::RankItem RowOf(const Contender& who, size_t place) {
    model::RankItem row;
    row.rank = static_cast<int32_t>(std::min<size_t>(place, std::numeric_limits<int32_t>::max()));
    row.name = who.name;
    row.lv = who.level;
    row.power = static_cast<int32_t>(std::clamp<int64_t>(who.power, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
    row.id = who.id;
    row.job = who.job;
    return row;
}

void WriteRows(QvNwkPacket& out, const std::vector<model::RankItem>& rows) {
    out.Write(static_cast<int32_t>(rows.size()));
    for (const model::RankItem& row : rows)
        row.WriteData(out);
}

// The first rows of an ordered list, then the asker's own entry (the screen shows the rows
// above and reads the last entry as the asker's place). `firstPlace` is the place number of
// the top row.
std::vector<model::RankItem> RankRows(const std::vector<Contender>& ordered, int32_t asker,
                                      size_t firstPlace) {
    std::vector<model::RankItem> rows;
    for (size_t i = 0; i < ordered.size() && i < kRankRows; ++i)
        rows.push_back(RowOf(ordered[i], firstPlace + i));
    for (size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i].id == asker) rows.push_back(RowOf(ordered[i], firstPlace + i));
    }
    return rows;
}

// Request: none. Reply: i32 n, n RankItem: the players in the order `sort` gives, then the
// asker's own entry.
std::optional<QvNwkPacket> RankList(GameContext& game, QvNwkPacket& request,
                                    void (*sort)(std::vector<Contender>&), size_t firstPlace) {
    MessageReader in(request);
    in.Finish();
    std::vector<Contender> all = Contenders(game.players);
    sort(all);
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    WriteRows(ack, RankRows(all, game.SessionOf(request.GetPacketChannelID())->playerId, firstPlace));
    return ack;
}

// By level (then fight power), places counted from 0: the screen adds 1 to the asker's own
// place on this list.
std::optional<QvNwkPacket> LevelRankList(GameContext& game, QvNwkPacket& request) {
    return RankList(game, request, &SortByLevel, 0);
}

// By honour (then fight power), places counted from 1.
std::optional<QvNwkPacket> ArenaRankList(GameContext& game, QvNwkPacket& request) {
    return RankList(game, request, &SortByArena, 1);
}

// The stored player with today's counters as the server's day counts them (nothing stored).
std::unique_ptr<model::GamePlayer> TodaysPlayer(GameContext& game, int32_t id) {
    const auto stored = game.players.PlayerById(id);
    if (!stored) return nullptr;
    auto player = PlayerStore::DecodePlayer(stored->record);
    if (player) StartServerDay(player->getPlayerData().stateEntity, game.clock.NowOle());
    return player;
}

// Reply: i32 arena fights left today, i32 n, n RankItem: the players (bots included) whose
// fight power is nearest the asker's, in arena order with their arena places. The list is
// remembered: a fight starts only against one of it.
std::optional<QvNwkPacket> OpponentList(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    in.Finish();
    Session& session = *game.SessionOf(request.GetPacketChannelID());
    const auto me = session.playerId == 0 ? nullptr : TodaysPlayer(game, session.playerId);
    if (!me) {
        runtime::LogInfo("game: no arena list for channel {}: no character entered or readable",
                         request.GetPacketChannelID());
        return MakeAck(request, protocol::kUserNotExists);
    }
    const int64_t myPower = model::GamePlayer::getFightValue(me->getPlayerData());
    std::vector<Contender> all = Contenders(game.players);
    SortByArena(all);
    std::vector<size_t> others;  // places in arena order
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].id != session.playerId) others.push_back(i);
    }
    const auto distance = [&](size_t place) { return std::llabs(all[place].power - myPower); };
    std::stable_sort(others.begin(), others.end(),
                     [&](size_t a, size_t b) { return distance(a) < distance(b); });
    others.resize(std::min(others.size(), kOpponents));
    std::sort(others.begin(), others.end());
    std::vector<model::RankItem> rows;
    session.offeredOpponents.clear();
    for (const size_t place : others) {
        rows.push_back(RowOf(all[place], place + 1));
        session.offeredOpponents.push_back(all[place].id);
    }
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    ack.Write(me->getPlayerData().stateEntity.pvpDayTimes);
    WriteRows(ack, rows);
    return ack;
}

// Request: i64 opponent id. Reply: bool ok; refused, str toast; accepted, i32 arena fights
// left today and the opponent's player record, written for the asker's client version. The
// opponent must be on the list last offered; the fight spends one of today's fights (the
// arena opens at its level).
std::optional<QvNwkPacket> StartFight(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::StartPvpRequest asked = arpg::protocol::ReadStartPvp(in);
    in.Finish();
    Session& session = *game.SessionOf(request.GetPacketChannelID());
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    const auto refuse = [&](const char* text, const char* why) {
        runtime::LogInfo("game: arena fight of player {} against {} refused: {}", session.playerId,
                         asked.opponentId, why);
        arpg::protocol::WriteStartPvpHead(ack, {.ok = false, .text = text, .pvpDayTimes = 0});
        return ack;
    };
    if (session.playerId == 0) return refuse(kNoOpponentText, "no character entered");
    const auto& offered = session.offeredOpponents;
    const bool onOffer = std::find(offered.begin(), offered.end(), asked.opponentId) != offered.end();
    if (!onOffer || asked.opponentId == session.playerId) return refuse(kNoOpponentText, "not on offer");
    const auto stored = game.players.PlayerById(static_cast<int32_t>(asked.opponentId));
    std::unique_ptr<model::PlayerData> opponent = stored ? PlayerStore::Decode(stored->record) : nullptr;
    if (!opponent) return refuse(kNoOpponentText, "no such player, or its record does not read");

    const char* text = kBusyText;
    const char* why = "the player record does not read";
    int32_t fightsLeft = 0;
    const double now = game.clock.NowOle();
    const ChangeStatus status = game.players.Change(session.playerId, [&](model::GamePlayer& player) {
        model::StateEntity& state = player.getPlayerData().stateEntity;
        StartServerDay(state, now);
        if (player.getLevel() < model::SysBasicCfg::pvpLimit) {
            text = kTooLowText;
            why = "below the arena's level";
            return false;
        }
        if (state.pvpDayTimes <= 0) {
            text = kNoFightsText;
            why = "no fights left today";
            return false;
        }
        fightsLeft = --state.pvpDayTimes;
        return true;
    });
    if (status != ChangeStatus::Saved) return refuse(text, why);
    session.arenaOpponent = stored->id;
    arpg::protocol::WriteStartPvpHead(ack, {.ok = true, .text = {}, .pvpDayTimes = fightsLeft});
    opponent->WriteData(ack, session.clientVersion);
    return ack;
}

// Request: i64 opponent id, bool won. Reply: i32 honour gained, added to the honour stack.
// Only the fight started last on this connection ends, once; any other end is refused with
// UserNotExists and honour 0.
std::optional<QvNwkPacket> EndFight(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::EndPvpRequest asked = arpg::protocol::ReadEndPvp(in);
    in.Finish();
    Session& session = *game.SessionOf(request.GetPacketChannelID());
    const auto refuse = [&](const char* why) {
        runtime::LogInfo("game: arena end of player {} against {} refused: {}", session.playerId,
                         asked.opponentId, why);
        QvNwkPacket ack = MakeAck(request, protocol::kUserNotExists);
        arpg::protocol::WriteEndPvpReply(ack, {});
        return ack;
    };
    if (session.playerId == 0 || session.arenaOpponent == 0 || asked.opponentId != session.arenaOpponent)
        return refuse("no fight started against that player");
    const int32_t honour = asked.won ? kWinHonour : kLossHonour;
    const ChangeStatus status = game.players.Change(session.playerId, [&](model::GamePlayer& player) {
        player.setRongYu(player.GetRongYu() + honour);
        return true;
    });
    if (status != ChangeStatus::Saved) return refuse("the player record does not read");
    session.arenaOpponent = 0;
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    arpg::protocol::WriteEndPvpReply(ack, {.honour = honour});
    return ack;
}

}  // namespace

void AddArenaHandlers(HandlerTable& table) {
    using transport::NPT_REQUEST;
    const HandlerEntry entries[] = {
        {NPT_REQUEST, Id(GameProtocol::EVENT_MGS_RANK_LIST), SessionNeed::Account, &LevelRankList},
        {NPT_REQUEST, Id(GameProtocol::EVENT_MGS_PVP_LIST), SessionNeed::Account, &ArenaRankList},
        {NPT_REQUEST, Id(GameProtocol::GetPVPBattleListRequest), SessionNeed::Account, &OpponentList},
        {NPT_REQUEST, Id(GameProtocol::StartPVPBattleRequest), SessionNeed::Account, &StartFight},
        {NPT_REQUEST, Id(GameProtocol::EndPVPBattleRequest), SessionNeed::Account, &EndFight},
    };
    table.Add(entries);
}

}  // namespace arpg::server
