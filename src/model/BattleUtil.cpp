/*
 * Resolves a blow in separate steps: calcAttackResult rolls the outcome, calcAttackAttrDamage
 * works out the amount, and notifyDamageAttack takes both as arguments and is the one that changes
 * the defender. Ratings become ratios through Share, with constants from the battleParameter row
 * of the level of the fighter who owns the rating. The steps share the random generator, so the
 * number and order of draws are part of the result. selectUseSkill stands apart and reads only
 * skills and cool-downs.
 */
#include "model/BattleUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>

#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "model/KelmRand.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Numbers.h"

namespace arpg::model {

namespace {

using gamedata::battleParameterEntity;

// The rows whose constants stand for a level the table does not list.
constexpr int32_t kFallbackParameterRow = 102;
// 1 - 0.9 in float, the floor of the armour and defence multipliers.
constexpr float kMultiplierFloor = 1.0f - 0.9f;
// Inclusive: level 30 against 19 gets the extra critical chance, against 20 it does not.
constexpr int32_t kCritBonusLevelGap = 11;

// Null only when both the level's row and the fallback row are missing, so callers test the result
// before reading constants.
const battleParameterEntity* ParameterRow(int32_t level) {
    const auto& table = gamedata::battleParameterDBModel::Instance();
    const battleParameterEntity* row = table.Get(level);
    return row ? row : table.Get(kFallbackParameterRow);
}

// rating / (rating + constant): the sum in 64 bits, the division in float.
float Share(int64_t rating, int32_t constant) {
    // Rating 300 with constant 700 gives 0.3. A rating and constant that are both 0 give NaN,
    // which Damage catches at its end.
    return static_cast<float>(rating) / static_cast<float>(rating + constant);
}

// Negative when the attacker is the lower one: at rate 1, ten levels above adds 0.1 and ten below
// takes 0.1 away.
float LevelTerm(float rate, const BattleRole& attacker, const BattleRole& defender) {
    return rate * (static_cast<float>(attacker.level - defender.level) * 0.01f);
}

// Bypasses getAttrValue, so running buffs do not alter these ratings; Damage calls getAttrValue
// itself for armour and the damage range.
int64_t Stored(const BattleRole& role, Const::attr attr) {
    return role.attribute.getValue(attr);
}

int32_t Narrow(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The subtraction overflows only when the signs differ, so the sign of b tells which end was
// passed.
int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// The reason a blow fell back to 1; logged for the first blow only, since a bad table would
// otherwise log every blow of every fight.
int64_t FailedDamage(const char* reason) {
    // One flag serves every reason, so whichever failure comes first hides the later ones.
    // exchange returns the old value, which lets exactly one caller log.
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true)) runtime::LogWarn("attack damage: {}; the blow does 1", reason);
    return 1;
}

// Damage left after armour and defence, then the bonus rate, then the flat part. With a draw of
// 100, ar and dr both 0.5, addRate 0.2 and fixDmg 10: 1.2 × (0.5 × 0.5 × 100) + 10 = 40.
int64_t Damage(const BattleRole& attacker, const BattleRole& defender, BattleType::attackType attackType,
               float addRate, int32_t fixDmg, float armorRate) {
    const int32_t lo = Narrow(attacker.getAttrValue(Const::attr::MINDMG));
    const int32_t hi = Narrow(attacker.getAttrValue(Const::attr::MAXDMG));
    // An empty or inverted range uses lo without touching the generator, so these attributes also
    // decide how many draws a replay makes.
    const int32_t dmg = hi > lo ? KelmRand::randInt(lo, hi) : lo;

    const battleParameterEntity* pA = ParameterRow(attacker.level);
    const battleParameterEntity* pD = ParameterRow(defender.level);
    if (!pA || !pD) return FailedDamage("no battleParameter row for the level nor row 102");

    const int64_t avoid = Stored(attacker, Const::attr::BUFF_AVOID_ARMOR);
    // An avoid share of 0.25 with armorRate -0.5 gives a factor of 1.25, so armour 400 counts as
    // 500; against a row constant of 500, ar is 0.5.
    const float e = ((1.0f - Share(avoid, pA->avoidArmor)) + 1.0f + armorRate) *
                    static_cast<float>(defender.getAttrValue(Const::attr::ARMOR));
    const float ar = e / (e + static_cast<float>(pD->armor));

    const bool physical = attackType == BattleType::attackType::ATTACK_PHY;
    const int64_t pen =
        Stored(attacker, physical ? Const::attr::BUFF_PHYDEF_PENETRATE : Const::attr::BUFF_MAGDEF_PENETRATE);
    const int64_t def = Stored(defender, physical ? Const::attr::PHYDEF : Const::attr::MAGDEF);
    const int32_t penColumn = physical ? pA->phyDefPenetrate : pA->magDefPenetrate;
    const int32_t defColumn = physical ? pD->phyDef : pD->magDef;
    // Penetration shrinks the defence before it becomes a ratio: share 0.2 turns defence 500 into
    // 400, and with a column of 600 dr is 0.4.
    const float d = (1.0f - Share(pen, penColumn)) * static_cast<float>(def);
    const float dr = d / (d + static_cast<float>(defColumn));

    // The floors are compared in double on the float ratios; a magic blow has no armour floor.
    const float md = static_cast<double>(dr) > 0.9 ? kMultiplierFloor : 1.0f - dr;
    // At ar 0.95 a physical blow keeps 0.1 of its damage, a magic one 0.05.
    const float ma = physical && static_cast<double>(ar) > 0.9 ? kMultiplierFloor : 1.0f - ar;
    const float result = (addRate + 1.0f) * (ma * md * static_cast<float>(dmg)) + static_cast<float>(fixDmg);
    // NaN fails both floor comparisons above and so travels on to here; it must be stopped before
    // the conversion to an integer.
    if (!std::isfinite(result)) return FailedDamage("the damage is not a finite number");
    return runtime::ToInt64(result);
}

}  // namespace

