#pragma once
// The AI tests' field: the battle fixture plus fighters that carry an AI and an
// animator, a shot template that only counts, and reading the fighter's velocity.
// Frames are 0.02 s (one fixed step each).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "battle/AiSkeleton.h"
#include "battle/BulletStatus.h"
#include "battle/MonsterAi.h"
#include "battle/PlayerAi.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Clock.h"

namespace arpg::battle::fixture {

inline constexpr const char* kShotPath = "test/Shot";
inline constexpr const char* kSkillShotPath = "test/SkillShot";

class AiTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Counted, never hits; the popup path tells the two apart.
        for (const char* path : {kShotPath, kSkillShotPath})
            engine::Templates::Register(path, [path](engine::GameObject& o) {
                BulletStatus& b = o.Add<BulletStatus>();
                b.IsDmg = false;
                b.Popup = path;
            });
    }
    void TearDown() override {
        engine::Clock::SetTimeScale(1.0f);
        BattleTest::TearDown();
    }

    // A fighter of `tag` at `at` with 1000 hit points, an animator and the AI `Ai`.
    template <typename Ai>
    Ai& WithAi(std::string tag, engine::Vec3 at, uint64_t uid) {
        engine::GameObject& o = Fighter(std::move(tag), at, Attacker(10), uid);
        o.Add<engine::Animator>();
        return o.Add<Ai>();
    }
    MonsterAi& Monster(engine::Vec3 at = {}) {
        MonsterAi& ai = WithAi<MonsterAi>("Enemy", at, ++uid_);
        ai.attackPrefab = kShotPath;
        return ai;
    }
    PlayerAi& Hero(engine::Vec3 at = {}) { return WithAi<PlayerAi>("Player", at, ++uid_); }
    // A fighter without AI that stands where it is put.
    engine::GameObject& Dummy(std::string tag, engine::Vec3 at, bool boss = false, bool player = false) {
        engine::GameObject& o = Fighter(std::move(tag), at, Role({{model::Const::attr::HP, 1000}}), ++uid_);
        StatusOf(o).battleRole->IsBoss = boss;
        StatusOf(o).battleRole->IsPlayer = player;
        return o;
    }

    static engine::Vec2 Velocity(const AiSkeleton& ai) { return ai.Object().Get<engine::Body>()->Velocity(); }
    static bool Running(const AiSkeleton& ai) { return ai.Object().Get<engine::Animator>()->GetBool("run"); }
    // Projectiles alive that were shot by `ai`.
    static std::vector<BulletStatus*> ShotsOf(const AiSkeleton& ai) {
        std::vector<BulletStatus*> out;
        for (BulletStatus* b : engine::World::FindAll<BulletStatus>())
            if (b->shooter.Get() == &ai.Object()) out.push_back(b);
        return out;
    }
    // A skill that shoots the skill template once after `castTime`.
    static AttackSkillSetting Skill(float castTime = 0.1f) {
        AttackSkillSetting s;
        s.skillPrefab = kSkillShotPath;
        s.castTime = castTime;
        s.delayTime = 0.2f;
        s.allSkillDelay = 3.0f;
        return s;
    }

private:
    uint64_t uid_ = 100;
};

}  // namespace arpg::battle::fixture
