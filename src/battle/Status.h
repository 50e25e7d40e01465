#pragma once
// The fighter component beside every fighter's AI: the fighter's combat state, its
// castable skills, the once-a-second buff step (bleed, stun), mana regeneration every
// 5 s, knockback, the damage notification and the routing of the fighter's death.
// Inert until one of the three initialisers gives it a combat state. Owned by its
// object; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Vec.h"

namespace arpg::gamedata {
struct Skill_CfgEntity;
}
namespace arpg::model {
class BattleRole;
}

namespace arpg::battle {

// The move a skill makes before it casts.
enum class DirectionSet : int32_t {
    None = 0,
    Forward = 1,   // along the attack point's facing
    Backward = 2,  // against it
    Up = 3,        // world +y
    Down = 4,      // world -y
};

// One castable skill of a fighter; the AIs cast it and count its cool-down.
struct AttackSkillSetting {
    std::string skillName;
    std::string skillPrefab;  // projectile template path, "" for none
    std::string skillAnimationTrigger;
    std::string castEffect;  // object template path, "" for none
    float castEffectTime = 0.5f;
    std::string castAnimationTrigger;
    float castTime = 0.5f;        // seconds from a shot's animation to its projectile
    float delayTime = 1.5f;       // seconds after the shots before the cast ends
    float allSkillDelay = 10.5f;  // seconds before the next skill
    bool spawnAtPlayer = false;   // each projectile moves onto the fighter's target
    int32_t repeatBullet = 1;
    float repeatDelay = 0.3f;
    DirectionSet moveDirection = DirectionSet::None;
    float moveSpeed = 7.5f;
    std::string moveAnimTrigger;
    float moveDuration = 0.5f;
    const gamedata::Skill_CfgEntity* Skill_Cfg = nullptr;
    float onCoolDown = 0.0f;  // milliseconds left; 0 or less: ready
};

// The kit's hidden traits; only doubleJump is read (by the kit's side-view controller).
struct HiddenStat {
    bool doubleJump = false;
    int32_t drainTouch = 0;
    int32_t autoGuard = 0;
    int32_t mpReduce = 0;
};

class Status : public engine::Component {
public:
    engine::Ref<engine::Animator> mainSprite;
    std::shared_ptr<model::BattleRole> battleRole;  // shared with projectiles in flight
    std::string characterName;
    int32_t characterId = 0;  // the monster id, or the role id for hero, opponent, summons
    int32_t statusPoint = 0;  // kit
    int32_t skillPoint = 0;   // kit
    bool dead = false;        // the death has been handled
    bool stability = false;   // knockback does nothing (the AIs set it while casting)
    HiddenStat hiddenStatus;
    std::string spawnPointName;  // kit
    bool freeze = false;         // stunned; refreshed once a second
    bool dodge = false;          // kit
    bool flinch = false;         // knocked back, 0.2 s
    bool brave = false;          // kit: the timed flags of ApplyBuff
    bool barrier = false;
    bool mbarrier = false;
    bool faith = false;
    bool block = false;        // guarding: a knockback plays no "hurt"
    bool canControl = true;    // kit
    std::string hurtVoice;     // clip played on each damage notification, "" for none
    float mptimeTicke = 0.0f;  // seconds since the last mana regeneration step
    float timeTicke = 0.0f;    // seconds since the last once-a-second buff step
    engine::Ref<engine::SpriteRenderer> mIcon;
    engine::Vec3 knock;         // unit length or zero
    float knockForce = 700.0f;  // a knockback projectile writes its own force first
    uint64_t UID = 0;
    std::vector<AttackSkillSetting> Skills;
    // The engine tag of the fighter whose projectile hit this one last ("Ally": the hero's
    // companion), "" before any hit; read at its death to tell whose kill it was.
    std::string lastHitByTag;

    // A monster or boss: the state, its name and monster id, the monster's picture.
    void InitMonsterData(std::shared_ptr<model::BattleRole> role);
    // The hero, the arena opponent or a summon: also clears `dead` and rebuilds Skills.
    void InitPlayerData(std::shared_ptr<model::BattleRole> role);
    void InitPlayerPVPData(std::shared_ptr<model::BattleRole> role);
    // Skills from the combat state's skills, the basic attack left out.
    void InitSkill();
    // After a damage was applied to battleRole: the hurt sound, then the death check.
    void OnDamage();
    // Handles the death once, by the object's tag (FighterDeath.h).
    void Death();
    void Flinch(engine::Vec3 dir);
    void GuardUp(std::string_view anim);
    void GuardBreak(std::string_view anim);
    // Kit: one timed flag for `dur` seconds (1 barrier, 2 mbarrier, 3 brave, 4 faith).
    void ApplyBuff(int32_t statId, float dur, int32_t amount);
    void GainEXP(int32_t /*gain*/) {}

    void OnStart() override;
    void OnFrame() override;

private:
    void BuffStep();
    engine::Routine FlinchFor(float seconds);
    engine::Routine TimedFlag(bool* flag, float seconds);
};

}  // namespace arpg::battle
