/*
 * Turns one summon cast into a companion, with nearly all the work in OnStart. The caster is
 * reached through the projectile's BulletStatus, its tag picks the template, and its attack
 * controller both yields the previous companion and receives the new one. Caster, tag and template
 * are tested before the old companion is killed, so a refusal at those tests leaves it alive. The
 * new fighter gets a combat state of its own, built from a scaled copy of the caster's
 * description.
 */
#include "battle/SummonSkill.h"

#include <memory>

#include "battle/BulletStatus.h"
#include "battle/FighterUids.h"
#include "battle/GameManage2d.h"
#include "battle/NumberPopup.h"
#include "battle/Status.h"
#include "battle/SummonLinks.h"
#include "battle/skills/HunterSkills.h"
#include "model/BattleRole.h"
#include "model/KelmRand.h"
#include "model/RoleInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Numbers.h"

namespace arpg::battle {

namespace {

constexpr float kLifetime = 0.1f;

// The companion's description: the caster's identity, the summon attack at level 1 and
// every attribute of the caster's description (buffs left out) at the share `rate`.
std::shared_ptr<model::RoleInfo> CompanionInfo(const model::BattleRole& caster, int32_t rate) {
    // Requires caster.roleInfo to be set. The values go into a new description, so the scaling
    // leaves the caster's own untouched.
    const model::RoleInfo& source = *caster.roleInfo;
    auto info = std::make_shared<model::RoleInfo>();
    info->roleId = source.roleId;
    info->prof = source.prof;
    info->Level = source.Level;
    info->itemId = source.itemId;
    // ZhaoHuanAi binds every shot to this row, and the row's script reads its level from the
    // companion, not from the caster.
    info->addSkills({SummonSkill::kCompanionAttackId, 1});
    // A rate of 6600 gives a share of about 0.66, so an attribute of 1000 becomes about 660.
    const float share = static_cast<float>(rate) * 0.0001f;
    for (const auto& [id, value] : source.attribute.getAttrMap())
        info->attribute.add(id, runtime::ToInt64(static_cast<float>(value) * share));
    return info;
}

// Pairs each collider of one object with each of the other, two against three making six calls; a
// pair left out would still collide.
void IgnoreEachOther(engine::GameObject& a, engine::GameObject& b) {
    for (engine::Collider* ca : a.GetAll<engine::Collider>())
        for (engine::Collider* cb : b.GetAll<engine::Collider>())
            engine::Physics::IgnoreCollision(*ca, *cb);
}

}  // namespace

int32_t SummonSkill::GetRate(int32_t lv) {
    return skills::SkillHandler_2004::GetRate(lv);
}

void SummonSkill::OnStart() {
    // Started before any test, so the object also goes when one of the early returns below is
    // taken.
    StartRoutine("Remove", RemoveAfter(kLifetime));
    const auto* bullet = Get<BulletStatus>();
    engine::GameObject* caster = bullet ? bullet->shooter.Get() : nullptr;
    MinionOwner* controller = caster ? caster->Get<MinionOwner>() : nullptr;
    const Status* casterStatus = caster ? caster->Get<Status>() : nullptr;
    // The warning below also covers a caster that has a controller but no fighter component or no
    // combat state yet.
    if (!controller || !casterStatus || !casterStatus->battleRole) {
        runtime::LogWarn("summon skill: the caster is gone or has no attack controller; nothing is summoned");
        return;
    }
    std::string path;
    if (caster->CompareTag(GameManage2d::PlayerTag)) {
        path = heroCompanion;
    } else if (caster->CompareTag(GameManage2d::PlayerPVPTag)) {
        path = opponentCompanion;
    } else {
        runtime::LogWarn("summon skill: a caster tagged {} summons nothing", caster->Tag());
        return;
    }
    if (!engine::Templates::Exists(path)) {
        runtime::LogError("summon skill: no companion template {}", path);
        return;
    }
    // A new summoning first kills the previous companion: one per caster.
    if (Status* previous = controller->MinionStatus()) previous->Death();

    // The skill object itself is moved and the companion then spawns at its position. dx is a
    // whole number, so the sideways offset goes in steps of one and can be 0.
    const int32_t dx = model::KelmRand::randInt(-3, 3);
    const float dy = model::KelmRand::randFloat(1.0f, 1.5f);
    GetTransform().Translate({static_cast<float>(dx), dy, 0.0f});

    engine::GameObject* companion =
        SpawnTemplate(path, GetTransform().Position(), caster->GetTransform().EulerAngles(), "summon skill");
    // A failed spawn leaves the caster without a companion, since the previous one has already
    // been killed.
    if (!companion) return;
    if (auto* ai = companion->Get<CompanionMaster>()) ai->SetMaster(*caster, true);
    IgnoreEachOther(*caster, *companion);
    controller->SetMinion(*companion);

    Status* fighter = companion->Get<Status>();
    if (!fighter) {
        runtime::LogError("summon skill: companion template {} has no fighter component", path);
        return;
    }
    fighter->UID = FighterUids::Next();
    const model::BattleRole& casterRole = *casterStatus->battleRole;
    // Level and attributes are read once, here; later changes to the caster's description do not
    // reach this companion.
    const int32_t rate = GetRate(casterRole.GetSkillLv(kSummonSkillId));
    auto role = std::make_shared<model::BattleRole>(CompanionInfo(casterRole, rate));
    role->BattleRoleName = "召唤";
    fighter->InitPlayerData(std::move(role));
    if (engine::SpriteRenderer* icon = fighter->mIcon.Get()) icon->sprite = kCompanionPicture;
}

engine::Routine SummonSkill::RemoveAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    Object().Destroy();
}

}  // namespace arpg::battle
