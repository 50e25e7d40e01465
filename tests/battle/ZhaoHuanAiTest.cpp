// The summoned companion's AI and its arena twin: its share of the caster's attributes,
// the master rules (follow, stop near, teleport, die without it), the search and shots
// of each side, the patrol that turns the companion itself, and the frame that does
// nothing while the companion has no combat state.

#include "battle/ZhaoHuanAi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AiFixture.h"
#include "battle/FighterDeath.h"
#include "battle/SummonSkill.h"
#include "kit/GlobalStatus.h"

namespace arpg::battle::fixture {
namespace {

using model::Const;

// Adds to the AI fixture what a companion needs: a master, a shot prefab and an id of its own.
class ZhaoHuanAiTest : public AiTest {
protected:
    void TearDown() override {
        // The flag is global and one test leaves it set, so it is cleared here; otherwise the
        // fighters of later tests would start frozen.
        kit::GlobalStatus::freezeAll = false;
        AiTest::TearDown();
    }
    // A companion of `Ai` at `at` whose shots count, following `master` when given.
    template <typename Ai = ZhaoHuanAi>
    Ai& Companion(engine::Vec3 at, engine::GameObject* master, std::string tag = "Ally") {
        // The id is raised before use, so the first companion gets 501 and no two in one test
        // share an id.
        Ai& ai = WithAi<Ai>(std::move(tag), at, ++uid_);
        ai.attackPrefab = kShotPath;
        if (master) ai.SetMaster(*master, true);
        return ai;
    }
    static float Apart(const engine::GameObject& a, const engine::GameObject& b) {
        return engine::Distance(a.GetTransform().Position(), b.GetTransform().Position());
    }

private:
    uint64_t uid_ = 500;
};

TEST_F(ZhaoHuanAiTest, TheSummonGivesTheCompanionTheCastersAttributesAtItsShareInFloat) {
    // The summon creates its companion from a template path, so the template must be registered
    // before the first case runs. Gravity is off so that the body stays where it is put.
    engine::Templates::Register(kHeroCompanionPath, [](engine::GameObject& o) {
        o.Add<engine::Body>().SetGravityScale(0.0f);
        o.Add<engine::CircleShape>(0.4f);
        o.Add<Status>();
        o.Add<ZhaoHuanAi>();
    });
    struct Case {
        const char* name;
        int32_t summonLevel;
        int64_t value;
        int64_t expected;
    };
    // share = float(6000 + 60 × level) × 0.0001f; the value × share in float, truncated.
    // Worked by hand: 0.606f is 0.60600000620, so 54533 gives 33047.000 (33046.998 exactly);
    // 0.72f is 0.71999997, so 75 gives 53.999998 → 53 (exactly 54).
    const Case cases[] = {
        {"level 1 rounds up in float", 1, 54533, 33047},
        {"level 20 rounds down in float", 20, 75, 53},
        {"level 5 is 63 %", 5, 1000, 630},
    };
    // The third case works out as 6000 + 60 × 5 = 6300, a share of 0.63, and 1000 × 0.63 = 630.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto role = Role({{Const::attr::HP, 2000}, {Const::attr::MINDMG, c.value}}, {{2004, c.summonLevel}});
        engine::GameObject& caster = Fighter("Player", {}, role, 77);
        caster.Add<TestController>();
        engine::GameObject& object = engine::World::Create("Summon");
        // The bullet's data is filled in before SummonSkill is added and before any frame runs,
        // because the summon takes the caster, the role and the skill row from it.
        object.Add<BulletStatus>().Setting(role, gamedata::Skill_CfgDBModel::Instance().Get(2004), "Player",
                                           &caster, 1);
        object.Add<SummonSkill>().heroCompanion = kHeroCompanionPath;
        app_.Step(1);
        engine::GameObject* companion = caster.Get<TestController>()->minion.Get();
        ASSERT_NE(companion, nullptr);
        const Status& status = StatusOf(*companion);
        ASSERT_TRUE(status.battleRole);
        EXPECT_EQ(status.battleRole->attribute.getValue(Const::attr::MINDMG), c.expected);
        const auto* ai = companion->Get<ZhaoHuanAi>();
        EXPECT_EQ(ai->master.Get(), &caster);
        EXPECT_TRUE(ai->deadIfNoMaster);
        caster.Destroy();
        app_.Step(2);  // the companion dies with its master gone
    }
}

TEST_F(ZhaoHuanAiTest, ItWalksBackToItsMasterStopsWithin2Point5AndTeleportsBeyond30) {
    engine::GameObject& master = Dummy("Player", {});
    ZhaoHuanAi& ai = Companion({6.0f, 0.0f}, &master);
    app_.Step(1);
    EXPECT_EQ(ai.Object().Tag(), "Ally");
    EXPECT_EQ(ai.followState, AIState::FollowMaster);  // idle and farther than 3
    EXPECT_TRUE(Running(ai));
    // The first frame only chose the state; the speed towards the master is read a frame later.
    app_.Step(1);
    EXPECT_LT(Velocity(ai).x, 0.0f);
    app_.StepSeconds(3.0);
    EXPECT_EQ(ai.followState, AIState::Idle);
    // The companion starts 6 away, and together the two bounds say that it halted between 2 and
    // 2.5.
    EXPECT_LE(Apart(ai.Object(), master), 2.5f);
    EXPECT_GT(Apart(ai.Object(), master), 2.0f);  // it stopped on reaching, not on top of it

    // In the middle of an attack a master beyond 30 takes the companion along that frame.
    engine::GameObject& monster =
        Dummy("Enemy", ai.GetTransform().Position() + engine::Vec3{1.5f, 0.0f, 0.0f});
    app_.StepSeconds(0.2);
    // Without an attack under way, the jump below would only repeat the idle case, so the test
    // stops here if none has begun.
    ASSERT_TRUE(ai.attacking);
    // The companion stands less than 2.5 from the origin, so a master at 40 is more than 37 away,
    // well past the limit of 30. It lands at the master's x and half a unit above it.
    master.GetTransform().SetPosition({40.0f, 0.0f, 0.0f});
    app_.Step(1);
    EXPECT_NEAR(ai.GetTransform().Position().x, 40.0f, 0.1f);
    EXPECT_NEAR(ai.GetTransform().Position().y, 0.5f, 0.1f);
    EXPECT_GT(Apart(ai.Object(), monster), 30.0f);
}

TEST_F(ZhaoHuanAiTest, ItDiesOnTheFrameAfterItsMasterGoesEvenStunnedAndLivesWhenNotBound) {
    for (const bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "deadIfNoMaster" : "free");
        engine::GameObject& master = Dummy("Player", {});
        ZhaoHuanAi& ai = Companion({1.0f, 0.0f}, &master);
        ai.deadIfNoMaster = bound;
        app_.Step(1);
        // A stunned companion must still notice that its master is gone, so that check cannot sit
        // behind the freeze.
        StatusOf(ai.Object()).freeze = true;
        // The reference turns empty once the object is destroyed, so it can be tested afterwards;
        // a plain C++ reference would dangle.
        const engine::Ref<engine::GameObject> companion = &ai.Object();
        master.Destroy();
        app_.Step(2);
        EXPECT_EQ(static_cast<bool>(companion), !bound);
        if (companion) companion->Destroy();
        app_.Step(1);
    }
}

