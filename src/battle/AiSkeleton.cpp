/*
 * Moves a fighter through chase, attack, idle and follow-the-master states once per frame, and
 * runs its timed attacks and skills as coroutines beside that step. OnStart prepares the parts the
 * rest relies on, such as the attack point, the steering child, the body settings and the icon.
 * OnFrame then searches for a target, applies stun, knock-back and forced movement, and reaches
 * Act only when no attack or skill is running. The routines and the frame step talk through shared
 * flags: attacking blocks Act, meleefwd and onMoving ask OnFrame for movement, and cancelAttack
 * tells a waiting attack to drop its shot.
 */
#include "battle/AiSkeleton.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "battle/BulletStatus.h"
#include "battle/GameManage2d.h"
#include "battle/NumberPopup.h"
#include "framework/Contains.h"
#include "gamedata/SkillTables.h"
#include "kit/GlobalStatus.h"
#include "model/BattleRole.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace arpg::battle {

namespace {

constexpr int32_t kFighterLayer = 8;
constexpr float kMeleeDashSeconds = 0.2f;
constexpr float kDashForce = 3200.0f;
constexpr float kDashSpeed = 4.0f;
// Negative because Chase multiplies it by own position minus target position, which points away
// from the target; the follow factor below works the same way.
constexpr float kPointerlessChase = -10.0f;
constexpr float kFollowMasterChase = -20.0f;
// Master rules, world units.
constexpr float kTeleportBeyond = 30.0f;
constexpr float kTeleportRaise = 0.5f;
constexpr float kMasterReached = 2.5f;
// Larger than kMasterReached on purpose of state stability: a companion stops at 2.5 and sets off
// again only beyond 3.0, so it does not flip between the two states at one boundary.
constexpr float kLeaveIdleForMaster = 3.0f;
constexpr float kLeaveAttackForMaster = 5.0f;
constexpr float kLeaveChaseBeyondDetect = 2.5f;
constexpr float kLeaveAfterActionBeyondDetect = 4.5f;
constexpr int32_t kShieldSkillId = 3004;

// Takes dy first, as atan2 does, and gives -180 to 180 degrees: dy 1, dx 1 gives 45, and dy 0, dx
// -1 gives 180.
float Degrees(float dy, float dx) {
    return std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
}

float DistanceTo(const engine::GameObject& a, const engine::GameObject& b) {
    return engine::Distance(a.GetTransform().Position(), b.GetTransform().Position());
}

// Rotates about z alone, so that the transform's Right() points at the target; Chase and the shots
// read their direction from there.
void TurnToward(engine::Transform& turned, engine::Vec3 target) {
    const engine::Vec3 from = turned.Position();
    turned.SetEulerAngles({0.0f, 0.0f, Degrees(target.y - from.y, target.x - from.x)});
}

// Without a battle manager this is false, so the OutsideChallenge preference then applies.
bool IsChallenge() {
    const GameManage2d* manager = GameManage2d::Instance();
    return manager && manager->IsTiaoZhan();
}

}  // namespace

AiSkeleton::AiSkeleton(AiTraits traits) : traits_(std::move(traits)) {}

// With dies set, OnFrame kills the fighter as soon as the master reference reads null; otherwise
// the fighter carries on without a master.
void AiSkeleton::SetMaster(engine::GameObject& masterObject, bool dies) {
    master = &masterObject;
    deadIfNoMaster = dies;
}

