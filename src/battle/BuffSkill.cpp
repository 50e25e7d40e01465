#include "battle/BuffSkill.h"

#include "battle/BulletStatus.h"
#include "battle/SkillUtil.h"
#include "battle/Status.h"
#include "battle/SummonLinks.h"
#include "gamedata/SkillTables.h"
#include "platform/engine/GameObject.h"

namespace arpg::battle {

void BuffSkill::OnStart() {
    const auto* bullet = Get<BulletStatus>();
    engine::GameObject* caster = bullet ? bullet->shooter.Get() : nullptr;
    // Only a fighter with an attack controller casts self-buffs.
    const MinionOwner* controller = caster ? caster->Get<MinionOwner>() : nullptr;
    if (!controller) return;
    const Status* companion = controller->MinionStatus();
    model::BattleRole* summon = companion ? companion->battleRole.get() : nullptr;
    const Status* fighter = caster->Get<Status>();
    if (!fighter || !fighter->battleRole) return;
    const int32_t skill = bullet->skill_Cfg ? bullet->skill_Cfg->Id : 0;
    // The script's effect on the caster and its summon is the point; the result is not used.
    (void)SkillUtil::CalcSkillEffect(fighter->battleRole.get(), skill, nullptr, 1, summon);
}

}  // namespace arpg::battle