// Shares of 0.3 for hit and 0.5 for dodge at equal levels give 0.8. There is no upper cap: at 1 or
// more the blow cannot miss, since the highest draw counts as 0.99.
float BattleUtil::calcHitRate(const BattleRole& attacker, const BattleRole& defender) {
    const battleParameterEntity* pA = ParameterRow(attacker.level);
    const battleParameterEntity* pD = ParameterRow(defender.level);
    if (!pA || !pD) return std::numeric_limits<float>::quiet_NaN();
    float hit = Share(Stored(attacker, Const::attr::HIT), pA->hit) + 1.0f -
                Share(Stored(defender, Const::attr::DODGE), pD->dodge) +
                LevelTerm(SysBasicCfg::getHitLevelRate(), attacker, defender);
    if (hit < 0.1f) hit = 0.1f;
    return hit;
}

// Left unclamped: shares of 0.3 and 0.4 at equal levels give -0.1, which no draw can meet because
// the lowest counts as 0.01.
float BattleUtil::calcCritRate(const BattleRole& attacker, const BattleRole& defender) {
    const battleParameterEntity* pA = ParameterRow(attacker.level);
    const battleParameterEntity* pD = ParameterRow(defender.level);
    if (!pA || !pD) return std::numeric_limits<float>::quiet_NaN();
    float crit = Share(Stored(attacker, Const::attr::CRITICAL), pA->critical) -
                 Share(Stored(defender, Const::attr::RESILIENCE), pD->resilience) +
                 LevelTerm(SysBasicCfg::getCritLevelRate(), attacker, defender);
    if (attacker.level - defender.level >= kCritBonusLevelGap) crit += 0.2f;
    return crit;
}

