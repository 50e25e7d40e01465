#pragma once
// The one entry point through which a hit or a self-cast reaches a skill script.
// Stateless; main thread only.

#include <cstdint>

#include "battle/SkillHandler.h"

namespace arpg::battle {

class SkillUtil {
public:
    // The script of the skill row's ScriptId resolves the hit. Without a row (monster
    // attacks, the attack controller's shots: skill id 0), without a script for the row, or
    // when the script gives no result (the base script until a profession's scripts
    // exist), it is a plain physical hit: damage, roll, then the damage applied with its text.
    [[nodiscard]] static SkillResult CalcSkillEffect(model::BattleRole* battleRole, int32_t skillId,
                                                     model::BattleRole* targetRole, int32_t index,
                                                     model::BattleRole* zh);
    // The plain physical hit alone.
    [[nodiscard]] static SkillResult PlainHit(model::BattleRole* battleRole, int32_t skillId,
                                              model::BattleRole* targetRole);
};

}  // namespace arpg::battle