TEST_F(ZhaoHuanAiTest, WithoutACombatStateTheFrameDoesNothingUntilItHasOne) {
    engine::GameObject& master = Dummy("Player", {});
    Dummy("Enemy", {3.0f, 0.0f});
    // The null role leaves the companion with a Status but no battleRole, which is the condition
    // under test.
    engine::GameObject& o = Fighter("Ally", {20.0f, 0.0f}, nullptr, 600);
    o.Add<engine::Animator>();
    ZhaoHuanAi& ai = o.Add<ZhaoHuanAi>();
    ai.SetMaster(master, true);
    // A speed that is not zero shows whether the frame touched the body: an AI that merely stopped
    // it would otherwise look the same as one that did nothing.
    o.Get<engine::Body>()->SetVelocity({1.0f, 0.0f});
    app_.Step(1);
    EXPECT_FALSE(ai.followTarget);  // no search
    EXPECT_EQ(ai.followState, AIState::Idle);
    EXPECT_EQ(Velocity(ai), (engine::Vec2{1.0f, 0.0f}));  // untouched

    // Gone master, still no combat state: nothing is read, the companion waits.
    const engine::Ref<engine::GameObject> companion = &o;
    master.Destroy();
    app_.Step(3);
    ASSERT_TRUE(companion);
    // Once it has a combat state, the rule about a missing master applies at once, although the
    // master went several frames earlier.
    StatusOf(o).battleRole = Attacker(10);
    app_.Step(2);
    EXPECT_FALSE(companion);  // now it acts: it dies without its master
}

