/*
 * The row, its script and the script's result are tried in turn, and a gap at any step falls
 * through to one shared fallback.
 */
#include "battle/SkillUtil.h"

#include "battle/SkillHandlerManager.h"
#include "battle/skills/HitRules.h"
#include "gamedata/SkillTables.h"

namespace arpg::battle {

SkillResult SkillUtil::CalcSkillEffect(model::BattleRole* battleRole, int32_t skillId,
                                       model::BattleRole* targetRole, int32_t index, model::BattleRole* zh) {
    if (const auto* row = gamedata::Skill_CfgDBModel::Instance().Get(skillId)) {
        if (SkillHandler* script = SkillHandlerManager::getInstance().getSkillHandler(row->ScriptId)) {
            // A result with 0 damage still ends the hit here; only nullopt goes on to the plain
            // hit.
            if (auto result = script->doSkillAction(battleRole, targetRole, index, zh)) return *result;
        }
    }
    // A self-cast has a null target, so the fallback then gives the default result: 0 damage and
    // RESULT_MISS.
    return PlainHit(battleRole, skillId, targetRole);
}

SkillResult SkillUtil::PlainHit(model::BattleRole* battleRole, int32_t skillId,
                                model::BattleRole* targetRole) {
    // Without both fighters nothing is drawn and nothing lands.
    if (!battleRole || !targetRole) return SkillResult{};
    return skills::HitRules::Standard().Strike(*battleRole, *targetRole, skillId,
                                               model::BattleType::attackType::ATTACK_PHY, 0.0f, 0, 0.0f);
}

}  // namespace arpg::battle
