/*
 * Computes a mage spell's damage and lands it through the standard hit rules, in two steps so that
 * the skill copy can change the amount in between. Hit joins the steps directly, while CopiedHit
 * passes the damage through SkillCopy::Before first. The text helpers format the same integer
 * rates and times for the descriptions.
 */
#include "battle/skills/MageSpell.h"

#include <fmt/format.h>

#include "battle/skills/HitRules.h"
#include "battle/skills/SkillCopy.h"
#include "battle/skills/SkillFigures.h"
#include "model/BattleRole.h"

namespace arpg::battle::skills {

namespace {

constexpr auto kMagic = model::BattleType::attackType::ATTACK_MAG;

// Two decimals of the float itself, as the skill screen has always shown them.
std::string F2(float value) {
    return fmt::format("{:.2f}", value);
}

int64_t Damage(model::BattleRole& caster, model::BattleRole& target, int32_t skillId, SpellRates rates) {
    return HitRules::Standard().Damage(caster, target, skillId, kMagic, AddRate(rates.rate), rates.fixDmg,
                                       IgnoredArmour(rates.armourShare));
}

SkillResult Land(int64_t dmg, model::BattleRole& caster, model::BattleRole& target, int32_t skillId) {
    SkillResult result;
    // Set before the rules' Land, which works on this result.
    result.dmg = dmg;
    HitRules::Standard().Land(result, caster, target, skillId, kMagic);
    return result;
}

}  // namespace

SkillResult MageSpell::Hit(model::BattleRole& caster, model::BattleRole& target, int32_t skillId,
                           SpellRates rates) {
    return Land(Damage(caster, target, skillId, rates), caster, target, skillId);
}

SkillResult MageSpell::CopiedHit(model::BattleRole& caster, model::BattleRole& target, int32_t skillId,
                                 SpellRates rates) {
    // The share is taken from the finished damage, fixed part included: 1000 at a share of 5000
    // lands as 500. The copy is counted here, whatever the roll in Land gives.
    const int64_t dmg = SkillCopy::Before(caster, skillId, Damage(caster, target, skillId, rates));
    return Land(dmg, caster, target, skillId);
}

std::string MageSpell::Percent(int32_t rate) {
    return F2(static_cast<float>(rate) * 0.01f);
}

std::string MageSpell::Seconds(int32_t ms) {
    return F2(static_cast<float>(ms) * 0.001f);
}

}  // namespace arpg::battle::skills
