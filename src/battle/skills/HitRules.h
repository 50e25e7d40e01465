#pragma once
// The combat rules a skill script calls for one hit: the damage, the hit roll and
// applying the blow, and the one order in which a hit calls them. The standard rules are
// the model's; a test stands in rules of its own to script the draws and see what a
// script asked for. Stateless; main thread only.

#include <cstdint>
#include <string>

#include "battle/SkillHandler.h"
#include "model/BattleType.h"

namespace arpg::model {
class BattleRole;
}

namespace arpg::battle::skills {

class HitRules {
public:
    virtual ~HitRules() = default;

    // The model's rules (BattleUtil), shared by every script.
    [[nodiscard]] static HitRules& Standard();

    // The blow's damage before a critical and a shield: (addRate + 1) × the rolled base
    // damage after armour and defence, plus fixDmg; armorRate is minus the share of the
    // target's armour that the skill ignores.
    [[nodiscard]] virtual int64_t Damage(const model::BattleRole& caster, model::BattleRole& target,
                                         int32_t skillId, model::BattleType::attackType type, float addRate,
                                         int32_t fixDmg, float armorRate);
    [[nodiscard]] virtual model::BattleType::attackResult Roll(const model::BattleRole& caster,
                                                               const model::BattleRole& target,
                                                               int32_t skillId,
                                                               model::BattleType::attackType type);
    // Applies the blow (critical, then the shield) and gives the floating number's text.
    virtual std::string Apply(const model::BattleRole& caster, model::BattleRole& target, int32_t skillId,
                              int64_t dmg, model::BattleType::attackResult result);

    // One hit: damage, roll, then the blow applied with its text. The damage's draw comes
    // before the roll's two: a replayed fight draws in this order.
    [[nodiscard]] SkillResult Strike(const model::BattleRole& caster, model::BattleRole& target,
                                     int32_t skillId, model::BattleType::attackType type, float addRate,
                                     int32_t fixDmg, float armorRate);
    // The roll and the blow for the damage already in result.dmg.
    void Land(SkillResult& result, const model::BattleRole& caster, model::BattleRole& target,
              int32_t skillId, model::BattleType::attackType type);
};

}  // namespace arpg::battle::skills
