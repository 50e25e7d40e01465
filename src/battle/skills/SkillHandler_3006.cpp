#include "battle/skills/MageScripts.h"

#include <fmt/format.h>

#include "battle/skills/MageSpell.h"
#include "battle/skills/SkillFigures.h"
#include "model/BattleRole.h"

namespace arpg::battle::skills {

namespace {

constexpr struct {
    int32_t arg1 = 24000;  // damage rate at level 0, 1/10000
    int32_t arg2 = 300;    // ... per level
    int32_t arg3 = 180;    // fixed damage at level 0
    int32_t arg4 = 15;     // ... per level
    int32_t arg5 = 1000;   // the freeze lasts (ms)
} kArgs;

}  // namespace

SpellRates SkillHandler_3006::Rates(int32_t lv) const {
    return {kArgs.arg1 + lv * kArgs.arg2, kArgs.arg3 + lv * kArgs.arg4, 0};
}

void SkillHandler_3006::AfterHit(SkillResult& /*result*/, model::BattleRole& target) const {
    // The freeze only shows its icon; it is attached whatever the roll.
    (void)target.attachBuff(model::Const::buff::冻结, kArgs.arg5, false);
}

std::string SkillHandler_3006::GetSkillDesc(int32_t skiilLv) {
    return fmt::format("对最多[color=#ffff00]{0}[/color]个目标造成", MultipleHit(SkillId)) +
           "[color=#ffff00]" + MageSpell::Percent(kArgs.arg1 + skiilLv * kArgs.arg2) + "[/color]%+" +
           fmt::format("[color=#ffff00]{0}[/color]伤害，", kArgs.arg3 + skiilLv * kArgs.arg4) +
           "并冰冻目标[color=#ffff00]" + MageSpell::Seconds(kArgs.arg5) + "[/color]秒";
}

}  // namespace arpg::battle::skills