// Has to run before the first OnFrame: Chase dereferences IconTransform without a check, and
// EndSkill relies on the captured stability.
void AiSkeleton::OnStart() {
    engine::GameObject& self = Object();
    engine::Transform& t = GetTransform();
    self.SetTag(std::string(traits_.ownTag));
    self.SetLayer(kFighterLayer);
    if (traits_.marksGroundChild) {
        if (engine::Transform* ground = t.FindChild("juese_di"))
            ground->Object().SetTag(std::string(traits_.ownTag));
    }
    // A template's own attack point is kept; a new child is made only when there is none.
    if (!attackPoint) attackPoint = &engine::World::Create("AttackPoint", &t);
    stat = Get<Status>();
    if (!anim) {
        if (stat && stat->mainSprite) {
            anim = stat->mainSprite;
        } else {
            anim = Get<engine::Animator>();
        }
    }
    // Captured before any skill runs, because UseSkill raises the status flag and EndSkill must
    // know whether to lower it again.
    if (stat) stability = stat->stability;
    if (engine::Body* body = BodyOf()) {
        // This scale later selects the movement style: Halt keeps the fall speed and Chase walks
        // along the icon only when it is above zero.
        body->SetGravityScale(gravity);
        body->SetFreezeRotation(true);
    }
    // Face writes a rotation only when the side changes, so this flag must match the icon's actual
    // rotation from the start.
    facingRight = true;
    if (!IconTransform) IconTransform = &self;
    if (traits_.readsDensity) {
        if (const auto* collider = Get<engine::Collider>()) density = collider->Density();
    }
    if (!Get<engine::AudioSource>()) self.Add<engine::AudioSource>();
    pointer = &engine::World::Create(std::string(traits_.pointerName), &t);
    // Puts the fighter on the plane z = 0. The target search measures full three-dimensional
    // offsets, so a depth difference would count as distance.
    engine::Vec3 p = t.Position();
    p.z = 0.0f;
    t.SetPosition(p);
}

void AiSkeleton::OnFrame() {
    Status* status = stat.Get();
    if (!status || !status->battleRole) return;
    // A companion whose master is gone dies instead of acting, even while stunned.
    if (deadIfNoMaster && !master) {
        status->Death();
        return;
    }
    // Runs ahead of the stun test, so cool-downs are still updated while the fighter is frozen.
    if (traits_.skillsFromStatus) UpdateSkill();
    // Forcing Idle means the fighter has to notice its target again after the stun. Routines
    // already running are not stopped here; UseSkill looks at freeze itself before each shot.
    if (engine::Clock::TimeScale() == 0.0f || status->freeze) {
        followState = AIState::Idle;
        Halt();
        SetRun(false);
        return;
    }
    SearchStep();
    // Halting first clears the sideways speed of the previous frame, so the pushes of a dash do
    // not pile up.
    if (meleefwd) {
        Halt();
        const engine::Vec3 facing =
            attackPoint ? attackPoint->GetTransform().Right() : GetTransform().Right();
        // A body under gravity is pushed by a force: with density 1 and a 0.02 s frame that is
        // 3200 * 0.02 = 64. Other bodies get a fixed velocity of 4, about 0.8 units over the 0.2 s
        // dash.
        if (engine::Body* body = BodyOf(); body && body->GravityScale() != 0.0f) {
            body->AddForce(facing.XY() * (kDashForce * density * engine::Clock::Delta()));
        } else {
            SetVelocity(facing.XY() * kDashSpeed);
        }
    }
    engine::GameObject* target = followTarget.Get();
    engine::GameObject* masterObject = master.Get();
    // Having a master is enough to go on, since following needs no enemy.
    if (!target && !masterObject) {
        if (traits_.haltsWithoutTarget) Halt();
        if (followState == AIState::Moving || followState == AIState::Pausing) {
            followState = AIState::Idle;
            SetRun(false);
        }
        return;
    }
    if (target) distance = DistanceTo(Object(), *target);
    SkillTrigger();
    // Knock-back overrides all other movement for the frame. The flag is read by Attack after its
    // wind-up, so a hit during that wait costs the fighter its shot.
    if (status->flinch) {
        cancelAttack = true;
        SetVelocity(status->knock.XY() * status->knockForce);
        return;
    }
    // Placed ahead of the attacking test, so a companion left more than 30 units behind is brought
    // back even in the middle of an attack.
    if (masterObject && DistanceTo(Object(), *masterObject) > kTeleportBeyond)
        GetTransform().SetPosition(masterObject->GetTransform().Position() +
                                   engine::Vec3{0.0f, kTeleportRaise, 0.0f});
    // Skill movement, switched on by UseSkill. A forward move stops once the target is in reach,
    // but the skill still waits out its full move time.
    if (onMoving) {
        if (fwdSkill && distance <= approachDistance) {
            SetVelocity({});
            return;
        }
        SetVelocity(movDir.XY() * movSpd);
    }
    // The running routine owns the fighter until it clears this flag; Act would otherwise change
    // velocity and state under it.
    if (attacking) return;
    Act(target, masterObject);
}

