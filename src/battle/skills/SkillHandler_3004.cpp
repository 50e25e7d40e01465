#include "battle/skills/MageScripts.h"

#include <fmt/format.h>

#include "battle/skills/MageSpell.h"
#include "gamedata/SkillTables.h"
#include "model/BattleRole.h"
#include "platform/runtime/Numbers.h"

namespace arpg::battle::skills {

namespace {

constexpr struct {
    int32_t arg1 = 5000;  // share of the caster's mana maximum at level 0, 1/10000
    int32_t arg2 = 30;    // ... per level
    int32_t arg3 = 150;   // fixed amount at level 0
    int32_t arg4 = 10;    // ... per level
} kArgs;

}  // namespace

void SkillHandler_3004::Write(model::BattleBuff& buff, const model::BattleRole& caster, int32_t lv) const {
    // Summed in single precision, then truncated: the stored fights depend on it.
    const float amount =
        static_cast<float>(caster.maxMP) * 0.0001f * static_cast<float>(kArgs.arg1 + lv * kArgs.arg2) +
        static_cast<float>(kArgs.arg3 + lv * kArgs.arg4);
    buff.buffArg1 = runtime::ToInt32(amount);  // set afresh by every cast
}

std::string SkillHandler_3004::GetSkillDesc(int32_t skiilLv) {
    const auto* row = gamedata::Skill_CfgDBModel::Instance().Get(SkillId);
    return "召唤真气盾，持续期间受到的伤害由真气盾承受，最多抵挡自身真气值[color=#ffff00]" +
           MageSpell::Percent(kArgs.arg1 + skiilLv * kArgs.arg2) + "%[/color]+" +
           fmt::format("[color=#ffff00]{0}[/color]伤害，", kArgs.arg3 + skiilLv * kArgs.arg4) +
           "护盾打破之后进入[color=#ffff00]" + MageSpell::Seconds(row ? row->coolDown : 0) +
           "[/color]秒的强制冷却时间";
}

}  // namespace arpg::battle::skills
