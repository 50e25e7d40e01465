#pragma once
// The shape the mage's damage scripts share: the rates in single precision, the
// magic damage, the roll and its application, and the numbers of their descriptions.
// Stateless; main thread only.

#include <cstdint>
#include <string>

#include "battle/SkillHandler.h"

namespace arpg::model {
class BattleRole;
}

namespace arpg::battle::skills {

// What a spell hands the combat rules: a rate and an ignored armour share, both in 1/10000.
struct SpellRates {
    int32_t rate = 10000;  // 10000 deals the plain damage
    int32_t fixDmg = 0;
    int32_t armourShare = 0;  // the share of the target's armour the spell ignores
};

class MageSpell {
public:
    // One hit: the magic damage ((rate / 10000) times the rolled damage after armour and
    // defence, plus fixDmg), the roll, then the damage applied with its text.
    [[nodiscard]] static SkillResult Hit(model::BattleRole& caster, model::BattleRole& target,
                                         int32_t skillId, SpellRates rates);
    // The same under the skill copy: a hit of the marked spell deals the copy's share of the
    // damage and is counted (SkillCopy::Before) before the roll.
    [[nodiscard]] static SkillResult CopiedHit(model::BattleRole& caster, model::BattleRole& target,
                                               int32_t skillId, SpellRates rates);

    // A rate in 1/10000 as a percentage with two decimals: 7650 is "76.50".
    [[nodiscard]] static std::string Percent(int32_t rate);
    // Milliseconds as seconds with two decimals: 5000 is "5.00".
    [[nodiscard]] static std::string Seconds(int32_t ms);
};

}  // namespace arpg::battle::skills