// A periodic search counts up from zero, so the first one comes only after a full period has
// passed.
void AiSkeleton::SearchStep() {
    if (traits_.searchPeriod <= 0.0f) {
        FindClosestEnemy();
        return;
    }
    FindClosestEnemyTime += engine::Clock::Delta();
    if (FindClosestEnemyTime > traits_.searchPeriod) {
        FindClosestEnemy();
        FindClosestEnemyTime = 0.0;
    }
}

// Time toward the next skill is counted only while a target is within skillDistance and the
// fighter is not idle; leaving the range pauses the count without resetting it.
void AiSkeleton::SkillTrigger() {
    if (!HasSkills() || onSkill || followState == AIState::Idle || distance > skillDistance) return;
    if (wait >= skillDelay) {
        // Attack and UseSkill share the attacking flag and the attack point, so a pending normal
        // attack is ended first.
        CancelAttack();
        StartRoutine("UseSkill", UseSkill());
        // Also reset when UseSkill found nothing to cast, so the next try comes after another full
        // skillDelay.
        wait = 0.0f;
    } else {
        wait += engine::Clock::Delta();
    }
}

// Handles one state per call, and a change of state takes effect on the next call. A fighter
// waking beside its target therefore goes from Idle to Moving to Pausing before it strikes.
void AiSkeleton::Act(engine::GameObject* target, engine::GameObject* masterObject) {
    const float toMaster = masterObject ? DistanceTo(Object(), *masterObject) : 0.0f;
    switch (followState) {
        case AIState::FollowMaster:
            if (!masterObject) return;
            if (toMaster <= kMasterReached) {
                followState = AIState::Idle;
                SetRun(false);
                return;
            }
            LookAtMaster();
            // The speed shrinks as the master gets nearer: 5 units away, with speed 4 and a 0.02 s
            // frame, the factor is 4 * -20 * 0.02 = -1.6, giving 8 units per second toward the
            // master.
            SetVelocity((GetTransform().Position() - masterObject->GetTransform().Position()).XY() *
                        (speed * kFollowMasterChase * engine::Clock::Delta()));
            SetRun(true);
            return;
        case AIState::Idle: {
            if (traits_.patrols && patrolSetting.enable) {
                Patrol();
            } else {
                SetVelocity({});
            }
            const model::BattleRole& role = *stat->battleRole;
            // Lets a fighter hit from beyond detectRange start chasing; one lost hit point is
            // enough.
            const bool hurt = traits_.wakesWhenHurt && role.maxHp - role.hp >= 1;
            if ((target && distance < detectRange) || hurt) {
                followState = AIState::Moving;
                return;
            }
            if (masterObject && toMaster > kLeaveIdleForMaster) {
                followState = AIState::FollowMaster;
                SetRun(true);
            }
            return;
        }
        case AIState::Pausing:
            if (!target) return;
            SetVelocity({});
            SetRun(false);
            // The first step runs inside this call and sets attacking, so the state chosen below
            // matters only once the attack is over, where CheckDistance may replace it.
            StartRoutine("Attack", Attack());
            if (masterObject && toMaster > kLeaveAttackForMaster) {
                followState = AIState::FollowMaster;
                SetRun(true);
                return;
            }
            if (distance > approachDistance) followState = AIState::Moving;
            return;
        case AIState::Moving:
            if (!target) return;
            SetRun(true);
            LookAtTarget();
            // With the default detectRange of 7, the chase is dropped when the master is more than
            // 9.5 units away.
            if (masterObject && toMaster > detectRange + kLeaveChaseBeyondDetect) {
                followState = AIState::FollowMaster;
                SetRun(true);
                return;
            }
            if (distance <= approachDistance) {
                followState = AIState::Pausing;
                return;
            }
            if (distance >= lostSight) {
                followState = AIState::Idle;
                SetRun(false);
                return;
            }
            Chase(*target);
            return;
    }
}

