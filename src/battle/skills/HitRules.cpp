#include "battle/skills/HitRules.h"

#include "model/BattleRole.h"
#include "model/BattleUtil.h"

namespace arpg::battle::skills {

HitRules& HitRules::Standard() {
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

}  // namespace arpg::battle::skills
