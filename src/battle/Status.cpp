/*
 * Keeps a fighter's running state around its shared BattleRole. The Init methods attach the role
 * and, for players, build the castable skill list that PlayerAi chooses from. Each frame advances
 * two timers, applies bleed, stun and mana regeneration, and then checks for death; OnDamage makes
 * the same check at once after a hit. The flags for flinching and timed buffs are cleared by
 * routines that wait out their time.
 */
#include "battle/Status.h"

#include <fmt/format.h>

#include <utility>

#include "battle/FighterDeath.h"
#include "battle/GameManage2d.h"
#include "battle/NumberPopup.h"
#include "battle/SummonLinks.h"
#include "framework/Contains.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "model/BattleRole.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/runtime/Log.h"

namespace arpg::battle {

namespace {

constexpr float kBuffStepSeconds = 1.0f;
constexpr float kManaStepSeconds = 5.0f;
constexpr float kFlinchSeconds = 0.2f;
constexpr float kPopupRise = 0.75f;
constexpr engine::Color kManaBlue{0.0f, 0.0f, 1.0f, 1.0f};

// The tag decides the side, and an object with none of the four tags counts as a monster, which
// Death removes from the scene.
FighterSide SideOf(const engine::GameObject& object) {
    if (object.CompareTag(GameManage2d::PlayerTag)) return FighterSide::Hero;
    if (object.CompareTag(GameManage2d::PlayerPVPTag)) return FighterSide::Opponent;
    if (object.CompareTag(GameManage2d::ZhaoHuanTag) || object.CompareTag(GameManage2d::ZhaoHuanPVPTag))
        return FighterSide::Summon;
    return FighterSide::Monster;
}

}  // namespace

void Status::OnStart() {
    if (!characterName.empty()) Object().SetName(characterName);
    // An animator that was set beforehand is kept; otherwise the one on this object is used.
    if (!mainSprite.WasSet()) mainSprite = Get<engine::Animator>();
}

void Status::OnFrame() {
    const float dt = engine::Clock::Delta();
    timeTicke += dt;
    mptimeTicke += dt;
    // Buffs act before the check below, so a fighter whose last hp goes to bleed dies in the same
    // frame.
    BuffStep();
    if (battleRole && !battleRole->isAlive()) Death();
}

void Status::BuffStep() {
    if (!battleRole) return;
    model::BattleRole& role = *battleRole;
    // Bleed and stun act in steps of one second: a stun takes hold at the next step after it
    // is attached and holds until the first step after it ran out.
    if (timeTicke > kBuffStepSeconds) {
        // The timer restarts at 0 and drops the excess, so one long frame of 3.5 seconds bleeds
        // once, not three times.
        timeTicke = 0.0f;
        if (const model::BattleBuff* bleed = role.getBuff(model::Const::buff::流血))
            role.setHp(role.hp - bleed->buffArg1);
        freeze = role.getBuff(model::Const::buff::眩晕) != nullptr;
    }
    // Buff times are milliseconds. Buffs that ran out stay in the list with no time left.
    const float elapsedMs = engine::Clock::Delta() * 1000.0f;
    // Times drop after the step above, so a buff that runs out in this frame could still act in
    // that step.
    for (const auto& buff : role.buffs)
        buff->decreaseRound(elapsedMs);
    if (mptimeTicke > kManaStepSeconds) {
        // The timer restarts even at full mana, so regeneration is not saved up for later.
        mptimeTicke = 0.0f;
        const int64_t regeneration = role.getAttrValue(model::Const::attr::RECOVERMP);
        if (regeneration >= 1 && role.mp < role.maxMP) {
            // The full attribute value is added and shown: at 95 of 100 with a regeneration of 10,
            // setMp gets 105 and the popup reads +10.
            role.setMp(role.mp + regeneration);
            // Without a manager there is no popup template to name, but the mana has already been
            // added.
            if (const GameManage2d* manager = GameManage2d::Instance()) {
                const engine::Transform& t = GetTransform();
                NumberPopup::Show(manager->MPPopup, t.Position() + engine::Vec3{0.0f, kPopupRise, 0.0f},
                                  t.EulerAngles(), fmt::format("+{}", regeneration), kManaBlue);
            }
        }
    }
}

void Status::InitMonsterData(std::shared_ptr<model::BattleRole> role) {
    battleRole = std::move(role);
    if (!battleRole) return;
    characterName = battleRole->BattleRoleName;
    // Monsters are identified by itemId, whereas InitPlayerData uses roleId. Both read roleInfo,
    // so a role passed in must have it set.
    characterId = battleRole->roleInfo->itemId;
    const auto* row = gamedata::MonsterCfgDBModel::Instance().Get(characterId);
    if (!row) runtime::LogWarn("monster {}: no MonsterCfg row; its picture stays", characterId);
    if (row && mIcon) mIcon->sprite = row->GetUrl();
}

void Status::InitPlayerData(std::shared_ptr<model::BattleRole> role) {
    battleRole = std::move(role);
    // Clearing the flag lets a fighter that died before be set up again and die again. It is
    // cleared even when the role is null.
    dead = false;
    if (!battleRole) return;
    characterName = battleRole->BattleRoleName;
    characterId = battleRole->roleInfo->roleId;
    const auto* row = gamedata::RoleCfgDBModel::Instance().Get(characterId);
    if (row && mIcon) mIcon->sprite = row->icon;
    // This comes last because InitSkill reads the battleRole set above. A missing RoleCfg row only
    // leaves the picture alone and does not stop the skills.
    InitSkill();
}

void Status::InitPlayerPVPData(std::shared_ptr<model::BattleRole> role) {
    InitPlayerData(std::move(role));
}

void Status::InitSkill() {
    // Clearing first makes a repeated call rebuild the list instead of adding to it. Pointers into
    // the old entries, such as those PickSkill returns, do not survive this.
    Skills.clear();
    if (!battleRole) return;
    // Without a basic-attack row nothing is left out: every skill with a row is castable.
    const gamedata::Skill_CfgEntity* basic = battleRole->GetNomarl_Skill_CfgEntity();
    for (const model::RoleSkill& skill : battleRole->getBattleSkills()) {
        // PlayerAi fires the basic attack from this same row through AttackPrefabPath and
        // BindAttackShot, so it stays out of the list.
        if (basic && skill.SkillId == basic->Id) continue;
        const auto* row = gamedata::Skill_CfgDBModel::Instance().Get(skill.SkillId);
        if (!row) continue;
        AttackSkillSetting setting;
        setting.allSkillDelay = 1.0f;
        setting.Skill_Cfg = row;
        setting.skillName = row->name;
        const std::string prefab = row->GetPrefab();
        if (engine::Templates::Exists(prefab)) {
            setting.skillPrefab = prefab;
        } else {
            // The entry is still added, without a prefab. PickSkill looks only at row, cool-down
            // and mana, so it can still choose this skill.
            runtime::LogWarn("skill {}: no projectile template {}", row->Id, prefab);
        }
        setting.skillAnimationTrigger = row->skillAnimationTrigger;
        // The table holds milliseconds and the setting seconds: 500 becomes 0.5.
        setting.castTime = static_cast<float>(row->castTime) * 0.001f;
        setting.delayTime = static_cast<float>(row->skillDelay) * 0.001f;
        setting.spawnAtPlayer = row->spawnAtPlayer == 1;
        setting.repeatBullet = row->repeatBullet;
        Skills.push_back(std::move(setting));
    }
}

// Reacts to damage that was already taken from the role; hp is not changed here. The voice plays
// for the killing hit too, since it comes before the death check.
void Status::OnDamage() {
    if (!battleRole || dead) return;
    if (!hurtVoice.empty() && framework::Contains::IsSoundOn()) {
        if (auto* source = Get<engine::AudioSource>()) source->PlayOneShot(hurtVoice);
    }
    if (!battleRole->isAlive()) Death();
}

void Status::Death() {
    if (dead) return;
    // OnFrame and OnDamage can both find the same fighter dead. Setting the flag before anything
    // else means the death is raised once, even if a handler leads back here.
    dead = true;
    // A fighter the battle already took off the field (a restart, the start of an arena
    // fight) leaves without a death: its fight is over and nothing is counted for it.
    if (Object().IsDestroyPending()) return;
    const FighterSide side = SideOf(Object());
    // Heroes and opponents keep their object after death. For the others, Raise still receives
    // this component after Destroy, so Destroy must leave it alive until Raise returns.
    if (side == FighterSide::Summon || side == FighterSide::Monster) Object().Destroy();
    FighterDeath::Raise(*this, side);
}

void Status::Flinch(engine::Vec3 dir) {
    // A stable fighter gets neither the knock direction nor the flinch nor the animation.
    if (stability) return;
    knock = dir;
    // Each knockback runs its own routine; the first to end clears the flag.
    StartRoutine("Flinch", FlinchFor(kFlinchSeconds));
    // A blocking fighter is still knocked and flinches, but its guard pose is not interrupted by
    // the hurt animation.
    if (engine::Animator* animator = mainSprite.Get(); animator && !block) animator->SetTrigger("hurt");
}

engine::Routine Status::FlinchFor(float seconds) {
    flinch = true;
    co_await engine::WaitSeconds(seconds);
    flinch = false;
}

void Status::GuardUp(std::string_view anim) {
    // A raised guard ignores further calls, so its animation is not restarted. GuardBreak has no
    // such check and fires its trigger on each call.
    if (block) return;
    block = true;
    if (engine::Animator* animator = mainSprite.Get(); animator && !anim.empty()) animator->SetTrigger(anim);
}

void Status::GuardBreak(std::string_view anim) {
    block = false;
    if (engine::Animator* animator = mainSprite.Get(); animator && !anim.empty()) animator->SetTrigger(anim);
}

// Ids 1 to 4 each select one flag and any other id does nothing. The amount is ignored, so a buff
// here is only on or off.
void Status::ApplyBuff(int32_t statId, float dur, int32_t /*amount*/) {
    bool* flag = nullptr;
    switch (statId) {
        case 1:
            flag = &barrier;
            break;
        case 2:
            flag = &mbarrier;
            break;
        case 3:
            flag = &brave;
            break;
        case 4:
            flag = &faith;
            break;
        default:
            return;
    }
    if (*flag) return;  // a running flag keeps its time
    // The routine holds a pointer to a member of this component, so the component must outlive the
    // routine.
    StartRoutine("ApplyBuff", TimedFlag(flag, dur));
}

engine::Routine Status::TimedFlag(bool* flag, float seconds) {
    *flag = true;
    co_await engine::WaitSeconds(seconds);
    *flag = false;
}

}  // namespace arpg::battle

namespace arpg::battle {

// Null covers both cases, no companion and a companion without a Status, so callers need one
// check.
Status* MinionOwner::MinionStatus() const {
    engine::GameObject* companion = MinionObject();
    return companion ? companion->Get<Status>() : nullptr;
}

}  // namespace arpg::battle
