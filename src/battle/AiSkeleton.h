#pragma once
// The one AI skeleton every fighter AI is built on: set-up, the per-frame step that
// searches, chases, attacks and casts, the normal attack and skill routines and the
// master rules. An AI is a component beside the fighter's Status; what sets one AI
// apart from another is its AiTraits and the few hooks below (which projectile a shot
// is, how a skill is chosen). Owned by its fighter object; main thread only.
//
// Routines: "Attack" (one normal attack), "UseSkill" (one skill) and "MeleeDash" (the
// 0.2 s dash). Each runs its first step inside the call that starts it; CancelAttack
// stops "Attack" alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Status.h"
#include "battle/SummonLinks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec.h"

namespace arpg::engine {
class Body;
}

namespace arpg::battle {

class BulletStatus;

// The follow state of an AI. Monsters use the first three.
enum class AIState : int32_t {
    Moving = 0,        // chasing the target
    Pausing = 1,       // in reach, attacking
    Idle = 2,          // no target in sight: standing or patrolling
    FollowMaster = 3,  // returning to the master
};

// What a fighter's body does during a normal attack.
enum class WhileAtkMon : int32_t {
    MeleeFwd = 0,  // a 0.2 s forward dash at the start
    Immobile = 1,
};

// The idle patrol of a fighter, filled from its template.
struct PatrollingSetting {
    bool enable = false;
    float patrolSpeed = 4.0f;   // world units per second
    float idleDuration = 1.5f;  // seconds of rest before each walk
    float moveDuration = 1.5f;  // seconds each walk lasts
};

// Which candidates a target search takes at once instead of the nearest.
enum class TargetPreference {
    None,              // always the nearest
    OutsideChallenge,  // the first player or boss, except in a challenge battle
    Always,            // the first player or boss
};

// What sets one AI apart from another.
struct AiTraits {
    std::string_view ownTag;
    std::vector<std::string_view> targetTags;  // searched in this order
    TargetPreference preference = TargetPreference::None;
    float searchPeriod = 0.0f;  // seconds between searches; 0: every frame
    std::string_view shooterTag;
    std::string_view pointerName;
    bool patrols = false;              // patrol while Idle when the template enables it
    bool patrolTurnsSelf = false;      // a walk turns the fighter's own transform, not IconTransform
    bool wakesWhenHurt = false;        // an idle fighter that lost hit points starts chasing
    bool meleeDash = false;            // whileAttack MeleeFwd dashes
    bool haltsWithoutTarget = false;   // no target: stop the body (else the velocity stays)
    bool masterCheckDistance = false;  // the end-of-action rule that knows masters
    bool readsFreezeAll = false;       // the end-of-action rule idles under GlobalStatus::freezeAll
    bool skillsFromStatus = false;     // skills are Status::Skills with cool-downs, else `skill`
    bool marksGroundChild = false;     // the child "juese_di" takes the own tag too
    bool readsDensity = false;         // the melee dash force scales with the collider's density
};

class AiSkeleton : public engine::Component, public CompanionMaster {
public:
    explicit AiSkeleton(AiTraits traits);

    // --- template values (defaults where the template gives none) ---
    float approachDistance = 2.0f;                  // at or under this distance the fighter stops and attacks
    float detectRange = 7.0f;                       // an idle fighter wakes for a target nearer than this
    float lostSight = 40.0f;                        // a chasing fighter gives up at this distance or more
    float speed = 4.0f;                             // chase speed, world units per second
    float gravity = 0.0f;                           // gravity scale given to the body at set-up
    engine::Ref<engine::GameObject> IconTransform;  // turned by 180 about y to face left; else the root
    std::vector<std::string> attackAnimationTrigger{std::string()};
    std::string attackPrefab;  // normal-attack projectile template path
    engine::Ref<engine::GameObject> attackPoint;
    float attackCast = 0.3f;   // seconds from the start of an attack to its shot
    float attackDelay = 0.5f;  // seconds after the shot before the attack ends
    std::string attackVoice;   // clip played at each normal-attack shot, "" for none
    WhileAtkMon whileAttack = WhileAtkMon::Immobile;
    bool aimAtTarget = true;
    engine::Ref<engine::Animator> anim;
    PatrollingSetting patrolSetting;
    std::vector<AttackSkillSetting> skill;  // the template's skills (monsters, summons)
    float skillDistance = 5.5f;             // skills are cast only within this distance
    float skillDelay = 5.5f;                // seconds before the next skill; a finished skill sets its own

