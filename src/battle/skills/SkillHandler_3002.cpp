#include "battle/skills/MageScripts.h"

#include <fmt/format.h>

#include "battle/skills/MageSpell.h"
#include "model/BattleRole.h"

namespace arpg::battle::skills {

namespace {

constexpr struct {
    int32_t arg1 = 22000;  // damage rate at level 0, 1/10000
    int32_t arg2 = 100;    // ... per level
    int32_t arg3 = 15;     // fixed damage at level 0
    int32_t arg4 = 10;     // ... per level
    int32_t arg5 = 600;    // armour share ignored at level 0, 1/10000
    int32_t arg6 = 45;     // ... per level
} kArgs;

}  // namespace

SpellRates SkillHandler_3002::Rates(int32_t lv) const {
    return {kArgs.arg1 + lv * kArgs.arg2, kArgs.arg3 + lv * kArgs.arg4, kArgs.arg5 + lv * kArgs.arg6};
}

void SkillHandler_3002::AfterHit(SkillResult& result, model::BattleRole& /*target*/) const {
    result.buff = model::Const::buff::击退;
}

std::string SkillHandler_3002::GetSkillDesc(int32_t skiilLv) {
    return "向四周射出4道魔法，造成[color=#ffff00]" + MageSpell::Percent(kArgs.arg1 + skiilLv * kArgs.arg2) +
           "%[/color]+" + fmt::format("[color=#ffff00]{0}[/color]伤害，", kArgs.arg3 + skiilLv * kArgs.arg4) +
           "无视目标[color=#ffff00]" + MageSpell::Percent(kArgs.arg5 + skiilLv * kArgs.arg6) +
           "%[/color]护甲并大幅度击退目标";
}

}  // namespace arpg::battle::skills