// Under gravity the fighter walks along its icon's facing, which LookAtTarget has just set, and
// does not steer vertically. Without gravity it heads straight for the target at constant speed by
// way of the steering child.
void AiSkeleton::Chase(engine::GameObject& target) {
    const engine::Vec3 to = target.GetTransform().Position();
    if (HasGravity()) {
        SetVelocity(IconTransform->GetTransform().Right().XY() * speed);
    } else if (engine::GameObject* steer = pointer.Get()) {
        TurnToward(steer->GetTransform(), to);
        SetVelocity(steer->GetTransform().Right().XY() * speed);
    } else {
        // Fallback when the steering child is gone; here speed depends on the gap, for example 5 *
        // 4 * 10 * 0.02 = 4 units per second at 5 units and a 0.02 s frame.
        SetVelocity((GetTransform().Position() - to).XY() *
                    (speed * kPointerlessChase * engine::Clock::Delta()));
    }
}

// Alternates rest and walk on one timer, patrolWait, which restarts at each switch. With the
// defaults that is 1.5 s standing, then 1.5 s walking.
void AiSkeleton::Patrol() {
    const PatrollingSetting& p = patrolSetting;
    if (patrolState == 1) SetVelocity(pfwd.XY() * p.patrolSpeed);
    if (patrolState == 0 && patrolWait >= p.idleDuration) {
        // Values 0 to 4 turn left and 5 to 9 turn right; the tests r < 5 and r > 4 are
        // complements, so the rotation and facingRight agree.
        const int32_t r = runtime::Random::Range(0, 10);
        engine::Transform& icon =
            IconTransform && !traits_.patrolTurnsSelf ? IconTransform->GetTransform() : GetTransform();
        engine::Vec3 euler = icon.LocalEulerAngles();
        euler.y = r < 5 ? 180.0f : 0.0f;
        icon.SetLocalEulerAngles(euler);
        facingRight = r > 4;
        SetRun(true);
        // Read after the rotation is written, so the walk goes the way the fighter now faces.
        pfwd = icon.Right();
        // Deliberately not normalised: with a random y the walk is faster than patrolSpeed.
        if (gravity == 0.0f) pfwd.y = runtime::Random::Range(-1.1f, 1.1f);
        patrolState = 1;
        patrolWait = 0.0f;
    }
    if (patrolState == 1 && patrolWait >= p.moveDuration) {
        SetRun(false);
        SetVelocity({});
        patrolState = 0;
        patrolWait = 0.0f;
    }
    patrolWait += engine::Clock::Delta();
}

// Rebuilds gos and picks from it. When no candidate carries a target tag, followTarget keeps its
// previous value.
void AiSkeleton::FindClosestEnemy() {
    // One buffer for every search: each AI searches every frame.
    static std::vector<engine::GameObject*> found;
    found.clear();
    for (std::string_view tag : traits_.targetTags)
        engine::World::FindAllByTag(tag, found);
    gos.clear();
    for (engine::GameObject* candidate : found)
        gos.emplace_back(candidate);
    if (gos.empty()) return;
    // When set, the first player or boss in list order is taken whatever its distance; if there is
    // none, the nearest candidate still wins.
    const bool prefer = stat && stat->battleRole &&
                        (traits_.preference == TargetPreference::Always ||
                         (traits_.preference == TargetPreference::OutsideChallenge && !IsChallenge()));
    const engine::Vec3 here = GetTransform().Position();
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : gos) {
        engine::GameObject* candidate = ref.Get();
        if (!candidate) continue;
        if (prefer) {
            const Status* other = candidate->Get<Status>();
            if (other && other->battleRole && (other->battleRole->IsPlayer || other->battleRole->IsBoss)) {
                followTarget = candidate;
                return;
            }
        }
        // Squared lengths order the same as lengths, 9 before 16 as 3 before 4, and need no root.
        // The strict comparison keeps the earlier candidate on a tie.
        const float d = (candidate->GetTransform().Position() - here).SquaredLength();
        if (d < best) {
            best = d;
            nearest = candidate;
        }
    }
    followTarget = nearest;
}

// A dx of exactly 0 counts as right. The angles about x and z are preserved.
void AiSkeleton::Face(float dx) {
    if (!IconTransform) return;
    engine::Transform& icon = IconTransform->GetTransform();
    engine::Vec3 euler = icon.LocalEulerAngles();
    if (dx >= 0.0f && !facingRight) {
        euler.y = 0.0f;
        icon.SetLocalEulerAngles(euler);
        facingRight = true;
    } else if (dx < 0.0f && facingRight) {
        euler.y = 180.0f;
        icon.SetLocalEulerAngles(euler);
        facingRight = false;
    }
}

