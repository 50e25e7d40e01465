#include "battle/BulletStatus.h"

#include <algorithm>
#include <utility>

#include "battle/GameManage2d.h"
#include "battle/NumberPopup.h"
#include "battle/SkillUtil.h"
#include "battle/Status.h"
#include "battle/SummonLinks.h"
#include "framework/Contains.h"
#include "gamedata/SkillTables.h"
#include "model/BattleRole.h"
#include "model/BattleUtil.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/runtime/Numbers.h"

namespace arpg::battle {

namespace {

using model::BattleType;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kCritYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kDrainRise = 0.75f;
constexpr float kShieldGrace = 0.1f;  // seconds before a shield effect checks its buff

bool IsHero(const engine::GameObject& object) {
    return object.CompareTag(GameManage2d::PlayerTag);
}

model::BattleRole* RoleOf(Status* fighter) {
    return fighter ? fighter->battleRole.get() : nullptr;
}

}  // namespace

void BulletStatus::Setting(std::shared_ptr<model::BattleRole> role, const gamedata::Skill_CfgEntity* skill,
                           std::string_view tag, engine::GameObject* owner, int32_t shot) {
    index = shot;
    battleRole = std::move(role);
    shooterTag = std::string(tag);
    shooter = owner;
    skill_Cfg = skill;
    spawnChildWhenHit.reset();
    penetrate = false;
    oneHitPerEnemy = false;
    multipleHit = 1;
    if (skill) {
        multipleHit = skill->multipleHit;
        skillId = skill->Id;
        // The column's sense is inverted: 0 makes a one-hit-per-target projectile.
        oneHitPerEnemy = skill->oneHitPerEnemy == 0;
        penetrate = skill->penetrate == 1;
    }
    if (multipleHit <= 0) multipleHit = 1;
}

bool BulletStatus::SidesMeet(std::string_view shooterSide, std::string_view target) {
    if (shooterSide == GameManage2d::PlayerTag)
        return target == GameManage2d::EnemyTag || target == GameManage2d::PlayerPVPTag ||
               target == GameManage2d::ZhaoHuanPVPTag;
    if (shooterSide == GameManage2d::EnemyTag || shooterSide == GameManage2d::PlayerPVPTag)
        return target == GameManage2d::PlayerTag || target == GameManage2d::ZhaoHuanTag;
    return false;
}

bool BulletStatus::IsCanHit(uint64_t uid) {
    const bool known = std::find(alreadyDmg.begin(), alreadyDmg.end(), uid) != alreadyDmg.end();
    if (oneHitPerEnemy) {
        if (known) return false;
        alreadyDmg.push_back(uid);
        return true;
    }
    // Without a re-hit time nothing is recorded: such a projectile hits a fighter at each new
    // entry, and its budget never stops it.
    if (!skill_Cfg || skill_Cfg->oneHitPerEnemyTime <= 0) return true;
    if (auto it = hitTime.find(uid); it != hitTime.end() && it->second > 0.0f) return false;
    hitTime[uid] = static_cast<float>(skill_Cfg->oneHitPerEnemyTime);
    if (!known) alreadyDmg.push_back(uid);
    return true;
}

bool BulletStatus::BudgetSpent() const {
    return static_cast<int64_t>(alreadyDmg.size()) >= multipleHit;
}

void BulletStatus::ShowHitNumber(engine::GameObject& target, std::string text,
                                 std::optional<engine::Color> colour) {
    const engine::Vec3 targetPosition = target.GetTransform().Position();
    const engine::Vec3 at = IsHero(target) && !effectAtTarget ? GetTransform().Position() : targetPosition;
    NumberPopup::Show(Popup, at, std::nullopt, std::move(text), colour);
}

void BulletStatus::DoHit(engine::Collider& other) {
    // 1-2: the budget, then the target and the per-target rule.
    if (BudgetSpent()) return;
    engine::GameObject& target = other.Object();
    Status* fighter = target.Get<Status>();
    if (!fighter || !fighter->battleRole || !IsCanHit(fighter->UID)) return;

    // 3: the shooter's summon, while the shooter lives.
    engine::GameObject* owner = shooter.Get();
    model::BattleRole* summon = nullptr;
    if (owner) {
        if (const auto* controller = owner->Get<MinionOwner>()) summon = RoleOf(controller->MinionStatus());
    }

    // 4: the script or the plain hit applies the damage and the buffs.
    const SkillResult result =
        SkillUtil::CalcSkillEffect(battleRole.get(), skillId, fighter->battleRole.get(), index, summon);

    // 5: the number, red on the hero whatever the result.
    engine::Color colour = result.result == BattleType::attackResult::RESULT_CRIT ? kCritYellow : kWhite;
    if (IsHero(target)) colour = kRed;
    ShowHitNumber(target, result.popDamage, colour);

    // 6: hurt sound and the death check; a dead monster's object stays until the frame ends.
    if (owner) fighter->lastHitByTag = owner->Tag();
    fighter->OnDamage();

    // 7-9: hit effect, explosion, child.
    const engine::Transform& self = GetTransform();
    SpawnTemplate(hitEffect, effectAtTarget ? target.GetTransform().Position() : self.Position(),
                  self.EulerAngles(), "projectile hit effect");
    if (bombHitSetting.enable) ExplosionDamage();
    if (spawnChildWhenHit && spawnChildWhenHit->enable) SpawnBulletChild();

    // 10: life drain heals the attacker by the amount it shows.
    if (result.result != BattleType::attackResult::RESULT_MISS && battleRole && shooter) {
        const int64_t drain = battleRole->getAttrValue(model::Const::attr::BUFF_SUCK_BLOOD);
        if (drain >= 1) {
            const int32_t amount =
                runtime::ToInt32(static_cast<float>(result.dmg) * (static_cast<float>(drain) * 0.0001f));
            if (battleRole->isAlive()) battleRole->setHp(battleRole->hp + amount);
            NumberPopup::Show(Popup,
                              shooter->GetTransform().Position() + engine::Vec3{0.0f, kDrainRise, 0.0f},
                              self.EulerAngles(), std::to_string(amount), kGreen);
        }
    }

    // 11-12: knockback, then the projectile goes unless it pierces.
    DoBuff(result.buff, target);
    if (!penetrate) DestroyProjectile();
}

void BulletStatus::DoBuff(model::Const::buff buff, engine::GameObject& other) {
    if (buff != model::Const::buff::击退) return;
    // The hero's knockback skills push only in the arena; other shooters' push everywhere.
    const GameManage2d* manager = GameManage2d::Instance();
    const bool arena = manager && manager->IsPvp();
    if (battleRole && battleRole->IsPlayer && !arena) return;
    Status* fighter = other.Get<Status>();
    if (!fighter) return;
    const engine::Vec3 direction = (other.GetTransform().Position() - GetTransform().Position()).Normalized();
    fighter->knockForce = knockBackForces;
    fighter->Flinch(direction);
}

void BulletStatus::DealDamageOnly(engine::GameObject& other, bool red) {
    if (BudgetSpent()) return;
    Status* fighter = other.Get<Status>();
    if (!fighter || !IsCanHit(fighter->UID)) return;
    // A fighter without a combat state is hit all the same: the rules give 0, a miss and "".
    model::BattleRole* target = fighter->battleRole.get();
    const int64_t damage =
        model::BattleUtil::calcAttackAttrDamage(battleRole.get(), target, skillId, AttackType, 0.0f, 0, 0.0f);
    const BattleType::attackResult roll =
        model::BattleUtil::calcAttackResult(battleRole.get(), target, skillId, AttackType);
    std::string text = model::BattleUtil::notifyDamageAttack(battleRole.get(), target, skillId, damage, roll);
    ShowHitNumber(other, std::move(text), red ? std::optional<engine::Color>(kRed) : std::nullopt);
    fighter->OnDamage();
    const engine::Transform& t = other.GetTransform();
    SpawnTemplate(hitEffect, t.Position(), t.EulerAngles(), "projectile hit effect");
}

void BulletStatus::ExplosionDamage() {
    const engine::Transform& self = GetTransform();
    const std::vector<engine::Collider*> found =
        engine::Physics::OverlapCircle(self.Position().XY(), bombHitSetting.bombRadius);
    SpawnTemplate(bombHitSetting.bombEffect, self.Position(), self.EulerAngles(), "projectile explosion");
    // Explosions never hurt arena fighters: only hero shots on monsters and monster shots on
    // the hero's side.
    std::vector<engine::Ref<engine::Collider>> colliders(found.begin(), found.end());
    for (const auto& ref : colliders) {
        engine::Collider* collider = ref.Get();
        if (!collider) continue;
        engine::GameObject& object = collider->Object();
        if (shooterTag == GameManage2d::PlayerTag && object.CompareTag(GameManage2d::EnemyTag)) {
            DealDamageOnly(object, false);
        } else if (shooterTag == GameManage2d::EnemyTag && (object.CompareTag(GameManage2d::PlayerTag) ||
                                                            object.CompareTag(GameManage2d::ZhaoHuanTag))) {
            DealDamageOnly(object, true);
        }
    }
    bombHitSetting.enable = false;
}

void BulletStatus::SpawnBulletChild() {
    if (!spawnChildWhenHit || alreadySpawn >= spawnChildWhenHit->maximumSpawn) return;
    ++alreadySpawn;
    const engine::Transform& self = GetTransform();
    engine::GameObject* child =
        SpawnTemplate(spawnChildWhenHit->child, self.Position(), self.EulerAngles(), "child projectile");
    if (!child) return;
    if (auto* bullet = child->Get<BulletStatus>())
        bullet->Setting(battleRole, skill_Cfg, shooterTag, shooter.Get(), 1);
}

void BulletStatus::DestroyProjectile() {
    if (!Object().IsDestroyPending() && engine::Clock::InFixedStep())
        removedInStep_ = engine::Clock::FixedStepCount();
    Object().Destroy();
}

bool BulletStatus::TakesContacts() const {
    if (!IsDmg) return false;
    if (!Object().IsDestroyPending()) return true;
    return removedInStep_ && engine::Clock::InFixedStep() &&
           *removedInStep_ == engine::Clock::FixedStepCount();
}

void BulletStatus::OnCreate() {
    // The template's source does not play by itself; it plays once, if sounds are on.
    if (auto* source = Get<engine::AudioSource>(); source && framework::Contains::IsSoundOn()) source->Play();
}

void BulletStatus::OnStart() {
    if (fwdPlusAfterSpawn != 0.0f) GetTransform().Translate(GetTransform().Right() * fwdPlusAfterSpawn);
}

void BulletStatus::OnFrame() {
    const float dt = engine::Clock::Delta();
    deltaTime += dt;
    if (!hitTime.empty()) {
        for (uint64_t uid : alreadyDmg) {
            if (auto it = hitTime.find(uid); it != hitTime.end()) it->second -= dt;
        }
    }
    // A shield effect lives while its shooter's shield buff runs.
    if (deltaTime > kShieldGrace && Buff == model::Const::buff::魔法盾 && shooter && battleRole &&
        !battleRole->getBuff(model::Const::buff::魔法盾)) {
        DestroyProjectile();
    }
}

void BulletStatus::OnTriggerEnter(engine::Collider& other) {
    // Only the moment of entry counts; a collider that stays inside is not hit again.
    if (!TakesContacts() || !SidesMeet(shooterTag, other.Object().Tag())) return;
    DoHit(other);
}

}  // namespace arpg::battle
