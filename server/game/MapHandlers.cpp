#include "server/game/MapHandlers.h"

#include "server/game/Drops.h"

#include <algorithm>
#include <limits>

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
#include "platform/runtime/Numbers.h"
#include "platform/runtime/OleDate.h"
#include "protocol/MapRequests.h"
#include "protocol/MessageReader.h"
#include "server/Protocol.h"
#include "server/Replies.h"

namespace arpg::server {
namespace {

using arpg::protocol::MessageReader;
using transport::QvNwkPacket;

constexpr int32_t kMonsterMap = static_cast<int32_t>(model::BattleType::battleType::BATTLE_PVE_MONSTER);
constexpr int32_t kHardDifficulty = 1;
constexpr double kHardKillSeconds = 1.0;  // the hard difficulty spawns twice as fast
// Kills that bring the boss again after a battle restarted with its boss up.
constexpr int32_t kBossComebackKills = 5;
// What the experience buff adds to a kill's experience factor.
constexpr double kExpBuffBonus = 0.2;
// The server clock counts in days, so a wait of whole seconds comes back a hair short.
constexpr double kClockSlackSeconds = 0.001;

double SecondsBetweenKills(int32_t difficulty) {
    return difficulty == kHardDifficulty ? kHardKillSeconds : model::SysBasicCfg::MonsterFlushTime / 1000.0;
}

bool IsBoss(const gamedata::mapEntity& map, int32_t monster) {
    return map.bossId != 0 && monster == map.bossId;
}

bool IsMonsterOf(const gamedata::mapEntity& map, int32_t monster) {
    const auto& list = map.getMonsterIdList();
    return std::find(list.begin(), list.end(), monster) != list.end();
}

// Monster kills that may come at once: every monster the field holds (the map's list, each
// id back in the queue when it dies) and the one whose spawn is due. A hero that is slower
// than the spawn pace for a while may then kill several in one swing, and at a high time
// scale a few milliseconds of network delay are a game second; a pace of one kill per
// spawn interval would refuse both.
double FieldCapacity(const gamedata::mapEntity& map) {
    return static_cast<double>(map.getMonsterIdList().size() + 1);
}

// The kills the spawn pace allows at `now`.
double KillCredit(const MapVisit& visit, const gamedata::mapEntity& map, double now) {
    const double earned = std::max(0.0, now - visit.creditSeconds) / SecondsBetweenKills(visit.difficulty);
    return std::min(FieldCapacity(map), visit.killCredit + earned);
}

// Kills a boss needs since the boss before it was placed. The client places the boss after
// bossShuaXinCount kills since the last one; a battle that restarts with a boss up takes
// it away and brings the next kBossComebackKills kills later. The server sees no restart,
// so it holds the client to the smaller count.
int32_t BossKillsNeeded(const gamedata::mapEntity& map) {
    return std::min(map.bossShuaXinCount, kBossComebackKills);
}

// Why the player may not fight on the map, or null when it may.
const char* EnterRefusal(const gamedata::mapEntity& map, const model::GamePlayer& player) {
    const model::PlayerData& data = player.getPlayerData();
    if (player.getLevel() < map.limitLevel) return "the level is too low";
    if (model::GamePlayer::getFightValue(data) < map.limitPower) return "the fight power is too low";
    const int32_t passed = data.stateEntity.PassMapId;
    // A map opens once the one it depends on is passed (and stays open once passed itself).
    if (map.Id > passed && map.dependMap > passed) return "the map before it is not passed";
    return nullptr;
}

// Request: i32 map id, i32 difficulty. Reply: bool ok; when ok, i32 map, i32 difficulty.
// An accepted entry becomes the player's current map and starts a fresh count of spawns
// and kills.
std::optional<QvNwkPacket> EnterMap(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::EnterMapRequest asked = arpg::protocol::ReadEnterMap(in);
    in.Finish();
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    Session& session = *game.SessionOf(request.GetPacketChannelID());
    const auto refuse = [&](const char* why) {
        runtime::LogInfo("game: player {} may not enter map {}: {}", session.playerId, asked.map, why);
        arpg::protocol::WriteEnterMapReply(ack, {});
        return ack;
    };
    if (session.playerId == 0) return refuse("no character entered");
    const gamedata::mapEntity* map = gamedata::mapDBModel::Instance().Get(asked.map);
    if (!map) return refuse("no such map");
    if (asked.difficulty != 0 && asked.difficulty != kHardDifficulty) return refuse("no such difficulty");
    const char* why = nullptr;
    int32_t passed = 0;
    const ChangeStatus status = game.players.Change(session.playerId, [&](model::GamePlayer& player) {
        why = EnterRefusal(*map, player);
        if (why) return false;
        model::StateEntity& state = player.getPlayerData().stateEntity;
        state.curBattleMap = map->Id;
        state.curBattleMapNadu = asked.difficulty;
        passed = state.PassMapId;
        return true;
    });
    if (status != ChangeStatus::Saved) return refuse(why ? why : "the player record does not read");
    session.visit = MapVisit{};
    session.visit.map = map->Id;
    session.visit.difficulty = asked.difficulty;
    session.visit.passed = passed >= map->Id;
    session.visit.killCredit = FieldCapacity(*map);
    session.visit.creditSeconds = game.clock.NowSeconds();
    arpg::protocol::WriteEnterMapReply(ack, {.ok = true, .map = map->Id, .difficulty = asked.difficulty});
    return ack;
}

// Message: i32 map id, i32 monster id, bool boss. No answer. Counts only for a monster of
// the entered map whose boss flag is right.
std::optional<QvNwkPacket> SpawnMonster(GameContext& game, QvNwkPacket& message) {
    MessageReader in(message);
    const arpg::protocol::SpawnMonsterReport report = arpg::protocol::ReadSpawnMonster(in);
    in.Finish();
    MapVisit& visit = game.SessionOf(message.GetPacketChannelID())->visit;
    const gamedata::mapEntity* map = gamedata::mapDBModel::Instance().Get(visit.map);
    const bool known = map && report.map == visit.map &&
                       (report.boss ? IsBoss(*map, report.monster) : IsMonsterOf(*map, report.monster));
    if (!known) {
        runtime::LogInfo("game: ignored a spawn of monster {} on map {} (entered: {})", report.monster,
                         report.map, visit.map);
        return std::nullopt;
    }
    int32_t& outstanding = visit.spawns[report.monster];
    if (outstanding < std::numeric_limits<int32_t>::max()) ++outstanding;
    if (report.boss) {
        // The client counts the kills toward the next boss from the one it placed.
        visit.killsBeforeBoss = visit.killsSinceBoss;
        visit.killsSinceBoss = 0;
    }
    return std::nullopt;
}

// What one kill pays: the map's coin and experience and a roll of its drop lists (the
// boss's own for the boss), each drawn from the server's source. While the experience buff
// lasts the experience is raised by the bonus the offline estimate gives it, truncated.
model::AwardItems KillAward(const gamedata::mapEntity& map, bool boss, bool expBuff,
                            model::RandomSource& random) {
    model::AwardItems awards;
    awards.addCoin(map.coinDrop);
    awards.addExp(expBuff ? runtime::ToInt32((1.0 + kExpBuffBonus) * map.expDrop) : map.expDrop);
    const model::DropItems* lists[] = {boss ? map.getBossDrop() : &map.getNormalDrop(),
                                       boss ? map.getBossDrop2() : &map.getNormalDrop2()};
    for (const model::DropItems* list : lists) {
        if (list) RollDrops(*list, awards, random);
    }
    return awards;
}

// Why the kill does not count, or null when it does.
const char* KillRefusal(const MapVisit& visit, const gamedata::mapEntity* map,
                        const arpg::protocol::KillMonsterReport& report, double now) {
    if (!map || report.map != visit.map) return "not the entered map";
    if (report.battleType != kMonsterMap) return "not a monster-map battle";
    const auto spawned = visit.spawns.find(report.monster);
    if (spawned == visit.spawns.end() || spawned->second <= 0) return "no spawn reported";
    if (IsBoss(*map, report.monster)) {
        // The first boss of a map not yet passed comes at once.
        if (visit.passed && visit.killsBeforeBoss < BossKillsNeeded(*map)) return "the boss before its count";
        return nullptr;
    }
    if (KillCredit(visit, *map, now) + kClockSlackSeconds < 1.0) return "too soon after the last kill";
    return nullptr;
}

// Message: i32 map id, i32 monster id, i32 battle type. Answered by message 100040: bool
// ok; when ok, the change record (MapRewardNet) and i32 the passed-map id. A kill that does
// not count is answered ok = false and changes nothing.
std::optional<QvNwkPacket> KillMonster(GameContext& game, QvNwkPacket& message) {
    MessageReader in(message);
    const arpg::protocol::KillMonsterReport report = arpg::protocol::ReadKillMonster(in);
    in.Finish();
    Session& session = *game.SessionOf(message.GetPacketChannelID());
    MapVisit& visit = session.visit;
    QvNwkPacket answer(transport::NPT_MESSAGE);
    answer.SetPacketID(message.GetPacketID());
    const double now = game.clock.NowSeconds();
    const gamedata::mapEntity* map = gamedata::mapDBModel::Instance().Get(visit.map);
    const char* why = session.playerId == 0 ? "no character entered" : KillRefusal(visit, map, report, now);
    const bool boss = map && IsBoss(*map, report.monster);
    model::MapRewardNet reward;
    int32_t passed = 0;
    if (!why) {
        const ChangeStatus status = game.players.Change(session.playerId, [&](model::GamePlayer& player) {
            model::MapReward fight(map, kMonsterMap);
            fight.init(map, kMonsterMap, &player);
            const bool expBuff =
                runtime::OleFromDateTime(player.getPlayerData().stateEntity.expTime) > game.clock.NowOle();
            fight.getAwardItems() = KillAward(*map, boss, expBuff, game.random);
            const model::AwardDelivery delivery(gamedata::equipCfgDBModel::Instance(), game.random);
            if (!fight.dropTakeAffect(delivery, nullptr, reward, nullptr)) return false;
            model::StateEntity& state = player.getPlayerData().stateEntity;
            if (boss) state.PassMapId = std::max(state.PassMapId, map->Id);
            passed = state.PassMapId;
            return true;
        });
        if (status != ChangeStatus::Saved) why = "the player record does not read";
    }
    if (why) {
        runtime::LogInfo("game: kill of monster {} on map {} by player {} not counted: {}", report.monster,
                         report.map, session.playerId, why);
        answer.Write(false);
        return answer;
    }
    --visit.spawns[report.monster];
    ++visit.killsSinceBoss;
    if (boss) {
        visit.passed = true;
    } else {
        visit.killCredit = KillCredit(visit, *map, now) - 1.0;
        visit.creditSeconds = now;
    }
    answer.Write(true);
    reward.WriteDate(answer, 0);
    answer.Write(passed);
    return answer;
}

}  // namespace

void AddMapHandlers(HandlerTable& table) {
    using transport::NPT_MESSAGE;
    using transport::NPT_REQUEST;
    const HandlerEntry entries[] = {
        {NPT_REQUEST, Id(GameProtocol::EnterMap), SessionNeed::Account, &EnterMap},
        {NPT_MESSAGE, Id(GameProtocol::SpawnMonster), SessionNeed::Account, &SpawnMonster},
        {NPT_MESSAGE, Id(GameProtocol::KillMonsterMsg), SessionNeed::Account, &KillMonster},
    };
    table.Add(entries);
}

}  // namespace arpg::server