void AiSkeleton::LookAtTarget() {
    if (const engine::GameObject* target = followTarget.Get())
        Face(target->GetTransform().Position().x - GetTransform().Position().x);
}

void AiSkeleton::LookAtMaster() {
    if (const engine::GameObject* m = master.Get())
        Face(m->GetTransform().Position().x - GetTransform().Position().x);
}

// Leaves the old rotation in place when there is no target or aiming is off, so the shot goes
// where the point last faced.
void AiSkeleton::attackPointRotation() {
    const engine::GameObject* target = followTarget.Get();
    if (!aimAtTarget || !target || !attackPoint) return;
    TurnToward(attackPoint->GetTransform(), target->GetTransform().Position());
}

// Chooses the state after an attack or skill. If no rule applies the state stays, so a fighter
// still in reach remains in Pausing and strikes again.
void AiSkeleton::CheckDistance() {
    const engine::GameObject* target = followTarget.Get();
    const engine::GameObject* m = traits_.masterCheckDistance ? master.Get() : nullptr;
    if (m && DistanceTo(Object(), *m) > detectRange + kLeaveAfterActionBeyondDetect) {
        followState = AIState::FollowMaster;
        SetRun(true);
        return;
    }
    if (!target || (traits_.readsFreezeAll && kit::GlobalStatus::freezeAll)) {
        followState = AIState::Idle;
        SetRun(false);
        return;
    }
    const float d = DistanceTo(Object(), *target);
    if (traits_.masterCheckDistance) {
        // The slack of 2 leaves the state alone when the target has only stepped a little out of
        // reach: with approachDistance 2, nothing changes up to 4 units.
        if (d > approachDistance + 2.0f) followState = m ? AIState::FollowMaster : AIState::Idle;
    } else if (d > approachDistance) {
        followState = AIState::Moving;
    }
    if (d > approachDistance + 0.5f) c = 0;  // the combo starts again
}

// A stopped routine never reaches its own clean-up, so attacking and the combo step are reset
// here.
void AiSkeleton::CancelAttack() {
    c = 0;
    attacking = false;
    StopRoutine("Attack");
}

void AiSkeleton::UpdateSkill() {
    // Cool-downs are kept in milliseconds while the clock gives seconds: a 0.02 s frame takes off
    // 20.
    const float elapsedMs = engine::Clock::Delta() * 1000.0f;
    const model::BattleRole* role = stat->battleRole.get();
    const bool shielded = role && role->getBuff(model::Const::buff::魔法盾) != nullptr;
    for (AttackSkillSetting& entry : stat->Skills) {
        if (entry.onCoolDown > 0.0f) entry.onCoolDown -= elapsedMs;
        // The shield skill's cool-down starts only once its shield is gone.
        if (shielded && entry.Skill_Cfg && entry.Skill_Cfg->Id == kShieldSkillId)
            entry.onCoolDown = static_cast<float>(entry.Skill_Cfg->coolDown);
    }
}

bool AiSkeleton::HasSkills() const {
    return traits_.skillsFromStatus ? !stat->Skills.empty() : !skill.empty();
}

// A lone skill is returned without a draw, which leaves the shared random generator untouched.
std::optional<AttackSkillSetting> AiSkeleton::ChooseSkill() {
    if (skill.empty()) return std::nullopt;
    const size_t index =
        skill.size() > 1 ? static_cast<size_t>(runtime::Random::Range(0, static_cast<int32_t>(skill.size())))
                         : 0;
    return skill[index];
}

// Callers check that battleRole is set before they shoot, so the hooks receive a projectile only
// for a fighter with combat state.
void AiSkeleton::BindAttackShot(BulletStatus& bullet) {
    bullet.Setting(stat->battleRole, nullptr, traits_.shooterTag, &Object(), 1);
}

void AiSkeleton::BindSkillShot(BulletStatus& bullet, const AttackSkillSetting& /*entry*/, int32_t /*shot*/) {
    bullet.Setting(stat->battleRole, nullptr, traits_.shooterTag, &Object(), 1);
}

