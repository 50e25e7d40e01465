// The AI skeleton as the monster runs it: the range boundaries, the order of the
// per-frame steps, the routines and their cancelling, idling at time scale 0, and the
// deliberate oddities (the hurt monster's Idle/Moving flip-flop, the patrol's speed).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "AiFixture.h"
#include "kit/GlobalStatus.h"
#include "platform/engine/Audio.h"

namespace arpg::battle::fixture {
namespace {

// Places a monster and tagged dummies in the world, writes the AI's state and flags by hand, steps
// the app, then reads the state, the body's velocity, the running routines and the shots. Where a
// test is about one decision, it takes a single step, so the decision shows before later frames
// can cover it. The two table-driven tests run their cases in one world and clear it between them,
// because a leftover dummy could be picked as a target by the next case. The time scale and the
// kit freeze are global, so the tests that change them put them back themselves.
class MonsterAiTest : public AiTest {};

TEST_F(MonsterAiTest, SetUpMarksTheSideAndMakesTheChildrenItSteersWith) {
    // The fighter starts untagged and at z 3, so the Enemy tag and the z of 0 checked below can
    // only come from the AI's set-up.
    engine::GameObject& o = Fighter("Untagged", {1.0f, 2.0f, 3.0f}, Attacker(10), 7);
    engine::World::Create("juese_di", &o.GetTransform());
    o.Add<engine::Animator>();
    MonsterAi& ai = o.Add<MonsterAi>();
    // Written after Add but before the first step, and it still reaches the body: set-up reads the
    // field no earlier than that first frame.
    ai.gravity = 2.0f;
    app_.Step(1);
    EXPECT_TRUE(o.CompareTag("Enemy"));
    EXPECT_EQ(o.Layer(), 8);
    EXPECT_TRUE(o.GetTransform().FindChild("juese_di")->Object().CompareTag("Enemy"));
    EXPECT_TRUE(o.GetTransform().FindChild("AttackPoint"));
    EXPECT_EQ(ai.pointer.Get(), &o.GetTransform().FindChild("PlayerPointer")->Object());
    EXPECT_EQ(o.Get<engine::Body>()->GravityScale(), 2.0f);
    EXPECT_TRUE(o.Get<engine::Body>()->FreezeRotation());
    EXPECT_NE(o.Get<engine::AudioSource>(), nullptr);
    EXPECT_EQ(ai.anim.Get(), o.Get<engine::Animator>());
    EXPECT_EQ(o.GetTransform().Position().z, 0.0f);
}

// Defaults: approachDistance 2, detectRange 7, lostSight 40.
TEST_F(MonsterAiTest, RangesDecideTheStateAtTheirBoundaries) {
    // With the fighter at the origin and the target on the x axis, d is the distance itself. The
    // rows fix which side owns each limit: reach includes its limit (2.0 attacks), waking excludes
    // it (7.0 stays Idle, 6.9 wakes), and losing sight includes it (40.0 gives up, 39.9 keeps
    // chasing).
    struct Case {
        const char* name;
        bool hero;  // the hero's AI instead of the monster's
        AIState from;
        float d;
        AIState to;
    } cases[] = {
        {"in reach at exactly approachDistance", false, AIState::Moving, 2.0f, AIState::Pausing},
        {"just beyond reach keeps chasing", false, AIState::Moving, 2.5f, AIState::Moving},
        {"attacking at reach stays", false, AIState::Pausing, 2.0f, AIState::Pausing},
        {"attacking beyond reach chases again", false, AIState::Pausing, 2.5f, AIState::Moving},
        {"exactly detectRange does not wake", false, AIState::Idle, 7.0f, AIState::Idle},
        {"nearer than detectRange wakes", false, AIState::Idle, 6.9f, AIState::Moving},
        {"exactly lostSight gives up", false, AIState::Moving, 40.0f, AIState::Idle},
        {"nearer than lostSight keeps chasing", false, AIState::Moving, 39.9f, AIState::Moving},
        {"hero: in reach at exactly approachDistance", true, AIState::Moving, 2.0f, AIState::Pausing},
        {"hero: exactly detectRange does not wake", true, AIState::Idle, 7.0f, AIState::Idle},
        {"hero: nearer than detectRange wakes", true, AIState::Idle, 6.9f, AIState::Moving},
        {"hero: exactly lostSight gives up", true, AIState::Moving, 40.0f, AIState::Idle},
        {"hero: attacking beyond reach chases again", true, AIState::Pausing, 2.5f, AIState::Moving},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiSkeleton* ai = nullptr;
        engine::GameObject* target = nullptr;
        if (c.hero) {
            ai = &Hero();
            target = &Dummy("Enemy", {c.d, 0.0f});
        } else {
            ai = &Monster();
            target = &Dummy("Player", {c.d, 0.0f});
        }
        // Set by hand because the hero searches only every 0.3 s; with a single step it would have
        // no target yet and the distance rules would not be reached.
        ai->followTarget = target;
        ai->followState = c.from;
        app_.Step(1);
        EXPECT_EQ(ai->followState, c.to);
        EXPECT_FLOAT_EQ(ai->distance, c.d);
        ai->Object().Destroy();
        target->Destroy();
        // Destroy only marks an object as pending. The flush removes it now, so the next case does
        // not meet this target.
        engine::World::FlushDestroys();
    }
}

// One scenario per step that ends the frame before a later one could act.
TEST_F(MonsterAiTest, EachStepOfTheFrameActsBeforeTheNext) {
    // arrange runs before the one step and check after it. The hero stands at 5, beyond reach (2)
    // but within detectRange (7), and cases that need it in reach move it to 1.5.
    struct Case {
        const char* name;
        std::function<void(MonsterAi&, engine::GameObject& hero)> arrange;
        std::function<void(MonsterAi&)> check;
    } cases[] = {
        {"stunned: idles before searching",
         [](MonsterAi& ai, engine::GameObject&) {
             // Starts as Moving so that the fall to Idle is visible; from Idle the check would
             // pass even if the stun step did nothing.
             ai.followState = AIState::Moving;
             ai.Object().Get<Status>()->freeze = true;
         },
         [](MonsterAi& ai) {
             EXPECT_EQ(ai.followState, AIState::Idle);
             EXPECT_FALSE(ai.followTarget);  // the search comes after
             EXPECT_EQ(Velocity(ai), engine::Vec2{});
         }},
        {"no combat state: nothing at all",
         [](MonsterAi& ai, engine::GameObject&) {
             ai.followState = AIState::Moving;
             ai.Object().Get<Status>()->battleRole.reset();
         },
         [](MonsterAi& ai) {
             // Still Moving, unlike the stunned case: without a battleRole the frame ends before
             // even the idling step.
             EXPECT_EQ(ai.followState, AIState::Moving);
             EXPECT_FALSE(ai.followTarget);
         }},
        {"the target is gone: halts and idles",
         [](MonsterAi& ai, engine::GameObject& hero) {
             ai.followState = AIState::Moving;
             hero.SetTag("Untagged");
             // A running speed left over from before, so a zero velocity afterwards proves the
             // halt and not just a body that never moved.
             ai.Object().Get<engine::Body>()->SetVelocity({3.0f, 0.0f});
         },
         [](MonsterAi& ai) {
             EXPECT_EQ(ai.followState, AIState::Idle);
             EXPECT_EQ(Velocity(ai), engine::Vec2{});
         }},
        {"knocked back: pushed, attack not started",
         [](MonsterAi& ai, engine::GameObject&) {
             ai.followState = AIState::Pausing;
             Status& s = *ai.Object().Get<Status>();
             s.flinch = true;
             s.knock = {-1.0f, 0.0f, 0.0f};
             // The push is the knock direction times the force: (-1, 0) * 4 gives the (-4, 0)
             // checked below.
             s.knockForce = 4.0f;
         },
         [](MonsterAi& ai) {
             EXPECT_TRUE(ai.cancelAttack);
             EXPECT_FALSE(ai.attacking);
             EXPECT_EQ(Velocity(ai), (engine::Vec2{-4.0f, 0.0f}));
         }},
        {"the skill trigger comes before the knockback",
         [](MonsterAi& ai, engine::GameObject&) {
             ai.followState = AIState::Moving;
             ai.skill = {Skill()};
             // The wait is already full, so the skill is due in this very frame. The flinch set
             // beside it would end the frame first if the knockback step came earlier, and onSkill
             // would stay false.
             ai.wait = ai.skillDelay;
             ai.Object().Get<Status>()->flinch = true;
         },
         [](MonsterAi& ai) {
             EXPECT_TRUE(ai.onSkill);
             EXPECT_EQ(ai.wait, 0.0f);
         }},
        {"a forward skill move halts in reach",
         [](MonsterAi& ai, engine::GameObject& hero) {
             // At 1.5 the hero is inside approachDistance 2, which is what stops a move flagged
             // fwdSkill; movDir still points at the hero.
             hero.GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
             ai.followState = AIState::Moving;
             ai.onMoving = ai.fwdSkill = ai.attacking = true;
             ai.movDir = {1.0f, 0.0f, 0.0f};
         },
         [](MonsterAi& ai) { EXPECT_EQ(Velocity(ai), engine::Vec2{}); }},
        {"a skill move drives the body while attacking",
         [](MonsterAi& ai, engine::GameObject&) {
             ai.followState = AIState::Moving;
             ai.onMoving = ai.attacking = true;
             ai.movDir = {0.0f, 1.0f, 0.0f};
             // Direction times speed: (0, 1) * 6 gives (0, 6). The upward direction cannot be
             // mistaken for a chase, since the hero is to the right.
             ai.movSpd = 6.0f;
         },
         [](MonsterAi& ai) {
             EXPECT_EQ(Velocity(ai), (engine::Vec2{0.0f, 6.0f}));
         }},
        {"attacking: the state does not act",
         [](MonsterAi& ai, engine::GameObject& hero) {
             // In reach, a Moving monster would turn to Pausing; it stays Moving here only because
             // attacking is set.
             hero.GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
             ai.followState = AIState::Moving;
             ai.attacking = true;
         },
         [](MonsterAi& ai) { EXPECT_EQ(ai.followState, AIState::Moving); }},
        {"the melee dash pushes along the attack point",
         [](MonsterAi& ai, engine::GameObject&) {
             ai.followState = AIState::Moving;
             ai.meleefwd = ai.attacking = true;
         },
         [](MonsterAi& ai) {
             EXPECT_EQ(Velocity(ai), (engine::Vec2{4.0f, 0.0f}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterAi& ai = Monster();
        ai.aimAtTarget = false;
        engine::GameObject& hero = Dummy("Player", {5.0f, 0.0f});
        c.arrange(ai, hero);
        app_.Step(1);
        c.check(ai);
        ai.Object().Destroy();
        hero.Destroy();
        engine::World::FlushDestroys();
    }
}

TEST_F(MonsterAiTest, AnAttackStartsInTheFrameItIsCalledAndShootsAfterItsCast) {
    MonsterAi& ai = Monster();
    ai.attackAnimationTrigger = {"Attack"};
    engine::GameObject& hero = Dummy("Player", {1.5f, 0.0f});
    ai.followState = AIState::Pausing;
    app_.Step(1);
    EXPECT_TRUE(ai.attacking);
    EXPECT_TRUE(ai.Object().Get<engine::Animator>()->IsTriggerSet("Attack"));
    EXPECT_TRUE(ShotsOf(ai).empty());

    app_.StepSeconds(0.2);
    EXPECT_TRUE(ShotsOf(ai).empty());  // the shot leaves 0.3 s after the start
    // Together with the 0.2 s above this makes 0.35 s, just past the 0.3 s cast, so exactly one
    // shot is out.
    app_.StepSeconds(0.15);
    const auto shots = ShotsOf(ai);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->shooterTag, "Enemy");
    EXPECT_EQ(shots[0]->index, 1);
    EXPECT_EQ(shots[0]->skill_Cfg, nullptr);
    // Aimed at the hero, which is straight to the right.
    EXPECT_NEAR(shots[0]->GetTransform().Right().x, 1.0f, 1e-6f);
    (void)hero;
}

TEST_F(MonsterAiTest, CancelAttackStopsOnlyTheNamedAttack) {
    MonsterAi& dasher = Monster();
    dasher.whileAttack = WhileAtkMon::MeleeFwd;
    // The second pair stands 100 higher, so each monster has its own hero close by and the two
    // scenes do not mix.
    MonsterAi& caster = Monster({0.0f, 100.0f});
    caster.skill = {Skill(0.1f)};
    // A full wait makes the caster start its skill in the first step, the same one in which the
    // dasher starts its attack.
    caster.wait = caster.skillDelay;
    caster.followState = AIState::Moving;
    Dummy("Player", {1.5f, 0.0f});
    Dummy("Player", {3.0f, 100.0f});
    dasher.followState = AIState::Pausing;
    app_.Step(1);
    ASSERT_TRUE(dasher.IsRoutineRunning("Attack"));
    ASSERT_TRUE(dasher.meleefwd);
    ASSERT_TRUE(caster.IsRoutineRunning("UseSkill"));

    // The same call on both: it ends the routine named Attack and resets attacking and c, while
    // MeleeDash and UseSkill are separate routines that it leaves running.
    dasher.CancelAttack();
    caster.CancelAttack();
    EXPECT_FALSE(dasher.IsRoutineRunning("Attack"));
    EXPECT_FALSE(dasher.attacking);
    EXPECT_EQ(dasher.c, 0);
    EXPECT_TRUE(dasher.IsRoutineRunning("MeleeDash"));  // keeps its 0.2 s
    EXPECT_TRUE(dasher.meleefwd);
    EXPECT_TRUE(caster.IsRoutineRunning("UseSkill"));
    app_.StepSeconds(0.15);
    EXPECT_EQ(ShotsOf(caster).size(), 1u);  // the skill shot still leaves
}

TEST_F(MonsterAiTest, AtTimeScaleZeroEveryFighterIdlesAndNoWaitAdvances) {
    MonsterAi& ai = Monster();
    Dummy("Player", {1.5f, 0.0f});
    ai.followState = AIState::Pausing;
    // One frame at normal speed starts the attack, so the pause below catches it in the middle of
    // its cast.
    app_.Step(1);
    ASSERT_TRUE(ai.attacking);
    engine::Clock::SetTimeScale(0.0f);
    // Fifty frames would be far more than the 0.3 s cast if frames counted; routines wait in
    // scaled time, so no shot appears.
    app_.Step(50);
    EXPECT_EQ(ai.followState, AIState::Idle);
    EXPECT_EQ(Velocity(ai), engine::Vec2{});
    EXPECT_FALSE(Running(ai));
    EXPECT_TRUE(ShotsOf(ai).empty());
    engine::Clock::SetTimeScale(1.0f);
    // Long enough to finish the rest of the cast but not to bring a second shot: the count of one
    // shows that the pause neither dropped the attack nor started it again.
    app_.StepSeconds(0.35);
    EXPECT_EQ(ShotsOf(ai).size(), 1u);  // the attack resumed where it stood
}

TEST_F(MonsterAiTest, AHurtMonsterWakesAndAtLostSightFlipsBetweenIdleAndMoving) {
    MonsterAi& near = Monster();
    Dummy("Player", {-10.0f, 0.0f});
    // One lost point of life is enough. At distance 10, beyond detectRange 7, an unhurt monster
    // would stay Idle.
    near.Object().Get<Status>()->battleRole->hp -= 1;
    app_.Step(1);
    EXPECT_EQ(near.followState, AIState::Moving);  // from beyond detectRange
    app_.Step(1);
    EXPECT_EQ(near.followState, AIState::Moving);
    EXPECT_LT(Velocity(near).x, 0.0f);  // chasing to the left
    near.Object().Destroy();
    engine::World::FlushDestroys();

    // The first hero is still in the world. At y 500 it is about 500 away, so the new one at 40 is
    // the nearest and sets the distance.
    MonsterAi& far = Monster({0.0f, 500.0f});
    Dummy("Player", {-40.0f, 500.0f});
    far.Object().Get<Status>()->battleRole->hp -= 1;
    // At exactly 40 the two rules undo each other: being hurt turns Idle into Moving, and in the
    // next frame lostSight turns Moving back into Idle. The frame that enters Moving does not walk
    // yet, so the velocity stays zero throughout.
    for (AIState expected : {AIState::Moving, AIState::Idle, AIState::Moving, AIState::Idle}) {
        app_.Step(1);
        EXPECT_EQ(far.followState, expected);
        EXPECT_EQ(Velocity(far), engine::Vec2{});  // never chases
    }
    EXPECT_FALSE(far.facingRight);  // turned toward the hero on the Moving frames
}

TEST_F(MonsterAiTest, EndOfAnAttackIdlesUnderTheKitFreeze) {
    MonsterAi& ai = Monster();
    Dummy("Player", {1.5f, 0.0f});
    ai.followState = AIState::Pausing;
    app_.Step(1);
    // Raised only around the direct call and lowered before the checks, because the flag is global
    // and would freeze the fighters of later tests.
    kit::GlobalStatus::freezeAll = true;
    ai.CheckDistance();
    kit::GlobalStatus::freezeAll = false;
    EXPECT_EQ(ai.followState, AIState::Idle);
    // No frame runs between the move and the call, so CheckDistance has to measure the distance
    // itself. 2.7 is beyond approachDistance 2, hence the chase.
    ai.followTarget.Get()->GetTransform().SetPosition({2.7f, 0.0f, 0.0f});
    ai.CheckDistance();
    EXPECT_EQ(ai.followState, AIState::Moving);
}

TEST_F(MonsterAiTest, ThePatrolWalksFasterThanItsSpeedWithARandomRise) {
    MonsterAi& ai = Monster();
    ai.patrolSetting.enable = true;
    // At 30 the hero lies between detectRange 7 and lostSight 40: the monster has a target but
    // stays Idle, the state in which it patrols.
    Dummy("Player", {30.0f, 0.0f});  // a target, out of sight
    app_.StepSeconds(1.55);
    ASSERT_EQ(ai.patrolState, 1);
    EXPECT_FLOAT_EQ(std::abs(ai.pfwd.x), 1.0f);
    // Must hold before going on, since the length check below depends on a rise that is not zero.
    ASSERT_NE(ai.pfwd.y, 0.0f);
    app_.Step(1);
    const engine::Vec2 v = Velocity(ai);
    EXPECT_FLOAT_EQ(v.x, ai.pfwd.x * 4.0f);
    EXPECT_FLOAT_EQ(v.y, ai.pfwd.y * 4.0f);
    // The x part alone is already 4, so any rise makes the walk faster. With pfwd (1, 0.5), for
    // example, the velocity is (4, 2) and its length about 4.47.
    EXPECT_GT(v.Length(), 4.0f);
    EXPECT_EQ(ai.followState, AIState::Idle);
}

}  // namespace
}  // namespace arpg::battle::fixture
