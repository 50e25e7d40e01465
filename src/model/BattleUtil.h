#pragma once
// The maths of one blow of the real-time battle: the hit, critical or miss roll, the damage and
// applying it with its popup text, and the choice of the next skill. The float steps stay float:
// the game service works the same numbers the same way, and a seeded fight must replay exactly.
// Stateless apart from the run's one random generator; main thread.

#include <cstdint>
#include <string>

#include "model/BattleRole.h"
#include "model/BattleType.h"

namespace arpg::gamedata {
struct Skill_CfgEntity;
}

namespace arpg::model {

class BattleUtil {
public:
    // The chance to hit (at least 0.1) and the critical chance of attacker against defender,
    // from their stored ratings, levels and the battleParameter rows of their levels (row 102
    // for a level without one). Without any row both are NaN, which neither roll takes.
    [[nodiscard]] static float calcHitRate(const BattleRole& attacker, const BattleRole& defender);
    [[nodiscard]] static float calcCritRate(const BattleRole& attacker, const BattleRole& defender);

    // Draws 1..99 for the hit and then 1..99 for the critical, both on every call and in that
    // order, before either is compared. A null role is a miss and draws nothing.
    [[nodiscard]] static BattleType::attackResult calcAttackResult(const BattleRole* attacker,
                                                                   const BattleRole* defender,
                                                                   int32_t skillId,
                                                                   BattleType::attackType attackType);

    // The damage of one blow before a critical and a shield: a draw in the damage range, cut by
    // the defender's armour and the defence of the attack's kind, times (addRate + 1), plus
    // fixDmg. armorRate is minus the skill's armour-ignore share. 0 for a null role; 1 when it
    // cannot be worked out (no parameter row, a result that is not a finite number: logged).
    [[nodiscard]] static int64_t calcAttackAttrDamage(const BattleRole* attacker, BattleRole* defender,
                                                      int32_t skillId, BattleType::attackType attackType,
                                                      float addRate, int32_t fixDmg, float armorRate);

    // Applies the blow to the defender (critical multiplier, then the magic shield) and returns
    // the popup: the damage, "暴击 " + the damage, "闪避" for a miss; "" for a null role. A shield
    // whose amount reaches 0 ends (no time left).
    static std::string notifyDamageAttack(const BattleRole* attacker, BattleRole* defender, int32_t skillId,
                                          int64_t damage, BattleType::attackResult damageResult);

    // Of the fighter's skills usable in curRound (the battle's round counter) that have a
    // Skill_Cfg row, the one with the longest cool-down, the earlier on a tie; null when none.
    // Asking creates the missing cool-down entries.
    [[nodiscard]] static const gamedata::Skill_CfgEntity* selectUseSkill(BattleRole& role, int32_t curRound);
};

}  // namespace arpg::model