// Gives null for an empty path, a failed spawn or a template without a projectile component; in
// the last case the spawned object is destroyed so that it does not stay in the world.
BulletStatus* AiSkeleton::Shoot(std::string_view path, std::string_view what) {
    if (path.empty()) return nullptr;
    const engine::Transform& from = attackPoint ? attackPoint->GetTransform() : GetTransform();
    engine::GameObject* shot = SpawnTemplate(path, from.Position(), from.EulerAngles(), what);
    if (!shot) return nullptr;
    shot->SetActive(true);
    auto* bullet = shot->Get<BulletStatus>();
    if (!bullet) {
        runtime::LogError("{}: template {} has no projectile; the shot is dropped", what, path);
        shot->Destroy();
    }
    return bullet;
}

// Sequence: wind-up of attackCast, shot, recovery of attackDelay, then the choice of the next
// state. The tests on entry refuse a second attack while one is running.
engine::Routine AiSkeleton::Attack() {
    cancelAttack = false;
    if (stat->flinch || stat->freeze || attacking) co_return;
    SetVelocity({});
    attacking = true;
    // The dash merely raises a flag here; OnFrame applies the push from the next frame on, when
    // the attack point has already been turned toward the target.
    if (traits_.meleeDash && whileAttack == WhileAtkMon::MeleeFwd) StartRoutine("MeleeDash", MeleeDash());
    if (static_cast<size_t>(c) < attackAnimationTrigger.size())
        Fire(attackAnimationTrigger[static_cast<size_t>(c)]);
    LookAtTarget();
    // Aim is fixed at the start of the wind-up, so a target that moves during attackCast is not
    // tracked.
    attackPointRotation();
    co_await engine::WaitSeconds(attackCast);

    // An interrupted attack skips the recovery wait and CheckDistance, and its combo begins again
    // at the first step.
    if (cancelAttack) {
        c = 0;
        attacking = false;
        co_return;
    }
    if (!attackVoice.empty() && !stat->flinch && framework::Contains::IsSoundOn()) {
        if (auto* source = Get<engine::AudioSource>()) source->PlayOneShot(attackVoice);
    }
    // The combat state may have been taken away during the wait: then nothing is shot.
    if (stat->battleRole) {
        if (BulletStatus* bullet = Shoot(AttackPrefabPath(), "normal attack")) BindAttackShot(*bullet);
    }
    // Three triggers give the steps 0, 1, 2, 0. The step advances even when no projectile was
    // made.
    ++c;
    if (static_cast<size_t>(c) >= attackAnimationTrigger.size()) c = 0;
    co_await engine::WaitSeconds(attackDelay);

    attacking = false;
    CheckDistance();
}

engine::Routine AiSkeleton::MeleeDash() {
    meleefwd = true;
    co_await engine::WaitSeconds(kMeleeDashSeconds);
    meleefwd = false;
    Halt();
}

// Shared by the normal end and the freeze abort. Stability is lowered only if the fighter did not
// have it at set-up, and the effect is destroyed here for the abort, which skips the earlier
// removal.
void AiSkeleton::EndSkill(const AttackSkillSetting& entry) {
    onSkill = false;
    attacking = false;
    fwdSkill = false;
    if (!stability) stat->stability = false;
    skillDelay = entry.allSkillDelay;
    if (engine::GameObject* effect = eff.Get()) effect->Destroy();
}