TEST_F(ZhaoHuanAiTest, ItSearchesEveryFrameAndGoesForTheBossOnAMapButTheNearestInAChallenge) {
    engine::GameObject& master = Dummy("Player", {});
    ZhaoHuanAi& ai = Companion({}, &master);
    engine::GameObject& monster = Dummy("Enemy", {5.0f, 0.0f});
    app_.Step(1);
    EXPECT_EQ(ai.followTarget.Get(), &monster);
    // The boss is farther away than the monster, 12 against 5, so choosing it can only come from
    // the preference for bosses.
    engine::GameObject& boss = Dummy("Enemy", {12.0f, 0.0f}, true);
    app_.Step(1);
    EXPECT_EQ(ai.followTarget.Get(), &boss);  // noticed the next frame, and preferred

    // The battle type is read as the search runs, so adding the manager in mid-fight switches the
    // choice to the nearest enemy on the next frame.
    engine::World::Create("manager").Add<GameManage2d>().SetBattleType(
        model::BattleType::battleType::BATTLE_PVE_ELITE_BOSS);
    app_.Step(1);
    EXPECT_EQ(ai.followTarget.Get(), &monster);
}

TEST_F(ZhaoHuanAiTest, ItsShotsHitThroughRow2001AsShotOneOnItsSide) {
    struct Case {
        const char* name;
        bool opponent;
        const char* shooterTag;
    };
    const Case cases[] = {{"the hero's companion", false, "Player"},
                          {"the opponent's companion", true, "PlayerPVP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& master = Dummy(c.opponent ? "PlayerPVP" : "Player", {});
        // The two AIs are different types, and the conditional needs a common one, so both are
        // cast to their shared base.
        AiSkeleton& ai = c.opponent
                             ? static_cast<AiSkeleton&>(Companion<ZhaoHuanPVPAi>({}, &master, "AllyPVP"))
                             : static_cast<AiSkeleton&>(Companion<ZhaoHuanAi>({}, &master));
        AttackSkillSetting twice = Skill(0.05f);
        // One use of the skill fires two shots 0.05 s apart, which is why at least two skill shots
        // are expected below. The repeated shots carry index 1 as well.
        twice.repeatBullet = 2;
        twice.repeatDelay = 0.05f;
        ai.skill = {twice};
        ai.skillDelay = 0.5f;
        engine::GameObject& target = Dummy(c.opponent ? "Ally" : "Enemy", {1.5f, 0.0f});
        app_.StepSeconds(1.5);
        std::vector<std::string> kinds;
        for (const BulletStatus* b : ShotsOf(ai)) {
            EXPECT_EQ(b->shooterTag, c.shooterTag);
            EXPECT_EQ(b->skillId, 2001);
            EXPECT_EQ(b->index, 1);
            kinds.push_back(b->Popup);
        }
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kShotPath), kinds.end());
        EXPECT_GE(std::count(kinds.begin(), kinds.end(), kSkillShotPath), 2);
        // Everything is removed before the next case, so its companion cannot pick a target or
        // master left over from this one.
        ai.Object().Destroy();
        target.Destroy();
        master.Destroy();
        app_.Step(1);
    }
}

TEST_F(ZhaoHuanAiTest, TheOpponentsCompanionTakesTheNearestOfTheHerosSide) {
    engine::GameObject& master = Dummy("PlayerPVP", {});
    ZhaoHuanPVPAi& ai = Companion<ZhaoHuanPVPAi>({}, &master, "AllyPVP");
    // The distances rule out the wrong answers: the enemy at 1 is nearest but on no side that
    // counts, and the hero at 6 loses to the ally at 2.
    Dummy("Enemy", {1.0f, 0.0f}, true);                      // not its side's foe
    Dummy("Player", {6.0f, 0.0f}, false, true);              // the hero: no preference
    engine::GameObject& ally = Dummy("Ally", {2.0f, 0.0f});  // the hero's companion
    app_.Step(1);
    EXPECT_EQ(ai.Object().Tag(), "AllyPVP");
    EXPECT_EQ(ai.followTarget.Get(), &ally);
}

