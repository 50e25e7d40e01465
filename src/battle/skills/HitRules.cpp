/*
 * Forwards the three steps of a hit to BattleUtil and fixes their order in Strike and Land. Strike
 * computes the damage and hands over to Land, which rolls and applies; a script that must act
 * between damage and roll calls Damage and Land itself.
 */
#include "battle/skills/HitRules.h"

#include "model/BattleRole.h"
#include "model/BattleUtil.h"

namespace arpg::battle::skills {

HitRules& HitRules::Standard() {
    // Built on the first call and kept until the program ends, so scripts may hold the reference
    // for their whole life.
    static HitRules rules;
    return rules;
}

int64_t HitRules::Damage(const model::BattleRole& caster, model::BattleRole& target, int32_t skillId,
                         model::BattleType::attackType type, float addRate, int32_t fixDmg, float armorRate) {
    return model::BattleUtil::calcAttackAttrDamage(&caster, &target, skillId, type, addRate, fixDmg,
                                                   armorRate);
}

model::BattleType::attackResult HitRules::Roll(const model::BattleRole& caster,
                                               const model::BattleRole& target, int32_t skillId,
                                               model::BattleType::attackType type) {
    return model::BattleUtil::calcAttackResult(&caster, &target, skillId, type);
}

std::string HitRules::Apply(const model::BattleRole& caster, model::BattleRole& target, int32_t skillId,
                            int64_t dmg, model::BattleType::attackResult result) {
    return model::BattleUtil::notifyDamageAttack(&caster, &target, skillId, dmg, result);
}

// Not virtual itself, but each step it takes is, so a subclass changes a step and keeps the order.
SkillResult HitRules::Strike(const model::BattleRole& caster, model::BattleRole& target, int32_t skillId,
                             model::BattleType::attackType type, float addRate, int32_t fixDmg,
                             float armorRate) {
    SkillResult result;
    result.dmg = Damage(caster, target, skillId, type, addRate, fixDmg, armorRate);
    Land(result, caster, target, skillId, type);
    return result;
}

void HitRules::Land(SkillResult& result, const model::BattleRole& caster, model::BattleRole& target,
                    int32_t skillId, model::BattleType::attackType type) {
    // The roll must precede Apply, which needs its outcome. result.dmg is only read here: it keeps
    // the amount from before any critical or shield.
    result.result = Roll(caster, target, skillId, type);
    result.popDamage = Apply(caster, target, skillId, result.dmg, result.result);
}

}  // namespace arpg::battle::skills
