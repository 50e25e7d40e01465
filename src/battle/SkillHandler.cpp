/*
 * A script that overrides nothing gives no result, which makes SkillUtil::CalcSkillEffect fall
 * back to its plain hit.
 */
#include "battle/SkillHandler.h"

namespace arpg::battle {

std::optional<SkillResult> SkillHandler::doSkillAction(model::BattleRole*, model::BattleRole*, int32_t,
                                                       model::BattleRole*) {
    return std::nullopt;
}

std::string SkillHandler::GetSkillDesc(int32_t) {
    return {};
}

}  // namespace arpg::battle
