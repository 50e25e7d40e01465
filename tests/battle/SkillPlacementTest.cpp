// Where a skill's projectile starts: at the caster's attack point, or, for a skill that
// spawns at the target, moved onto the target's position as it leaves; a target gone
// during the cast leaves the projectile at the attack point.

#include <gtest/gtest.h>

#include "AiFixture.h"

namespace arpg::battle::fixture {
namespace {

struct PlacementCase {
    const char* what;
    bool spawnAtPlayer;
    bool targetGoesDuringCast;
    bool startsAtTarget;
};

class SkillPlacement : public AiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SkillPlacement, TheProjectileStartsWhereTheSkillSays) {
    const PlacementCase& c = GetParam();
    constexpr engine::Vec3 kTargetAt{3.0f, 0.0f, 0.0f};
    MonsterAi& caster = Monster();
    caster.approachDistance = 5.0f;  // it casts from where it stands
    caster.skillDelay = 0.0f;
    AttackSkillSetting skill = Skill(0.2f);
    skill.spawnAtPlayer = c.spawnAtPlayer;
    caster.skill = {skill};
    engine::GameObject& target = Dummy("Player", kTargetAt);

    for (int frame = 0; frame < 50 && !caster.onSkill; ++frame)
        app_.Step();
    ASSERT_TRUE(caster.onSkill) << "the skill was not cast";
    if (c.targetGoesDuringCast) target.Destroy();
    app_.StepSeconds(0.3);

    std::vector<BulletStatus*> shots;
    for (BulletStatus* b : ShotsOf(caster))
        if (b->Popup == kSkillShotPath) shots.push_back(b);
    ASSERT_EQ(shots.size(), 1u);
    const engine::Vec3 at = shots[0]->GetTransform().Position();
    const engine::Vec3 expected =
        c.startsAtTarget ? kTargetAt : caster.attackPoint->GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkillPlacement,
                         ::testing::Values(PlacementCase{"at the attack point", false, false, false},
                                           PlacementCase{"moved onto the target", true, false, true},
                                           PlacementCase{"target gone: at the attack point", true, true,
                                                         false}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace arpg::battle::fixture
