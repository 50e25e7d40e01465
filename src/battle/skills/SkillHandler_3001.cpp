#include "battle/skills/MageScripts.h"

#include <fmt/format.h>

#include "battle/skills/MageSpell.h"
#include "model/BattleRole.h"

namespace arpg::battle::skills {

namespace {

constexpr struct {
    int32_t arg1 = 18000;     // damage rate at level 0, 1/10000
    int32_t arg2 = 82;        // ... per level
    int32_t arg6 = 13;        // fixed damage at level 0
    int32_t arg7 = 7;         // ... per level
    int32_t arg3 = 20;        // mana maximum raised at level 0, points
    int32_t arg4 = 4;         // ... per level
    int32_t arg5 = 99999000;  // the raise lasts (ms): longer than any battle
} kArgs;

}  // namespace

std::optional<SkillResult> SkillHandler_3001::doSkillAction(model::BattleRole* battleRole,
                                                            model::BattleRole* targetRole, int32_t /*index*/,
                                                            model::BattleRole* /*zh*/) {
    SkillResult result;
    if (!battleRole || !targetRole) return result;
    const int32_t lv = battleRole->GetSkillLv(SkillId);
    result = MageSpell::Hit(*battleRole, *targetRole, SkillId,
                            {kArgs.arg1 + lv * kArgs.arg2, kArgs.arg6 + lv * kArgs.arg7, 0});
    // Every hit renews the raise and writes the same amount again: raises do not add up.
    if (model::BattleBuff* mana = battleRole->attachBuff(model::Const::buff::法力值, kArgs.arg5, false))
        mana->buffArg1 = kArgs.arg3 + lv * kArgs.arg4;
    return result;
}

std::string SkillHandler_3001::GetSkillDesc(int32_t skiilLv) {
    return fmt::format(
        "对单体目标造成[color=#ffff00]{0}%[/color] +[color=#ffff00]{1}[/color] "
        "法术伤害，提升自身[color=#ffff00]{2}[/"
        "color]点真气值",
        MageSpell::Percent(kArgs.arg1 + skiilLv * kArgs.arg2), kArgs.arg6 + skiilLv * kArgs.arg7,
        kArgs.arg3 + skiilLv * kArgs.arg4);
}

}  // namespace arpg::battle::skills