    // --- state ---
    bool cancelAttack = false;  // knocked back: the running attack drops its shot
    bool attacking = false;     // a normal attack or a skill runs
    engine::Ref<engine::GameObject> followTarget;
    AIState followState = AIState::Idle;
    float distance = 0.0f;                             // to the target, refreshed each frame while one exists
    std::vector<engine::Ref<engine::GameObject>> gos;  // the last candidate list
    engine::Ref<Status> stat;
    bool facingRight = true;
    bool meleefwd = false;
    int32_t patrolState = 0;  // 0 resting, 1 walking
    float patrolWait = 0.0f;
    int32_t c = 0;  // next combo step
    engine::Vec3 pfwd{1.0f, 0.0f, 0.0f};
    float density = 1.0f;
    // The steering child, "PlayerPointer" on monsters and "TargetPointer" on the others.
    engine::Ref<engine::GameObject> pointer;
    float wait = 0.0f;  // seconds toward the next skill
    engine::Ref<engine::GameObject> eff;
    bool onSkill = false;
    bool stability = false;  // the fighter's own Status::stability, captured at set-up
    bool fwdSkill = false;
    bool onMoving = false;
    engine::Vec3 movDir;
    float movSpd = 5.0f;
    double FindClosestEnemyTime = 0.0;  // seconds since the last search (periodic searches)
    engine::Ref<engine::GameObject> master;
    bool deadIfNoMaster = false;
    int64_t skillsCast = 0;  // skills cast since set-up, for the status line

    void SetMaster(engine::GameObject& masterObject, bool dies) override;

    void FindClosestEnemy();
    void LookAtTarget();
    void LookAtMaster();
    // Turns the attack point toward the target when aimAtTarget is set.
    void attackPointRotation();
    void CheckDistance();
    void CancelAttack();

    [[nodiscard]] const AiTraits& Traits() const { return traits_; }

    void OnStart() override;
    void OnFrame() override;

protected:
    // The normal attack's projectile template path, "" for none.
    [[nodiscard]] virtual std::string AttackPrefabPath() { return attackPrefab; }
    virtual void BindAttackShot(BulletStatus& bullet);
    virtual void BindSkillShot(BulletStatus& bullet, const AttackSkillSetting& entry, int32_t shot);
    // The skill to cast now (paid for), or none. The default draws from `skill`.
    [[nodiscard]] virtual std::optional<AttackSkillSetting> ChooseSkill();

    engine::Routine Attack();
    engine::Routine UseSkill();
    engine::Routine MeleeDash();

private:
    [[nodiscard]] engine::Body* BodyOf() const;
    [[nodiscard]] bool HasGravity() const;
    void SetVelocity(engine::Vec2 v);
    void Halt();
    void SetRun(bool run);
    void Fire(std::string_view trigger);
    [[nodiscard]] bool HasSkills() const;
    void SearchStep();
    void SkillTrigger();
    void Act(engine::GameObject* target, engine::GameObject* masterObject);
    void Chase(engine::GameObject& target);
    void Patrol();
    void Face(float dx);
    void UpdateSkill();
    // Creates a projectile at the attack point; null (logged) without a template.
    BulletStatus* Shoot(std::string_view path, std::string_view what);
    void EndSkill(const AttackSkillSetting& entry);

    AiTraits traits_;
};

}  // namespace arpg::battle
