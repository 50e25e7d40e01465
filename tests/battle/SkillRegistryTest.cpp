/*
 * Follows a skill from its id to its effect. The plain-hit and script tests call
 * SkillUtil::CalcSkillEffect directly and compare the answer when a registered script supplies a
 * result with the answer when nothing does. The summon and self-buff tests build a skill object
 * instead: BulletStatus is bound to the caster, the skill component is added, and the next
 * app_.Step() runs it. What the cast did is then read from the world, the caster's TestController,
 * the log or the FixedScript that recorded its arguments.
 */
#include "battle/SkillHandlerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BuffSkill.h"
#include "battle/BulletStatus.h"
#include "battle/FighterUids.h"
#include "battle/SkillUtil.h"
#include "battle/SummonSkill.h"
#include "gamedata/SkillTables.h"
#include "platform/engine/physics/Physics.h"

namespace arpg::battle {
namespace {

using fixture::BattleTest;
using fixture::FixedScript;
using fixture::TestController;
using model::BattleType;
using model::Const;

class SkillRegistryTest : public BattleTest {};

TEST_F(SkillRegistryTest, TheEighteenScriptIdsAreRegisteredOnce) {
    SkillHandlerManager& registry = SkillHandlerManager::getInstance();
    const std::vector<int32_t> expected = {1001, 1002, 1003, 1004, 1005, 1006, 2001, 2002, 2003,
                                           2004, 2005, 2006, 3001, 3002, 3003, 3004, 3005, 3006};
    // The listed ids are distinct, so a count equal to the list together with a handler found for
    // each id leaves no room for a further registration.
    EXPECT_EQ(registry.Count(), expected.size());
    for (int32_t id : expected) {
        SkillHandler* script = registry.getSkillHandler(id);
        ASSERT_NE(script, nullptr) << id;
    }
    // An id without a script answers null, not some default handler; callers have to be ready for
    // that. 9001 is the id that later tests fill with a script of their own, so it has to be empty
    // here.
    EXPECT_EQ(registry.getSkillHandler(0), nullptr);
    EXPECT_EQ(registry.getSkillHandler(9001), nullptr);
    EXPECT_FALSE(registry.init());  // once per process
    // The refused second init must leave the table as it was: neither doubled nor emptied.
    EXPECT_EQ(registry.Count(), expected.size());
}

TEST_F(SkillRegistryTest, AHitWithoutAScriptResultIsThePlainPhysicalHit) {
    // The attacker hits for exactly 100 (no draw, no miss, no critical) on a bare target.
    const struct {
        const char* name;
        int32_t skillId;
    } cases[] = {
        {"no skill row (monster shots, skill 0)", 0},
        {"a row with script 0", 200},
        {"a script id nothing registered", 2009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh fighters for each case, so the target starts at 1000 and one hit of 100 leaves
        // 900; a shared target would be at 800 after the second case.
        auto attacker = Attacker(100);
        auto target = Role({{Const::attr::HP, 1000}});
        const SkillResult result =
            SkillUtil::CalcSkillEffect(attacker.get(), c.skillId, target.get(), 1, nullptr);
        EXPECT_EQ(result.result, BattleType::attackResult::RESULT_HIT);
        EXPECT_EQ(result.dmg, 100);
        EXPECT_EQ(result.popDamage, "100");
        EXPECT_EQ(result.buff, Const::buff::None);
        EXPECT_EQ(target->hp, 900);
    }
    // A self-cast reaching the plain hit changes nothing: no target, a miss with no text.
    auto caster = Attacker(100);
    const SkillResult self = SkillUtil::CalcSkillEffect(caster.get(), 2002, nullptr, 1, nullptr);
    EXPECT_EQ(self.result, BattleType::attackResult::RESULT_MISS);
    EXPECT_EQ(self.popDamage, "");
    // The missing target is not replaced by the caster, which would have brought it from 1000 down
    // to 900.
    EXPECT_EQ(caster->hp, 1000);
}

TEST_F(SkillRegistryTest, AScriptsResultStandsInPlaceOfThePlainHit) {
    SkillResult given;
    given.result = BattleType::attackResult::RESULT_CRIT;
    given.dmg = 7;
    given.popDamage = "暴击 7";
    given.buff = Const::buff::击退;
    auto owned = std::make_unique<FixedScript>(given);
    // The reference is taken before the move, because owned is empty afterwards. From then on the
    // registry owns the script, and the reference is good for as long as the script stays
    // registered.
    FixedScript& script = *owned;
    SkillHandlerManager::ReplaceForTests(9001, std::move(owned));
    auto attacker = Attacker(100);
    auto target = Role({{Const::attr::HP, 1000}});
    auto summon = Role({{Const::attr::HP, 10}});
    // The call names skill 7101 while the script sits under 9001, so the skill's row must carry
    // 9001 as its script id. The last two arguments are the index and the caster's summon, which
    // the script receives unchanged.
    const SkillResult result =
        SkillUtil::CalcSkillEffect(attacker.get(), 7101, target.get(), 3, summon.get());
    EXPECT_EQ(result.popDamage, "暴击 7");
    EXPECT_EQ(result.buff, Const::buff::击退);
    EXPECT_EQ(target->hp, 1000);  // the script decides what is applied
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(script.lastCaster, attacker.get());
    EXPECT_EQ(script.lastTarget, target.get());
    EXPECT_EQ(script.lastIndex, 3);
    EXPECT_EQ(script.lastSummon, summon.get());
}

// Something summoned follows its master through its AI.
class TestCompanionAi : public engine::Component, public CompanionMaster {
public:
    // Keeps both arguments without acting on them, so that a test can read what the summon skill
    // passed.
    void SetMaster(engine::GameObject& m, bool dies) override {
        master = &m;
        deadIfNoMaster = dies;
    }
    engine::Ref<engine::GameObject> master;
    bool deadIfNoMaster = false;
};

// Fixture for casts that create a companion: it registers the companion template, builds casters
// with skill 2004 and collects the living companions.
class SummonSkillTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The base SetUp runs first, then the template is registered under the path that Cast
        // gives to the skill. Status, icon, collider and companion AI are all read back from the
        // spawned object by the tests below.
        engine::Templates::Register(fixture::kHeroCompanionPath, [](engine::GameObject& o) {
            o.SetTag("Ally");
            o.Add<engine::Body>().SetGravityScale(0.0f);
            o.Add<engine::CircleShape>(0.5f);
            Status& status = o.Add<Status>();
            status.mIcon = &o.Add<engine::SpriteRenderer>();
            o.Add<TestCompanionAi>();
        });
    }
    // A caster with a summon skill of level 5 (no bonuses): 63 % of its attributes.
    engine::GameObject& Caster(const char* tag, bool controller) {
        auto role = Role({{Const::attr::HP, 1000}, {Const::attr::MINDMG, 100}, {Const::attr::MAXDMG, 37}},
                         {{2004, 5}});
        engine::GameObject& caster = Fighter(tag, {0.0f, 0.0f, 0.0f}, role, 4242);
        if (controller) caster.Add<TestController>();
        return caster;
    }
    // The skill object as the AI fires it: bound to the caster, starting next frame.
    SummonSkill& Cast(engine::GameObject& caster) {
        engine::GameObject& object = engine::World::Create("Summon");
        BulletStatus& bullet = object.Add<BulletStatus>();
        // The caster's state, skill row and tag must be in place before the next frame, when the
        // skill starts. For the same reason heroCompanion can still be changed after Cast returns,
        // as the missing-template case does.
        bullet.Setting(StatusOf(caster).battleRole, gamedata::Skill_CfgDBModel::Instance().Get(2004),
                       caster.Tag(), &caster, 1);
        SummonSkill& skill = object.Add<SummonSkill>();
        skill.heroCompanion = fixture::kHeroCompanionPath;
        return skill;
    }
    // Objects already marked for destruction are left out, so a companion that has been replaced
    // does not count beside its successor.
    static std::vector<Status*> Companions() {
        std::vector<Status*> out;
        for (engine::GameObject* o : engine::World::FindAllByTag("Ally"))
            if (!o->IsDestroyPending()) out.push_back(o->Get<Status>());
        return out;
    }
};

TEST_F(SummonSkillTest, TheHeroSummonsACompanionWithAShareOfItsAttributesAndAFreshId) {
    engine::GameObject& caster = Caster("Player", true);
    FighterUids::SetNext(4242);  // the caster's own id comes up first and is skipped
    // A Ref can be asked whether its object still exists; a plain reference would dangle once the
    // skill object has gone.
    const engine::Ref<engine::GameObject> skillObject(Cast(caster).Object());
    app_.Step();

    const auto companions = Companions();
    ASSERT_EQ(companions.size(), 1u);
    Status& companion = *companions[0];
    EXPECT_EQ(caster.Get<TestController>()->minion.Get(), &companion.Object());
    EXPECT_EQ(companion.UID, 4243u);
    EXPECT_EQ(StatusOf(caster).UID, 4242u);
    const model::BattleRole& role = *companion.battleRole;
    // 6000 + 60 × 5 = 6300: each value × 0.63 in float, truncated.
    EXPECT_EQ(role.attribute.getValue(Const::attr::HP), 630);
    // Float matters for the 630 above: 0.63f lies slightly below 0.63, and its product with 1000
    // rounds to 630.0 before truncation. The same factor multiplied in double would give 629.99
    // and so 629. For the maximum damage, 37 × 0.63 = 23.31 becomes 23.
    EXPECT_EQ(role.attribute.getValue(Const::attr::MINDMG), 63);
    EXPECT_EQ(role.attribute.getValue(Const::attr::MAXDMG), 23);
    EXPECT_EQ(role.hp, 630);
    EXPECT_EQ(role.BattleRoleName, "召唤");
    ASSERT_EQ(role.getBattleSkills().size(), 1u);
    EXPECT_EQ(role.getBattleSkills()[0].SkillId, 2001);
    EXPECT_EQ(role.getBattleSkills()[0].SkillLevel, 1);
    EXPECT_EQ(companion.characterName, "召唤");
    EXPECT_EQ(companion.mIcon->sprite, "qelt/juese/guaiwu/Guai/guai_09");
    const auto* ai = companion.Get<TestCompanionAi>();
    EXPECT_EQ(ai->master.Get(), &caster);
    EXPECT_TRUE(ai->deadIfNoMaster);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*caster.Get<engine::Collider>(),
                                                    *companion.Get<engine::Collider>()));
    // Placed 1 to 1.5 above the object and -3 to 2 across, in whole steps.
    const engine::Vec3 at = companion.GetTransform().Position();
    EXPECT_GE(at.y, 1.0f);
    EXPECT_LE(at.y, 1.5f);
    // Going to int and back leaves a float unchanged only if it is whole, so with the two bounds
    // below x is one of -3, -2, -1, 0, 1 and 2.
    EXPECT_EQ(at.x, static_cast<float>(static_cast<int>(at.x)));
    EXPECT_GE(at.x, -3.0f);
    EXPECT_LE(at.x, 2.0f);

    EXPECT_TRUE(skillObject);
    app_.StepSeconds(0.15);
    EXPECT_FALSE(skillObject);  // the skill object goes 0.1 s later
}

