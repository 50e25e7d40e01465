#pragma once
// The mage's skill copy (buff 11 on the caster) as the damaging spells 3002, 3003 and 3006
// use it: a hit of the marked spell is a copy at a share of the damage, and every hit may
// mark its spell for the hero AI to cast again for free. The mark and the copy counter live
// in the buff alone (buffArg3 the marked skill, buffArg4 the copies delivered). Stateless;
// main thread only.

#include <cstdint>

namespace arpg::model {
class BattleRole;
class RandomSource;
}  // namespace arpg::model

namespace arpg::battle::skills {

class SkillCopy {
public:
    // Before the roll: when `skillId` is marked, the hit is a copy; it deals buffArg2 / 10000
    // of `dmg` and is counted. Otherwise `dmg` as it is.
    [[nodiscard]] static int64_t Before(model::BattleRole& caster, int32_t skillId, int64_t dmg);
    // Last: with a running copy buff, a roll of 1..9999 below buffArg1 marks `skillId` (a later
    // mark by another spell replaces it). Draws nothing without the buff.
    static void After(model::BattleRole& caster, int32_t skillId, model::RandomSource& rolls);
};

}  // namespace arpg::battle::skills
