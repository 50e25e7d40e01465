#include "battle/skills/MageScripts.h"

#include "battle/skills/MageSpell.h"
#include "model/BattleRole.h"

namespace arpg::battle::skills {

namespace {

constexpr struct {
    int32_t arg1 = 1500;  // chance that a damaging hit marks its spell at level 0, 1/10000
    int32_t arg2 = 14;    // ... per level
    int32_t arg3 = 5000;  // damage share of a copied hit at level 0, 1/10000
    int32_t arg4 = 20;    // ... per level
} kArgs;

}  // namespace

void SkillHandler_3005::Write(model::BattleBuff& buff, const model::BattleRole& /*caster*/,
                              int32_t lv) const {
    // The mark (buffArg3) and the copy counter (buffArg4) keep their values on a renewal.
    buff.buffArg1 = kArgs.arg1 + lv * kArgs.arg2;
    buff.buffArg2 = kArgs.arg3 + lv * kArgs.arg4;
}

std::string SkillHandler_3005::GetSkillDesc(int32_t skiilLv) {
    return "所有法术造成伤害时，[color=#ffff00]" + MageSpell::Percent(kArgs.arg1 + skiilLv * kArgs.arg2) +
           "%[/color]几率复制上一次技能，造成原技能[color=#ffff00]" +
           MageSpell::Percent(kArgs.arg3 + skiilLv * kArgs.arg4) + "%[/color]的伤害，不额外消耗真气值";
}

}  // namespace arpg::battle::skills
