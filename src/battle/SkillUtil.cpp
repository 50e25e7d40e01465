#include "battle/SkillUtil.h"

#include "battle/SkillHandlerManager.h"
#include "gamedata/SkillTables.h"
#include "model/BattleUtil.h"

namespace arpg::battle {

SkillResult SkillUtil::CalcSkillEffect(model::BattleRole* battleRole, int32_t skillId,
                                       model::BattleRole* targetRole, int32_t index, model::BattleRole* zh) {
    if (const auto* row = gamedata::Skill_CfgDBModel::Instance().Get(skillId)) {
        if (SkillHandler* script = SkillHandlerManager::getInstance().getSkillHandler(row->ScriptId)) {
            if (auto result = script->doSkillAction(battleRole, targetRole, index, zh)) return *result;
        }
    }
    return PlainHit(battleRole, skillId, targetRole);
}

SkillResult SkillUtil::PlainHit(model::BattleRole* battleRole, int32_t skillId,
                                model::BattleRole* targetRole) {
    using model::BattleType;
    SkillResult result;
    // The damage's draw comes before the roll's two: a replayed fight draws in this order.
    result.dmg = model::BattleUtil::calcAttackAttrDamage(battleRole, targetRole, skillId,
                                                         BattleType::attackType::ATTACK_PHY, 0.0f, 0, 0.0f);
    result.result = model::BattleUtil::calcAttackResult(battleRole, targetRole, skillId,
                                                        BattleType::attackType::ATTACK_PHY);
    result.popDamage =
        model::BattleUtil::notifyDamageAttack(battleRole, targetRole, skillId, result.dmg, result.result);
    return result;
}

}  // namespace arpg::battle
