#pragma once
// The contract of a skill script: what one hit or cast of a skill does, and the
// skill's description at a level. Scripts are stateless after construction and
// shared by every fighter; owned by SkillHandlerManager. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "model/BattleType.h"
#include "model/Const.h"

namespace arpg::model {
class BattleRole;
}

namespace arpg::battle {

// The outcome of one hit, made per hit.
struct SkillResult {
    // Only knockback (101) acts when the projectile applies it to the target.
    model::Const::buff buff = model::Const::buff::None;
    int64_t dmg = 0;
    std::string popDamage;  // the floating number's text
    model::BattleType::attackResult result = model::BattleType::attackResult::RESULT_MISS;
};

class SkillHandler {
public:
    virtual ~SkillHandler() = default;

    // One hit or cast. `targetRole` is null for a self-cast, `zh` when the caster
    // has no summon; `index` counts the shots of the cast from 1. The base has no
    // effect (nullopt).
    [[nodiscard]] virtual std::optional<SkillResult> doSkillAction(model::BattleRole* battleRole,
                                                                   model::BattleRole* targetRole,
                                                                   int32_t index, model::BattleRole* zh);
    // The rich-text description at that level; the base has none ("").
    [[nodiscard]] virtual std::string GetSkillDesc(int32_t skilllevel);
};

}  // namespace arpg::battle
