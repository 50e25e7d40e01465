/*
 * Estimates idle fighting by formula instead of running a battle. The player's average blow and
 * skill level give a time per monster, and the average over the map's list gives seconds per kill.
 * The idle period divided by that gives kills, which are walked through a rotation of regular
 * monsters to sum experience, with bosses added by count. ClaclTime stops after the kill time,
 * while calcOfflineBattle runs EstimateOffline and returns only its per-minute figure.
 */
#include "model/PlayerBattleModule.h"

#include <algorithm>
#include <cmath>

#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"
#include "model/BuilderUtil.h"
#include "model/ModelClock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Numbers.h"

namespace arpg::model {

namespace {

constexpr double kMissingMonsterSeconds = 2.0;
constexpr double kSecondsBetweenKills = 2.0;
constexpr int32_t kFallbackParameterRow = 102;
constexpr int32_t kShortestPeriod = 300;  // seconds; a shorter idle period earns nothing
constexpr int64_t kHardExpBonus = 5000;   // 1/10000, on difficulty 1

const gamedata::mapEntity* CurrentMap(const GamePlayer& player, const PlayerBattleModule::Options& options) {
    const int32_t battleMap =
        options.battleMapId > 0 ? options.battleMapId : gamedata::mapEntity::getMinMapId();
    const int32_t mapId = std::max(battleMap, player.getPlayerData().stateEntity.curBattleMap);
    return gamedata::mapDBModel::Instance().Get(mapId);
}

int32_t CriticalConstant(int32_t level) {
    const auto& table = gamedata::battleParameterDBModel::Instance();
    const gamedata::battleParameterEntity* row = table.Get(level);
    // A level without a row borrows the fallback row. If that is absent too, the constant is 0 and
    // any positive critical rating gives a rate of 1.
    if (!row) row = table.Get(kFallbackParameterRow);
    return row ? row->critical : 0;
}

// The player's side of every kill time: the damage per blow averaged over criticals, and the
// skill-level factor. Null (logged) when the player cannot kill anything.
struct Striker {
    float damage = 0;  // (1 - c) × a + c × a × k, in float
    double skillFactor = 0;
    int64_t attack = 0;
    float critRate = 0;
    float critFactor = 0;
    double skillLevel = 0;
};

std::optional<Striker> MakeStriker(GamePlayer& player) {
    const std::unique_ptr<BattleRole> fighter = player.getPlayerData().getBattleRole();
    Striker s;
    const float critical = static_cast<float>(fighter->getAttrValue(Const::attr::CRITICAL));
    const float sum = critical + static_cast<float>(CriticalConstant(player.getLevel()));
    // A rating of 300 against a constant of 700 gives 300 / 1000 = 0.3. The test on the sum avoids
    // dividing by zero.
    s.critRate = sum > 0 ? std::min(critical / sum, 1.0f) : 0.0f;  // no rating, no constant: no criticals

    int64_t levels = 0;
    int32_t learnt = 0;
    for (const RoleSkill& skill : fighter->getBattleSkills()) {
        // The stored SkillLevel only decides whether a skill counts; the level that is averaged
        // comes from GetSkillLv.
        if (skill.SkillLevel <= 0) continue;
        levels += fighter->GetSkillLv(skill.SkillId);
        ++learnt;
    }
    if (learnt == 0) {
        runtime::LogInfo("offline estimate: player {} has no skill above level 0", player.getId());
        return std::nullopt;
    }
    s.skillLevel = static_cast<double>(levels) / learnt;
    // The small exponent flattens the gain from levels: an average of 1 gives 1.0, and an average
    // of 10 gives about 2.24.
    s.skillFactor = std::pow(s.skillLevel, 0.35);

    s.attack = (fighter->getAttrValue(Const::attr::MAXDMG) + fighter->getAttrValue(Const::attr::MINDMG)) / 2;
    // In units of 1/10000, no bonus gives a factor of 1.8 and a bonus of 2000 gives 2.0.
    s.critFactor =
        static_cast<float>(fighter->getAttrValue(Const::attr::BUFF_CRITICAL_DAMAGE) + 18000) * 0.0001f;
    const float a = static_cast<float>(s.attack);
    // With a rate of 0.3, an attack of 100 and a factor of 1.8 this is 70 + 54 = 124.
    s.damage = (1.0f - s.critRate) * a + s.critRate * a * s.critFactor;
    // The comparisons are negated so that NaN is rejected as well. KillTime divides by both values
    // and relies on this test.
    if (!(s.damage > 0) || !(s.skillFactor > 0) || !std::isfinite(s.skillFactor)) {
        runtime::LogInfo("offline estimate: player {} deals no damage (attack {}, skill level {})",
                         player.getId(), s.attack, s.skillLevel);
        return std::nullopt;
    }
    return s;
}

std::optional<double> KillTime(GamePlayer& player, const gamedata::mapEntity& map) {
    const std::vector<int32_t>& monsters = map.getMonsterIdList();
    if (monsters.empty()) {
        runtime::LogInfo("offline estimate: map {} has no monsters", map.Id);
        return std::nullopt;
    }
    const std::optional<Striker> striker = MakeStriker(player);
    if (!striker) return std::nullopt;
    const int32_t nandu = player.getPlayerData().stateEntity.curBattleMapNadu;
    double total = 0;
    for (int32_t monsterId : monsters) {
        // A monster whose role info cannot be built still takes part in the average, with this
        // default time.
        double m = kMissingMonsterSeconds;
        if (auto info = BuilderUtil::genMonsterRoleInfoBuilder(monsterId, nandu)) {
            const BattleRole monster(std::move(info));
            // 2480 health against damage 124 and a skill factor of 2 gives 20 / 2 × 0.5 = 5
            // seconds.
            m = static_cast<double>(monster.getMaxHp()) / static_cast<double>(striker->damage) /
                striker->skillFactor * 0.5;
            runtime::LogDebug(
                " 怪物id:{0} 怪物血量 {1} 本方攻击 {2} 暴击率 {3} 暴击伤害:{4} 技能平均等级{5}  "
                "技能平均等级的0.35次方 "
                "{6}  击杀时间 {7}",
                monsterId, monster.getMaxHp(), striker->attack, striker->critRate, striker->critFactor,
                striker->skillLevel, striker->skillFactor, m);
        }
        total += m;
    }
    // The pause is added once, after averaging: monsters of 5 and 2 seconds give 3.5 + 2 = 5.5. An
    // id listed twice weighs twice.
    const double seconds = total / static_cast<double>(monsters.size()) + kSecondsBetweenKills;
    if (!std::isfinite(seconds)) {
        runtime::LogInfo("offline estimate: map {} gives no finite kill time", map.Id);
        return std::nullopt;
    }
    return seconds;
}

}  // namespace

std::optional<double> PlayerBattleModule::ClaclTime(GamePlayer& player, const Options& options) {
    const gamedata::mapEntity* map = CurrentMap(player, options);
    // Without a map row this still answers with a time, whereas EstimateOffline returns all zeros.
    if (!map) return kMissingMonsterSeconds;
    return KillTime(player, *map);
}

PlayerBattleModule::Estimate PlayerBattleModule::EstimateOffline(GamePlayer& player, const Options& options,
                                                                 const runtime::DateTime& now) {
    Estimate out;
    const gamedata::mapEntity* map = CurrentMap(player, options);
    if (!map) return out;
    const std::optional<double> killTime = KillTime(player, *map);
    if (!killTime) {
        runtime::LogInfo("offline estimate: player {} earns 0 on map {}", player.getId(), map->Id);
        return out;
    }
    double t = *killTime;
    // Every kill takes the 2 s between kills at least, which also bounds the kills counted.
    const double cap = std::max(options.fastKillSeconds, kSecondsBetweenKills);
    const auto& fast = options.fastKillPlayerIds;
    // The cap only shortens: a listed player who already kills faster keeps the faster time.
    if (t > cap && std::find(fast.begin(), fast.end(), player.getId()) != fast.end()) t = cap;
    out.secondsPerKill = t;

    const int32_t period = std::clamp(options.offlineSeconds, 0, SysBasicCfg::getMaxOfflineTime());
    const PlayerData& data = player.getPlayerData();
    const StateEntity& state = data.stateEntity;
    const int32_t kills = runtime::ToInt32(static_cast<double>(period) / t);
    // Integer division drops an unfinished boss cycle: 600 kills at one boss per 250 give 2. A
    // count of 0 or less means no bosses and avoids the division.
    int32_t bossKills = map->bossShuaXinCount > 0 ? kills / map->bossShuaXinCount : 0;
    // With a limit of 1000 on a map not yet passed, a fight value of 999 keeps 80% of the boss
    // kills, 1000 to 1499 keeps 90%, and 1500 keeps them all. Regular kills are not cut.
    if (map->Id > state.PassMapId) {
        const int64_t fight = GamePlayer::getFightValue(data);
        const int32_t limit = map->limitPower;
        if (fight < limit) {
            bossKills = runtime::ToInt32(bossKills * 0.8);
        } else if (static_cast<double>(fight) < limit * 1.5) {
            bossKills = runtime::ToInt32(bossKills * 0.9);
        }
    }
    // secondsPerKill is already set here, so a short period still reports it while kills and
    // experience stay 0. This exit also keeps period / 60 at 5 or more for the division at the
    // end.
    if (period < kShortestPeriod) return out;
    out.kills = kills;
    out.bossKills = bossKills;

    int64_t bonus = data.MainRoleEntity.attribute.getValue(Const::attr::BUFF_EXP_DROP);
    if (state.curBattleMapNadu == 1) bonus += kHardExpBonus;
    // The bonus is in 1/10000, so 5000 gives f = 1.5.
    const float f = static_cast<float>(bonus) * 0.0001f + 1.0f;

    // Bosses come by count, not in the rotation; a monster without a row yields nothing known.
    std::vector<int32_t> rotation;
    const auto& monsters = gamedata::MonsterCfgDBModel::Instance();
    for (int32_t id : map->getMonsterIdList()) {
        const auto* row = monsters.Get(id);
        // Skipped monsters take no slot in the rotation, although they did count towards the
        // average kill time.
        if (row && row->isBoss < 1) rotation.push_back(row->dropExp);
    }
    int64_t exp = 0;
    if (!rotation.empty()) {
        // The simulated clock in milliseconds: double experience ends at expTime.
        const double doubleEnds = static_cast<double>(runtime::MillisFromDateTime(state.expTime));
        // The period ends at `now`, so the simulated clock starts one period earlier, at the first
        // kill.
        double clock = static_cast<double>(runtime::MillisFromDateTime(now)) - period * 1000.0;
        const double step = t * 1000.0;
        for (int32_t k = 0; k < kills; ++k) {
            const int32_t dropExp = rotation[static_cast<size_t>(k) % rotation.size()];
            // Double experience adds 0.2 to the factor: with f = 1.5 and dropExp 100, a kill gives
            // 170 instead of 150. Each kill is converted to an integer before it is summed, so
            // scaling a total could give a different figure.
            exp += doubleEnds > clock ? runtime::ToInt32((static_cast<double>(f) + 0.2) * dropExp)
                                      : runtime::ToInt32(f * static_cast<float>(dropExp));
            clock += step;
        }
    }
    // Boss experience is the row's plain amount per kill; neither f nor the 0.2 is applied.
    if (const auto* boss = monsters.Get(map->bossId)) exp += int64_t{bossKills} * boss->dropExp;
    out.exp = exp;
    // Only whole minutes divide: a period of 3630 seconds counts as 60.
    out.expPerMinute = exp / (period / 60);
    return out;
}

int64_t PlayerBattleModule::calcOfflineBattle(GamePlayer& player, const Options& options,
                                              const runtime::DateTime& now) {
    return EstimateOffline(player, options, now).expPerMinute;
}

int64_t PlayerBattleModule::calcOfflineBattle(GamePlayer& player, const Options& options) {
    return calcOfflineBattle(player, options, ModelClock::LocalNow());
}

}  // namespace arpg::model
