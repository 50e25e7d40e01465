#pragma once
// The hit logic on every projectile: bound to its shooter in the frame it is made, it
// filters contacts by side, keeps its own hit budget and per-target rules, resolves each
// hit through the skill scripts or the plain combat rules, shows the floating number and
// applies life drain, knockback, explosions and child projectiles, then removes itself.
// Fighters never test for hits themselves. The combat state it attacks with is shared
// with its shooter, so a projectile whose shooter is gone still resolves its hits; the
// shooter object itself is a weak handle. Owned by its object; main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/BattleType.h"
#include "model/Const.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

namespace arpg::gamedata {
struct Skill_CfgEntity;
}
namespace arpg::model {
class BattleRole;
}

namespace arpg::battle {

class BulletStatus : public engine::Component {
public:
    // An explosion on a hit or on a wall.
    struct BombHit {
        bool enable = false;
        std::string bombEffect;  // template path, "" for none
        float bombRadius = 20.0f;
    };
    // A projectile spawned at each hit.
    struct BulletChildStat {
        bool enable = false;
        std::string child;  // projectile template path
        int32_t maximumSpawn = 1;
    };

    BombHit bombHitSetting;
    std::vector<uint64_t> alreadyDmg;                    // UIDs damaged, in order of first hit
    std::map<uint64_t, float> hitTime;                   // per UID, seconds before it may be hit again
    model::Const::buff Buff = model::Const::buff::None;  // 4: a shield effect
    float deltaTime = 0.0f;                              // seconds this projectile has existed
    bool IsDmg = true;                                   // false: harmless, its contacts are ignored
    bool penetrate = false;
    bool oneHitPerEnemy = false;
    std::string shooterTag = "Player";
    engine::Ref<engine::GameObject> shooter;
    std::string Popup;      // floating-number template path
    std::string hitEffect;  // template path, "" for none
    bool effectAtTarget = false;
    float knockBackForces = 4.0f;
    model::BattleType::attackType AttackType = model::BattleType::attackType::ATTACK_PHY;
    int32_t skillId = 0;
    std::shared_ptr<model::BattleRole> battleRole;
    const gamedata::Skill_CfgEntity* skill_Cfg = nullptr;
    int32_t index = 0;  // shot number within its cast, from 1
    int32_t multipleHit = 0;
    std::optional<BulletChildStat> spawnChildWhenHit;
    int32_t alreadySpawn = 0;
    float fwdPlusAfterSpawn = 0.0f;

    // Binds the projectile to its shooter, right after it is made. Every bound projectile
    // spawns no child of its own, whatever its template says.
    void Setting(std::shared_ptr<model::BattleRole> role, const gamedata::Skill_CfgEntity* skill,
                 std::string_view tag, engine::GameObject* owner, int32_t shot);
    // The per-target rule; records the target when it allows the hit.
    [[nodiscard]] bool IsCanHit(uint64_t uid);
    // One contact with a fighter of the other side.
    void DoHit(engine::Collider& other);
    // A plain hit without script, life drain or knockback (explosions, area objects).
    void DealDamageOnly(engine::GameObject& other, bool red);
    void ExplosionDamage();
    void SpawnBulletChild();
    // Only knockback (101) acts.
    void DoBuff(model::Const::buff buff, engine::GameObject& other);
    // Whether a shot fired by side `shooter` hits a fighter tagged `target`.
    [[nodiscard]] static bool SidesMeet(std::string_view shooter, std::string_view target);
    // Removes the projectile at the end of the frame; the other contacts of the fixed step
    // it is removed in still reach it, and its hit budget decides them.
    void DestroyProjectile();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    [[nodiscard]] bool BudgetSpent() const;
    [[nodiscard]] bool TakesContacts() const;
    // The floating number of a hit on `target`: placed at the target, or at the projectile
    // when the target is the hero.
    void ShowHitNumber(engine::GameObject& target, std::string text, std::optional<engine::Color> colour);

    std::optional<int64_t> removedInStep_;  // the fixed step whose contact removed it
};

}  // namespace arpg::battle