BattleType::attackResult BattleUtil::calcAttackResult(const BattleRole* attacker, const BattleRole* defender,
                                                      int32_t /*skillId*/,
                                                      BattleType::attackType /*attackType*/) {
    if (!attacker || !defender) return BattleType::attackResult::RESULT_MISS;
    const float hit = calcHitRate(*attacker, *defender);
    const float crit = calcCritRate(*attacker, *defender);
    // Two separate draws of the one generator, the hit's first, so a replayed run repeats.
    const int32_t r1 = KelmRand::randInt(100);
    const int32_t r2 = KelmRand::randInt(100);
    // The miss is tested first, so the critical chance applies only to blows that land. With hit
    // 0.805 the draws 81 to 99 miss; with crit 0.055 the draws 1 to 5 are critical. A NaN rate
    // makes both tests false and ends as a plain hit.
    if (static_cast<float>(r1) * 0.01f > hit) return BattleType::attackResult::RESULT_MISS;
    if (static_cast<float>(r2) * 0.01f <= crit) return BattleType::attackResult::RESULT_CRIT;
    return BattleType::attackResult::RESULT_HIT;
}

int64_t BattleUtil::calcAttackAttrDamage(const BattleRole* attacker, BattleRole* defender,
                                         int32_t /*skillId*/, BattleType::attackType attackType,
                                         float addRate, int32_t fixDmg, float armorRate) {
    if (!attacker || !defender) return 0;
    try {
        return Damage(*attacker, *defender, attackType, addRate, fixDmg, armorRate);
    } catch (const std::exception& e) {
        return FailedDamage(e.what());
    }
}

std::string BattleUtil::notifyDamageAttack(const BattleRole* attacker, BattleRole* defender,
                                           int32_t /*skillId*/, int64_t damage,
                                           BattleType::attackResult damageResult) {
    if (!attacker || !defender) return {};
    if (damageResult == BattleType::attackResult::RESULT_MISS) return "闪避";
    if (damageResult == BattleType::attackResult::RESULT_CRIT) {
        // The attribute counts in ten-thousandths on top of 1.8: 2000 gives a factor of 2, so 100
        // becomes about 200.
        const float factor =
            1.8f + static_cast<float>(Stored(*attacker, Const::attr::BUFF_CRITICAL_DAMAGE)) * 0.0001f;
        damage = runtime::ToInt64(static_cast<float>(damage) * factor);
    }
    if (BattleBuff* shield = defender->getBuff(Const::buff::魔法盾)) {
        // With 300 left in the shield, a blow of 500 empties it and 200 goes through; a blow of
        // 120 leaves 180 and still does 1. A blow of exactly 300 takes the second branch: shield
        // 0, damage 1.
        if (damage > shield->buffArg1) {
            damage -= shield->buffArg1;
            shield->buffArg1 = 0;
        } else {
            shield->buffArg1 = Narrow(int64_t(shield->buffArg1) - damage);
            damage = 1;
        }
        // A used-up shield breaks at once rather than running on absorbing nothing: the shield
        // skill's cool-down starts only once its shield is gone.
        if (shield->buffArg1 <= 0) shield->buffRound = 0;
    }
    // setHp stops at 0, but the popup keeps the full amount: 200 against 30 life still shows 200.
    defender->setHp(SaturatingSub(defender->hp, damage));
    switch (damageResult) {
        case BattleType::attackResult::RESULT_HIT:
            return fmt::format("{}", damage);
        case BattleType::attackResult::RESULT_CRIT:
            return fmt::format("暴击 {}", damage);
        default:
            return {};
    }
}

const gamedata::Skill_CfgEntity* BattleUtil::selectUseSkill(BattleRole& role, int32_t curRound) {
    const gamedata::Skill_CfgEntity* best = nullptr;
    const auto& table = gamedata::Skill_CfgDBModel::Instance();
    for (const RoleSkill& skill : role.getBattleSkills()) {
        // Asked before the row lookup, so a skill without a row gets its cool-down entry too. This
        // call is why the role is not const.
        if (!role.canUseSkill(skill.SkillId, curRound)) continue;
        const gamedata::Skill_CfgEntity* row = table.Get(skill.SkillId);
        if (row && (!best || row->coolDown > best->coolDown)) best = row;
    }
    return best;
}

}  // namespace arpg::model