TEST_F(SummonSkillTest, ASecondSummoningKillsTheFirstCompanion) {
    engine::GameObject& caster = Caster("Player", true);
    Cast(caster);
    app_.Step();
    ASSERT_EQ(Companions().size(), 1u);
    const engine::Ref<Status> first(Companions()[0]);
    Cast(caster);
    app_.Step();
    EXPECT_FALSE(first);  // died and went at the end of the frame
    const auto companions = Companions();
    ASSERT_EQ(companions.size(), 1u);
    // The controller must have moved on to the new companion, not kept the one that died.
    EXPECT_EQ(caster.Get<TestController>()->minion.Get(), &companions[0]->Object());
}

TEST_F(SummonSkillTest, CastersThatMaySummonNothingAreLoggedAndLeftAlone) {
    const struct {
        const char* name;
        const char* tag;
        bool controller;
        const char* companionPath;
        // Part of the expected log text. The four texts differ, so a line logged for one case
        // cannot satisfy another.
        const char* logged;
    } cases[] = {
        {"a monster", "Enemy", true, fixture::kHeroCompanionPath,
         "summon skill: a caster tagged Enemy summons nothing"},
        {"a summon", "Ally", true, fixture::kHeroCompanionPath,
         "summon skill: a caster tagged Ally summons nothing"},
        {"no attack controller", "Player", false, fixture::kHeroCompanionPath, "has no attack controller"},
        {"no companion template", "Player", true, "test/NoSuchCompanion",
         "summon skill: no companion template test/NoSuchCompanion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& caster = Caster(c.tag, c.controller);
        SummonSkill& skill = Cast(caster);
        skill.heroCompanion = c.companionPath;
        app_.Step();
        // Counted by component and not by the Ally tag: in the second case the caster itself
        // carries that tag and Companions() would list it.
        EXPECT_EQ(engine::World::FindAll<TestCompanionAi>().size(), 0u);
        EXPECT_NE(LogLines().find(c.logged), std::string::npos) << LogLines();
        caster.Destroy();
        app_.StepSeconds(0.2);
    }
}

TEST_F(SummonSkillTest, ASelfBuffReachesTheScriptWithTheCastersSummonOrNone) {
    // With nullopt the script records the call but gives no result, so the cast goes on to the
    // plain hit, which changes nothing without a target.
    auto owned = std::make_unique<FixedScript>(std::nullopt);
    FixedScript& script = *owned;
    SkillHandlerManager::ReplaceForTests(9001, std::move(owned));
    engine::GameObject& caster = Caster("Player", true);
    engine::GameObject& companion = Fighter("Ally", {5.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 10}}), 77);
    // Each call makes a new buff object bound to the same caster; the effect comes with the
    // following app_.Step(), not inside the lambda.
    auto buffObject = [&] {
        engine::GameObject& object = engine::World::Create("Buff");
        object.Add<BulletStatus>().Setting(StatusOf(caster).battleRole,
                                           gamedata::Skill_CfgDBModel::Instance().Get(7101), "Player",
                                           &caster, 1);
        object.Add<BuffSkill>();
    };
    buffObject();
    app_.Step();
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(script.lastCaster, StatusOf(caster).battleRole.get());
    EXPECT_EQ(script.lastTarget, nullptr);
    // A fighter tagged Ally is already in the world, but the controller's minion is unset: the tag
    // alone does not make it the caster's summon.
    EXPECT_EQ(script.lastSummon, nullptr);

    caster.Get<TestController>()->minion = &companion;
    buffObject();
    app_.Step();
    // Two buff objects, two calls: the first one did not fire again in the second frame.
    EXPECT_EQ(script.calls, 2);
    EXPECT_EQ(script.lastSummon, StatusOf(companion).battleRole.get());
}

}  // namespace
}  // namespace arpg::battle