// Runs an optional move, an optional cast effect, then the shots. A flinch does not end it; freeze
// does, but is tested only on entry and before each shot.
engine::Routine AiSkeleton::UseSkill() {
    if (stat->freeze) co_return;
    const std::optional<AttackSkillSetting> chosen = ChooseSkill();
    if (!chosen) co_return;
    ++skillsCast;
    // A copy: the fighter's skill list may be rebuilt while the cast runs.
    const AttackSkillSetting s = *chosen;
    // Set before the first wait, so that neither Act nor another SkillTrigger can step in while
    // the skill runs.
    onSkill = true;
    attacking = true;
    stat->stability = true;
    cancelAttack = false;
    fwdSkill = false;
    attackPointRotation();

    if (s.moveDirection != DirectionSet::None && followTarget) {
        if (anim) {
            if (!s.moveAnimTrigger.empty()) {
                Fire(s.moveAnimTrigger);
            } else {
                SetRun(true);
            }
        }
        LookAtTarget();
        const engine::Transform& ap = attackPoint ? attackPoint->GetTransform() : GetTransform();
        switch (s.moveDirection) {
            case DirectionSet::Forward:
                movDir = ap.Right();
                // Only a forward move may end its travel early at approachDistance; the other
                // directions run for the whole moveDuration.
                fwdSkill = true;
                break;
            case DirectionSet::Backward:
                movDir = -ap.Right();
                break;
            case DirectionSet::Up:
                movDir = {0.0f, 1.0f, 0.0f};
                break;
            case DirectionSet::Down:
                movDir = {0.0f, -1.0f, 0.0f};
                break;
            case DirectionSet::None:
                break;
        }
        // From here OnFrame drives the body each frame until the flag is cleared after the wait.
        onMoving = true;
        movSpd = s.moveSpeed;
        co_await engine::WaitSeconds(s.moveDuration);
        onMoving = false;
        SetVelocity({});
        SetRun(false);
    }

    if (!s.castEffect.empty() && followTarget) {
        Fire(s.castAnimationTrigger);
        if (engine::GameObject* effect =
                SpawnTemplate(s.castEffect, GetTransform().Position(), engine::Vec3{}, "cast effect")) {
            // Parented to the fighter so that the effect travels with it.
            effect->GetTransform().SetParent(&GetTransform(), true);
            eff = effect;
        }
        co_await engine::WaitSeconds(s.castEffectTime);
    }

    // With 3 shots, castTime 0.5 and repeatDelay 0.2, the shots leave at about 0.5, 1.2 and 1.9 s.
    // A count of 0 fires nothing but still goes through the closing waits.
    for (int32_t a = 0; a < s.repeatBullet; ++a) {
        if (stat->freeze) {
            EndSkill(s);  // aborted: no CheckDistance
            co_return;
        }
        Fire(s.skillAnimationTrigger);
        LookAtTarget();
        co_await engine::WaitSeconds(s.castTime);
        // Aimed again after the wind-up, so each shot uses the target's current position, unlike
        // the normal attack.
        attackPointRotation();
        if (BulletStatus* bullet = stat->battleRole ? Shoot(s.skillPrefab, "skill") : nullptr) {
            BindSkillShot(*bullet, s, a);
            // Moves the projectile onto the target after binding, in place of starting at the
            // attack point.
            if (const engine::GameObject* target = followTarget.Get(); target && s.spawnAtPlayer)
                bullet->GetTransform().SetPosition(target->GetTransform().Position());
        }
        if (a + 1 < s.repeatBullet) co_await engine::WaitSeconds(s.repeatDelay);
    }

    co_await engine::WaitSeconds(s.castTime);
    if (engine::GameObject* effect = eff.Get()) effect->Destroy();
    co_await engine::WaitSeconds(s.delayTime);
    EndSkill(s);
    CheckDistance();
}

engine::Body* AiSkeleton::BodyOf() const {
    return Get<engine::Body>();
}

bool AiSkeleton::HasGravity() const {
    const engine::Body* body = BodyOf();
    return body && body->GravityScale() > 0.0f;
}

// Does nothing without a body, so callers need not check for one.
void AiSkeleton::SetVelocity(engine::Vec2 v) {
    if (engine::Body* body = BodyOf()) body->SetVelocity(v);
}

void AiSkeleton::Halt() {
    engine::Body* body = BodyOf();
    if (!body) return;
    // Under gravity only the sideways part is cleared, so a falling fighter keeps falling: (3, -6)
    // becomes (0, -6), and without gravity (0, 0).
    body->SetVelocity(body->GravityScale() > 0.0f ? engine::Vec2{0.0f, body->Velocity().y} : engine::Vec2{});
}

void AiSkeleton::SetRun(bool run) {
    if (engine::Animator* a = anim.Get()) a->SetBool("run", run);
}

void AiSkeleton::Fire(std::string_view trigger) {
    // Empty names are skipped because the default attack trigger list holds a single empty string.
    if (engine::Animator* a = anim.Get(); a && !trigger.empty()) a->SetTrigger(trigger);
}

}  // namespace arpg::battle