TEST_F(ZhaoHuanAiTest, AHurtIdleCompanionStaysIdleAndFreezeAllIdlesItAfterEachAttack) {
    engine::GameObject& master = Dummy("Player", {});
    ZhaoHuanAi& ai = Companion({}, &master);
    engine::GameObject& monster = Dummy("Enemy", {8.0f, 0.0f});  // beyond detectRange 7
    app_.Step(1);
    // The wound is the only thing that changes here. The companion already has a target, but at 8
    // it is out of range, and losing hp must not set it moving.
    StatusOf(ai.Object()).battleRole->setHp(500);
    app_.StepSeconds(0.5);
    EXPECT_EQ(ai.followTarget.Get(), &monster);
    EXPECT_EQ(ai.followState, AIState::Idle);  // does not wake because it was hurt

    monster.GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
    app_.StepSeconds(0.2);
    ASSERT_TRUE(ai.attacking);
    kit::GlobalStatus::freezeAll = true;
    // The limit of 100 frames keeps an attack that never ends from hanging the test; the ASSERT
    // below then reports it.
    for (int frame = 0; frame < 100 && ai.attacking; ++frame)
        app_.Step(1);
    ASSERT_FALSE(ai.attacking);
    EXPECT_EQ(ai.followState, AIState::Idle);  // the end of the attack found everything frozen
    // freezeAll is still set on this frame, so the switch to Moving does not wait for the flag to
    // be cleared.
    app_.Step(1);
    EXPECT_EQ(ai.followState, AIState::Moving);  // and it resumes like any idle companion
}

TEST_F(ZhaoHuanAiTest, APatrolWalkTurnsTheCompanionItselfNotItsIcon) {
    engine::GameObject& master = Dummy("Player", {});
    ZhaoHuanAi& ai = Companion({}, &master);
    engine::GameObject& icon = engine::World::Create("Icon", &ai.GetTransform());
    ai.IconTransform = &icon;
    ai.patrolSetting = {true, 0.2f, 0.02f, 0.1f};
    bool facedLeft = false;
    // The walk may need several turns before it heads left, so the test runs until that happens,
    // for at most 400 frames, and skips those in which no patrol walk is under way.
    for (int frame = 0; frame < 400 && !facedLeft; ++frame) {
        app_.Step(1);
        if (ai.patrolState != 1) continue;
        EXPECT_EQ(icon.GetTransform().LocalEulerAngles().y, 0.0f);
        const float y = ai.GetTransform().LocalEulerAngles().y;
        // The patrol direction must match the way the body faces: at 180 degrees about y its
        // right-hand axis points to negative x.
        EXPECT_EQ(ai.pfwd.x, ai.GetTransform().Right().x);
        facedLeft = y == 180.0f;
    }
    EXPECT_TRUE(facedLeft);
    EXPECT_FALSE(ai.facingRight);
}

TEST_F(ZhaoHuanAiTest, AMonsterItsClawKillsIsMarkedAsTheCompanionsKill) {
    engine::Templates::Register("test/Claw", [](engine::GameObject& o) {
        o.Add<engine::Body>().SetGravityScale(0.0f);
        // A trigger reports overlaps without pushing, so the claw can hit the monster without
        // shoving it away.
        o.Add<engine::CircleShape>(1.0f).SetTrigger(true);
        o.Add<BulletStatus>().Popup = kPopupPath;
    });
    std::vector<std::string> killers;
    // The callback writes to the local list by reference, so it has to be unsubscribed before that
    // list goes out of scope.
    const uint64_t ticket = FighterDeath::Subscribe([&](Status& fighter, FighterSide side) {
        if (side == FighterSide::Monster) killers.push_back(fighter.lastHitByTag);
    });
    engine::GameObject& master = Dummy("Player", {});
    ZhaoHuanAi& ai = Companion({}, &master);
    ai.attackPrefab = "test/Claw";
    engine::GameObject& monster = Dummy("Enemy", {1.5f, 0.0f});
    // With 1 hp left, the first claw that lands is the killing blow.
    StatusOf(monster).battleRole->setHp(1);
    app_.StepSeconds(1.5);
    FighterDeath::Unsubscribe(ticket);
    // The whole list is compared, so the death must be reported exactly once, and under the
    // companion's own tag, not its master's.
    EXPECT_EQ(killers, std::vector<std::string>{"Ally"});
}

}  // namespace
}  // namespace arpg::battle::fixture
