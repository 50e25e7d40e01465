#include "battle/skills/MageScripts.h"

#include <fmt/format.h>

#include "battle/skills/MageSpell.h"
#include "model/BattleRole.h"

namespace arpg::battle::skills {

namespace {

constexpr struct {
    int32_t Count = 5;    // shots the description names; the skill row's repeatBullet fires them
    int32_t arg1 = 6000;  // damage rate at level 0, 1/10000
    int32_t arg2 = 220;   // ... per level
    int32_t arg3 = 0;     // fixed damage at level 0
    int32_t arg4 = 0;     // ... per level
} kArgs;

}  // namespace

SpellRates SkillHandler_3003::Rates(int32_t lv) const {
    return {kArgs.arg1 + lv * kArgs.arg2, kArgs.arg3 + lv * kArgs.arg4, 0};
}

std::string SkillHandler_3003::GetSkillDesc(int32_t skiilLv) {
    return "对目标方向连续射出" + fmt::format("[color=#ffff00]{0}[/color]发法术弹，", kArgs.Count) +
           "[color=#ffff00]" + MageSpell::Percent(kArgs.arg1 + skiilLv * kArgs.arg2) + "%[/color]伤害";
}

}  // namespace arpg::battle::skills
