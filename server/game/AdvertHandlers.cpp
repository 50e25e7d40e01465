#include "server/game/AdvertHandlers.h"

#include <limits>

#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OleDate.h"
#include "protocol/ItemMessages.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"
#include "server/Protocol.h"
#include "server/Replies.h"
#include "server/game/DayCounters.h"

namespace arpg::server {
namespace {

using arpg::protocol::MessageReader;
using transport::QvNwkPacket;

constexpr double kSecondsPerDay = 86400.0;
// The server clock counts in days, so a wait of whole seconds comes back a hair short.
constexpr double kClockSlackSeconds = 0.001;
constexpr int32_t kPlainClaim = 1;
constexpr int32_t kDoubledClaim = 2;

bool IsAdvertFree(const model::StateEntity& state, double nowOle) {
    return runtime::OleFromDateTime(state.AdTime) > nowOle;
}

bool HasPendingAward(const PlayerAwards& awards) {
    return awards.offlineExp > 0 || awards.offlineCoin > 0;
}

// Why the advert is not settled, or null when it is.
const char* AdvertRefusal(const model::StateEntity& state, const PlayerAwards& awards, double nowOle) {
    if (state.AdCount >= model::SysBasicCfg::ADCount) return "today's adverts are used up";
    const double since = (nowOle - awards.lastAdvertOle) * kSecondsPerDay;
    // A clock that went back (a restarted fast clock) does not hold adverts back for the
    // time it had run ahead; the daily count still bounds them.
    if (awards.lastAdvertOle > 0 && since >= 0 && since + kClockSlackSeconds < kAdvertCooldownSeconds)
        return "the last advert is too recent";
    return nullptr;
}

// Request: none. Reply: bool ok; when ok, i32 adverts today, i32 the day they count from,
// i32 diamonds gained, i64 gold balance. Counts on the server's day and clock, whatever the
// client thinks: at most ADCount a day, kAdvertCooldownSeconds apart; each pays ADGold
// diamonds and lets a pending offline award be claimed doubled. A refusal (ok = false)
// changes nothing.
std::optional<QvNwkPacket> SubmitADEnd(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    in.Finish();
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    const Session& session = *game.SessionOf(request.GetPacketChannelID());
    const double now = game.clock.NowOle();
    const char* why = session.playerId == 0 ? "no character entered" : nullptr;
    if (!why && !ServerDayAt(now)) why = "the server clock is no date";
    arpg::protocol::AdEndReply reply;
    if (!why) {
        const ChangeStatus status = game.players.ChangeWithAwards(
            session.playerId, [&](model::GamePlayer& player, PlayerAwards& awards) {
                model::StateEntity& state = player.getPlayerData().stateEntity;
                StartServerDay(state, now);
                why = AdvertRefusal(state, awards, now);
                const int64_t gold = player.getGold();
                if (!why && gold > std::numeric_limits<int64_t>::max() - model::SysBasicCfg::ADGold)
                    why = "the gold balance is full";
                if (why) return false;
                ++state.AdCount;
                player.setGold(gold + model::SysBasicCfg::ADGold);
                awards.lastAdvertOle = now;
                if (HasPendingAward(awards)) awards.advertSinceAward = true;
                reply = {.adCount = state.AdCount,
                         .flushDay = state.ADFlushDay,
                         .diamonds = model::SysBasicCfg::ADGold,
                         .gold = player.getGold()};
                return true;
            });
        if (status != ChangeStatus::Saved && !why) why = "the player record does not read";
    }
    if (why) {
        runtime::LogInfo("game: advert of player {} not settled: {}", session.playerId, why);
        ack.Write(false);
        return ack;
    }
    runtime::LogInfo("game: player {} settled advert {} of the day", session.playerId, reply.adCount);
    ack.Write(true);
    arpg::protocol::WriteAdEndReply(ack, reply);
    return ack;
}

// Why the claim is refused, or null when it is paid.
const char* ClaimRefusal(int32_t multiplier, const model::StateEntity& state, const PlayerAwards& awards,
                         double nowOle) {
    if (multiplier != kPlainClaim && multiplier != kDoubledClaim) return "no such multiplier";
    if (!HasPendingAward(awards)) return "no award is pending";
    if (multiplier == kDoubledClaim && !awards.advertSinceAward && !IsAdvertFree(state, nowOle))
        return "doubled without an advert";
    if (awards.offlineExp > std::numeric_limits<int64_t>::max() / multiplier ||
        awards.offlineCoin > std::numeric_limits<int64_t>::max() / multiplier)
        return "the award does not fit";
    return nullptr;
}

// Request: i32 multiplier, 1 or 2. Reply: bool ok; when ok, i64 experience gained, i64
// coin balance. Pays the award reckoned at the last entry once: doubled only after an
// advert was settled while it was pending, or while the player is advert-free. A claim
// without an award pending (already paid, on this connection or another), or refused,
// answers ok = false and changes nothing.
std::optional<QvNwkPacket> LeaveTime2Reward(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const int32_t multiplier = arpg::protocol::ReadInt32Field(in);
    in.Finish();
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    const Session& session = *game.SessionOf(request.GetPacketChannelID());
    const double now = game.clock.NowOle();
    const char* why = session.playerId == 0 ? "no character entered" : nullptr;
    int64_t exp = 0;
    int64_t coin = 0;
    if (!why) {
        const ChangeStatus status = game.players.ChangeWithAwards(
            session.playerId, [&](model::GamePlayer& player, PlayerAwards& awards) {
                why = ClaimRefusal(multiplier, player.getPlayerData().stateEntity, awards, now);
                const int64_t gained = why ? 0 : awards.offlineCoin * multiplier;
                if (!why && player.getCoin() > std::numeric_limits<int64_t>::max() - gained)
                    why = "the coin balance is full";
                if (why) return false;
                exp = awards.offlineExp * multiplier;
                player.increaseExp(exp);
                player.setCoin(player.getCoin() + gained);
                coin = player.getCoin();
                awards.offlineSeconds = 0;
                awards.offlineExp = 0;
                awards.offlineCoin = 0;
                awards.advertSinceAward = false;
                return true;
            });
        if (status != ChangeStatus::Saved && !why) why = "the player record does not read";
    }
    if (why) {
        runtime::LogInfo("game: offline award of player {} (x{}) not paid: {}", session.playerId, multiplier,
                         why);
        ack.Write(false);
        return ack;
    }
    runtime::LogInfo("game: player {} claimed the offline award x{}: {} exp, coin now {}", session.playerId,
                     multiplier, exp, coin);
    ack.Write(true);
    ack.Write(exp);
    ack.Write(coin);
    return ack;
}

}  // namespace

void AddAdvertHandlers(HandlerTable& table) {
    using transport::NPT_REQUEST;
    const HandlerEntry entries[] = {
        {NPT_REQUEST, Id(GameProtocol::ADEnd), SessionNeed::Account, &SubmitADEnd},
        {NPT_REQUEST, Id(GameProtocol::LeaveTime2Reward), SessionNeed::Account, &LeaveTime2Reward},
    };
    table.Add(entries);
}

}  // namespace arpg::server
