#include "server/game/FloorHandlers.h"

#include "server/game/Drops.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "gamedata/EquipTables.h"
#include "gamedata/mapDBModel.h"
#include "model/AwardDelivery.h"
#include "model/AwardItems.h"
#include "model/BattleType.h"
#include "model/GamePlayer.h"
#include "model/MapReward.h"
#include "model/MapRewardNet.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "protocol/MapRequests.h"
#include "protocol/MessageReader.h"
#include "server/Protocol.h"
#include "server/Replies.h"
#include "server/game/DayCounters.h"

namespace arpg::server {
namespace {

using arpg::protocol::MessageReader;
using transport::QvNwkPacket;

constexpr int32_t kEliteBoss = static_cast<int32_t>(model::BattleType::battleType::BATTLE_PVE_ELITE_BOSS);

// A challenge floor of the table: a map row whose group is above 0.
const gamedata::mapEntity* FloorOf(int32_t mapId) {
    const gamedata::mapEntity* map = gamedata::mapDBModel::Instance().Get(mapId);
    return map && map->mapGroup > 0 ? map : nullptr;
}

// The floors passed so far; the record's writer turns a negative value into 0 as well.
int32_t FloorsPassed(const model::StateEntity& state) {
    return std::max(state.TiaoZanMapId, 0);
}

// Why the player may not fight the floor now, or null when it may. The floors of a group
// are its profession's (group 1 the warrior's, 2 the hunter's, 3 the mage's), fought in
// order, each once the fight power reaches its limit and an attempt is left today.
const char* StartRefusal(const gamedata::mapEntity& floor, const model::GamePlayer& player) {
    const model::StateEntity& state = player.getPlayerData().stateEntity;
    if (floor.mapGroup != player.getProf()) return "the floor is another profession's";
    if (floor.TiaoZanChenshu != FloorsPassed(state) + 1) return "the floor is not the next one";
    if (model::GamePlayer::getFightValue(player.getPlayerData()) < floor.limitPower)
        return "the fight power is too low";
    if (state.TiaoZhanDayTimes <= 0) return "no challenge attempts left today";
    return nullptr;
}

// `times` rolls of each list into `awards`, drawn from the server's source; a list that did
// not parse (null) gives nothing.
void RollLists(std::initializer_list<const model::DropItems*> lists, int32_t times,
               model::RandomSource& random, model::AwardItems& awards) {
    for (int32_t i = 0; i < times; ++i) {
        for (const model::DropItems* list : lists) {
            if (list) RollDrops(*list, awards, random);
        }
    }
}

// What `times` wins of a floor drop: its monster's two lists (a floor's one monster is its
// boss), its further drops and its boss lists, when it has them.
void RollWins(const gamedata::mapEntity& floor, int32_t times, model::RandomSource& random,
              model::AwardItems& awards) {
    RollLists({&floor.getNormalDrop(), &floor.getNormalDrop2(), floor.getSecondDrop(), floor.getBossDrop(),
               floor.getBossDrop2()},
              times, random, awards);
}

// Delivers what a floor fight gave. `shown` gets the amounts that arrived by item id, for the
// reward popup.
bool PayFloor(GameContext& game, model::GamePlayer& player, const gamedata::mapEntity& floor,
              model::AwardItems awards, model::MapRewardNet& reward, std::map<int32_t, int64_t>& shown) {
    model::MapReward fight(&floor, kEliteBoss);
    fight.init(&floor, kEliteBoss, &player);
    fight.getAwardItems() = std::move(awards);
    const model::AwardDelivery delivery(gamedata::equipCfgDBModel::Instance(), game.random);
    if (!fight.dropTakeAffect(delivery, &shown, reward, nullptr)) return false;
    // The floor replies apply no balance of the record, only its stacks (LoadClient), so
    // the new coin and gold totals travel as stacks as well.
    for (const int32_t currency : {model::SysBasicCfg::CoinId, model::SysBasicCfg::GoldId}) {
        if (!shown.contains(currency)) continue;
        const model::ItemEntity* stack = player.getPlayerData().getItemByItemId(currency);
        if (!stack) continue;
        std::erase_if(reward.Items, [&](const auto& item) { return item && item->itemId == currency; });
        reward.Items.push_back(std::make_unique<model::ItemEntity>(currency, stack->itemCount));
    }
    return true;
}

std::vector<arpg::protocol::ItemCount> ShownPairs(const std::map<int32_t, int64_t>& shown) {
    std::vector<arpg::protocol::ItemCount> pairs;
    for (const auto& [itemId, count] : shown) {
        const int64_t capped = std::clamp<int64_t>(count, 0, std::numeric_limits<int32_t>::max());
        pairs.push_back({itemId, static_cast<int32_t>(capped)});
    }
    return pairs;
}

// What a paid floor request delivered.
struct FloorPay {
    model::MapRewardNet reward;
    std::map<int32_t, int64_t> shown;  // the amounts that arrived by item id, for the popup
};

// A paid floor request in one change: the server day starts, `refusal` may refuse (giving
// its reason), `roll` adds what is paid, `spend` records the win in the state. The reason
// the request was refused, or null when it was paid and stored.
template <typename Refusal, typename Roll, typename Spend>
const char* PayInOneChange(GameContext& game, int32_t playerId, const gamedata::mapEntity& floor,
                           FloorPay& pay, const Refusal& refusal, const Roll& roll, const Spend& spend) {
    const char* why = nullptr;
    const double now = game.clock.NowOle();
    const ChangeStatus status = game.players.Change(playerId, [&](model::GamePlayer& player) {
        model::StateEntity& state = player.getPlayerData().stateEntity;
        StartServerDay(state, now);
        why = refusal(player);
        if (why) return false;
        model::AwardItems awards;
        roll(awards);
        if (!PayFloor(game, player, floor, std::move(awards), pay.reward, pay.shown)) {
            why = "the award was not delivered";
            return false;
        }
        spend(state);
        return true;
    });
    if (status != ChangeStatus::Saved && !why) why = "the player record does not read";
    return why;
}

void LogRefusal(const char* request, const Session& session, int32_t map, const char* why) {
    runtime::LogInfo("game: {} of floor {} by player {} refused: {}", request, map, session.playerId, why);
}

// Request: i32 map id. Reply: bool ok; when ok, i32 map id. Nothing is stored: the floor
// is only remembered for its end, and the attempt is spent when the fight is won.
std::optional<QvNwkPacket> StartFloor(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::ChallengeRequest asked = arpg::protocol::ReadChallenge(in);
    in.Finish();
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    Session& session = *game.SessionOf(request.GetPacketChannelID());
    const gamedata::mapEntity* floor = FloorOf(asked.map);
    const char* why = session.playerId == 0 ? "no character entered" : floor ? nullptr : "no such floor";
    if (!why) {
        const double now = game.clock.NowOle();
        const ChangeStatus status = game.players.Change(session.playerId, [&](model::GamePlayer& player) {
            // Today's attempts as the server's day counts them; the reset itself is stored by
            // the next change that spends one.
            StartServerDay(player.getPlayerData().stateEntity, now);
            why = StartRefusal(*floor, player);
            return false;
        });
        if (status != ChangeStatus::Refused && !why) why = "the player record does not read";
    }
    if (why) {
        LogRefusal("start", session, asked.map, why);
        arpg::protocol::WriteChallengeHead(ack, {});
        return ack;
    }
    session.startedFloor = floor->Id;
    arpg::protocol::WriteChallengeHead(ack, {.ok = true, .map = floor->Id});
    return ack;
}

// Request: i32 map id. Reply: bool ok; when ok, i32 map id, the change record, i32 n and n
// (i32 item id, i32 count) of what arrived. Only the floor started on this connection ends,
// once: the floor counts as passed, one attempt is spent, and its first-clear drops and what
// a win drops (RollWins) are paid.
std::optional<QvNwkPacket> EndFloor(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::ChallengeRequest asked = arpg::protocol::ReadChallenge(in);
    in.Finish();
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    Session& session = *game.SessionOf(request.GetPacketChannelID());
    const gamedata::mapEntity* floor = FloorOf(asked.map);
    const char* why = session.playerId == 0                         ? "no character entered"
                      : !floor || session.startedFloor != asked.map ? "no fight started on that floor"
                                                                    : nullptr;
    FloorPay pay;
    if (!why) {
        why = PayInOneChange(
            game, session.playerId, *floor, pay,
            // Checked again: another connection of the account may have passed it meanwhile.
            [&](const model::GamePlayer& player) { return StartRefusal(*floor, player); },
            [&](model::AwardItems& awards) {
                RollLists({floor->getFirstDrop()}, 1, game.random, awards);
                RollWins(*floor, 1, game.random, awards);
            },
            [&](model::StateEntity& state) {
                state.TiaoZanMapId = floor->TiaoZanChenshu;
                --state.TiaoZhanDayTimes;
            });
    }
    if (why) {
        LogRefusal("end", session, asked.map, why);
        arpg::protocol::WriteChallengeHead(ack, {});
        return ack;
    }
    session.startedFloor = 0;
    arpg::protocol::WriteChallengeHead(ack, {.ok = true, .map = floor->Id});
    pay.reward.WriteDate(ack, 0);
    arpg::protocol::WriteItemCounts(ack, ShownPairs(pay.shown));
    return ack;
}

// Request: i32 map id, i32 count. Reply: bool ok; when ok, i32 0, the change record, i32 n
// and n (i32 item id, i32 count), i32 attempts left today. A floor already passed is swept
// `count` times, from 1 to the attempts left; each sweep pays what a win drops (RollWins).
std::optional<QvNwkPacket> SweepFloor(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::SweepRequest asked = arpg::protocol::ReadSweep(in);
    in.Finish();
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    Session& session = *game.SessionOf(request.GetPacketChannelID());
    const gamedata::mapEntity* floor = FloorOf(asked.map);
    const char* why = session.playerId == 0 ? "no character entered"
                      : !floor              ? "no such floor"
                      : asked.count <= 0    ? "a count below 1"
                                            : nullptr;
    FloorPay pay;
    int32_t timesLeft = 0;
    if (!why) {
        why = PayInOneChange(
            game, session.playerId, *floor, pay,
            [&](const model::GamePlayer& player) -> const char* {
                const model::StateEntity& state = player.getPlayerData().stateEntity;
                if (floor->mapGroup != player.getProf()) return "the floor is another profession's";
                if (floor->TiaoZanChenshu > FloorsPassed(state)) return "the floor is not passed yet";
                if (asked.count > state.TiaoZhanDayTimes) return "more sweeps than attempts left";
                return nullptr;
            },
            [&](model::AwardItems& awards) { RollWins(*floor, asked.count, game.random, awards); },
            [&](model::StateEntity& state) {
                state.TiaoZhanDayTimes -= asked.count;
                timesLeft = state.TiaoZhanDayTimes;
            });
    }
    if (why) {
        runtime::LogInfo("game: sweep of floor {} ×{} by player {} refused: {}", asked.map, asked.count,
                         session.playerId, why);
        arpg::protocol::WriteSweepHead(ack, {});
        return ack;
    }
    arpg::protocol::WriteSweepHead(ack, {.ok = true, .unused = 0});
    pay.reward.WriteDate(ack, 0);
    arpg::protocol::WriteSweepTail(ack, {.items = ShownPairs(pay.shown), .timesLeft = timesLeft});
    return ack;
}

}  // namespace

void AddFloorHandlers(HandlerTable& table) {
    using transport::NPT_REQUEST;
    const HandlerEntry entries[] = {
        {NPT_REQUEST, Id(GameProtocol::TiaoZanStart), SessionNeed::Account, &StartFloor},
        {NPT_REQUEST, Id(GameProtocol::TiaoZanEnd), SessionNeed::Account, &EndFloor},
        {NPT_REQUEST, Id(GameProtocol::TiaoZanSaoDang), SessionNeed::Account, &SweepFloor},
    };
    table.Add(entries);
}

}  // namespace arpg::server
