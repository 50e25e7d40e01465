/*
 * Drives PhysicsWorld directly, without game objects: bodies and shapes are made from settings and
 * known by id, Step advances time, and TakeEvents hands over the events queued since it was last
 * called. Small builders fill in the settings, Count tallies events by kind, and FlyThrough
 * provides a ball crossing a trigger box. The tests cover filtering, the order and pairing of
 * events, removal, overlap queries, motion, mass, bad input and repeatability. Events can be
 * queued by a change to the world as well as by a step, so tests drain them at chosen moments.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace arpg::engine {
namespace {

// Fifty steps make one second, which the expected positions below build on.
constexpr float kStep = 0.02f;

BodySettings MakeBody(BodyKind kind, PhysicsPoint position = {}, float gravityScale = 1.0f) {
    BodySettings b;
    b.kind = kind;
    b.position = position;
    b.gravityScale = gravityScale;
    return b;
}

// The kind is left at its default, a circle; Box has to set it.
ShapeSettings Circle(float radius, int layer = 0, bool trigger = false) {
    ShapeSettings s;
    s.radius = radius;
    s.layer = layer;
    s.trigger = trigger;
    return s;
}

ShapeSettings Box(PhysicsPoint size, int layer = 0, bool trigger = false) {
    ShapeSettings s;
    s.kind = ShapeKind::Box;
    s.size = size;
    s.layer = layer;
    s.trigger = trigger;
    return s;
}

struct EventCounts {
    int enter = 0, stay = 0, exit = 0, begin = 0, end = 0;
};

// Keeps only totals. Tests that care about order or about which shapes met read the events
// themselves.
EventCounts Count(const std::vector<PhysicsEvent>& events) {
    EventCounts c;
    for (const auto& e : events) {
        switch (e.kind) {
            case PhysicsEventKind::TriggerEnter:
                ++c.enter;
                break;
            case PhysicsEventKind::TriggerStay:
                ++c.stay;
                break;
            case PhysicsEventKind::TriggerExit:
                ++c.exit;
                break;
            case PhysicsEventKind::ContactBegin:
                ++c.begin;
                break;
            case PhysicsEventKind::ContactEnd:
                ++c.end;
                break;
        }
    }
    return c;
}

// A ball on `ballLayer` flies at 5 units/s from x = -3 through a trigger box
// (1 x 1 at the origin, on `boxLayer`) and out again in 60 steps.
struct FlyThrough {
    PhysicsWorld world{{0.0f, 0.0f}};
    BodyId boxBody = 0, ballBody = 0;
    ShapeId box = 0, ball = 0;
    std::vector<PhysicsEvent> events;

    FlyThrough(int boxLayer, int ballLayer, bool ballIsTrigger = false) {
        boxBody = world.CreateBody(MakeBody(BodyKind::Static));
        // Made before the ball on purpose: the tests expect the earlier shape as the first of each
        // event pair.
        box = world.CreateShape(boxBody, Box({1, 1}, boxLayer, true));
        ballBody = world.CreateBody(MakeBody(BodyKind::Dynamic, {-3, 0}, 0));
        ball = world.CreateShape(ballBody, Circle(0.25f, ballLayer, ballIsTrigger));
        // 5 * 0.02 = 0.1 units per step. The ball overlaps the box while its centre is within 0.75
        // of the origin, roughly steps 23 to 37.
        world.SetVelocity(ballBody, {5, 0});
    }
    // Drains the queue after each step and appends, so events build up over several calls until a
    // test clears them.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.Step(kStep);
            auto batch = world.TakeEvents();
            events.insert(events.end(), batch.begin(), batch.end());
        }
    }
};

struct FilterCase {
    std::string name;
    int boxLayer;
    int ballLayer;
    bool blockLayers;  // the two layers are told not to collide
    bool ignorePair;   // the two shapes are told to ignore each other
    bool expectEvents;
};

TEST(PhysicsWorld, TriggerEntersAndExitsOnceUnlessFilteredOut) {
    const FilterCase cases[] = {
        {"same layer", 0, 0, false, false, true},
        {"two layers that collide", 3, 8, false, false, true},
        {"layer matrix blocks the pair", 3, 8, true, false, false},
        {"layer ignores itself", 8, 8, true, false, false},
        {"shape pair ignored", 3, 8, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlyThrough f(c.boxLayer, c.ballLayer);
        if (c.blockLayers) f.world.SetLayerCollision(c.boxLayer, c.ballLayer, false);
        // Named as ball and box, while events report box and ball: the order of the two arguments
        // doesn't matter.
        if (c.ignorePair) f.world.SetShapePairIgnored(f.ball, f.box, true);
        f.Run(60);
        const EventCounts n = Count(f.events);
        EXPECT_EQ(n.enter, c.expectEvents ? 1 : 0);
        EXPECT_EQ(n.exit, c.expectEvents ? 1 : 0);
        // Inside for about 1.5 units at 0.1 units per step, minus the enter step.
        if (c.expectEvents) {
            EXPECT_GT(n.stay, 10);
        }
        EXPECT_EQ(n.begin, 0) << "a trigger never makes a solid contact";
        for (const auto& e : f.events) {
            // The order within a pair stays the same for enter, stay and exit, so a receiver can
            // match them up by ids.
            EXPECT_EQ(e.first, f.box);
            EXPECT_EQ(e.second, f.ball);
        }
    }
}

TEST(PhysicsWorld, EnterComesBeforeStaysAndExitAfter) {
    FlyThrough f(0, 0);
    f.Run(60);
    ASSERT_GE(f.events.size(), 3u);
    EXPECT_EQ(f.events.front().kind, PhysicsEventKind::TriggerEnter);
    EXPECT_EQ(f.events.back().kind, PhysicsEventKind::TriggerExit);
    // Writing i + 1 < size() instead of i < size() - 1 avoids unsigned wrap-around on an empty
    // list.
    for (size_t i = 1; i + 1 < f.events.size(); ++i)
        EXPECT_EQ(f.events[i].kind, PhysicsEventKind::TriggerStay);
}

TEST(PhysicsWorld, RestoringALayerPairLetsEventsThroughAgain) {
    FlyThrough f(8, 8);
    // Set before the ball arrives, so it flies into the box unnoticed.
    f.world.SetLayerCollision(8, 8, false);
    f.Run(30);  // the ball is inside the box now
    EXPECT_EQ(Count(f.events).enter, 0);
    f.world.SetLayerCollision(8, 8, true);
    // The ball has been inside for several steps, yet the pair counts as new once it is allowed:
    // an enter arrives, not a stay.
    f.Run(1);
    EXPECT_EQ(Count(f.events).enter, 1);
    f.world.SetLayerCollision(8, 8, false);
    f.Run(1);
    EXPECT_EQ(Count(f.events).exit, 1) << "blocking a pair that overlaps ends it";
}

// The three shapes all overlap, giving three possible pairs, two of them with the mover. The mover
// has no velocity, so it is its kinematic kind that matters and not actual movement.
TEST(PhysicsWorld, KinematicTriggerMeetsStaticShapeButTwoStaticShapesNeverMeet) {
    PhysicsWorld world({0, 0});
    const BodyId wall = world.CreateBody(MakeBody(BodyKind::Static));
    (void)world.CreateShape(wall, Box({1, 1}));
    const BodyId still = world.CreateBody(MakeBody(BodyKind::Static, {0.2f, 0}));
    (void)world.CreateShape(still, Circle(0.5f, 0, true));
    const BodyId mover = world.CreateBody(MakeBody(BodyKind::Kinematic, {-0.2f, 0}));
    (void)world.CreateShape(mover, Circle(0.5f, 0, true));
    world.Step(kStep);
    // mover meets the wall and the static trigger; the static pair stays silent.
    EXPECT_EQ(Count(world.TakeEvents()).enter, 2);
}

TEST(PhysicsWorld, DisablingOrDestroyingAShapeEndsItsPairsOnce) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "disable");
        FlyThrough f(0, 0);
        f.Run(30);
        ASSERT_EQ(Count(f.events).enter, 1);
        f.events.clear();
        if (destroy) {
            f.world.DestroyShape(f.box);
        } else {
            f.world.SetShapeEnabled(f.box, false);
        }
        // Taken before any step: the exit is queued by the disable or destroy call itself.
        const auto removal = f.world.TakeEvents();
        ASSERT_EQ(removal.size(), 1u);
        EXPECT_EQ(removal[0], (PhysicsEvent{PhysicsEventKind::TriggerExit, f.box, f.ball}));
        // The ball is still where the box was, so this checks that the exit is not repeated and no
        // new enter appears.
        f.Run(10);
        EXPECT_TRUE(f.events.empty());
        if (!destroy) {
            f.world.SetShapeEnabled(f.box, true);
            // After 30 + 10 steps the ball is at x = 1, outside the box, so it has to be put back
            // before the shape can be met again.
            f.world.SetPose(f.ballBody, {0, 0}, 0);
            f.Run(1);
            EXPECT_EQ(Count(f.events).enter, 1) << "an enabled shape is met again";
        }
    }
}

TEST(PhysicsWorld, DestroyingABodyEndsItsSolidContact) {
    PhysicsWorld world({0, -10});
    const BodyId ground = world.CreateBody(MakeBody(BodyKind::Static));
    const ShapeId floor = world.CreateShape(ground, Box({10, 1}));
    // The floor's top is at 0.5 and the crate's underside at 1.0, so it drops half a unit, lands
    // after about 16 steps and rests for the remainder.
    const BodyId crate = world.CreateBody(MakeBody(BodyKind::Dynamic, {0, 1.5f}));
    const ShapeId crateShape = world.CreateShape(crate, Box({1, 1}));
    EventCounts n;
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        const EventCounts s = Count(world.TakeEvents());
        n.begin += s.begin;
        n.end += s.end;
    }
    EXPECT_EQ(n.begin, 1) << "a crate resting on the floor begins one contact";
    EXPECT_EQ(n.end, 0);
    world.DestroyBody(crate);
    // Shapes go with their body; they need no separate destroy call.
    EXPECT_FALSE(world.HasShape(crateShape));
    const auto removal = world.TakeEvents();
    ASSERT_EQ(removal.size(), 1u);
    // The event names a shape that no longer exists, so whoever handles it can't count on looking
    // that id up.
    EXPECT_EQ(removal[0], (PhysicsEvent{PhysicsEventKind::ContactEnd, floor, crateShape}));
    world.Step(kStep);
    EXPECT_TRUE(world.TakeEvents().empty());
}

TEST(PhysicsWorld, BlockedLayersPassThroughSolidsAndAllowedOnesCollide) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "colliding");
        PhysicsWorld world({0, 0});
        const BodyId a = world.CreateBody(MakeBody(BodyKind::Dynamic, {-2, 0}, 0));
        ShapeSettings bouncy = Circle(0.5f, 8);
        bouncy.restitution = 1.0f;  // so a collision ends and the balls part
        (void)world.CreateShape(a, bouncy);
        const BodyId b = world.CreateBody(MakeBody(BodyKind::Dynamic, {2, 0}, 0));
        (void)world.CreateShape(b, bouncy);
        // Must come before the steps: the balls close a gap of 3 units at 8 units per second and
        // would meet after about 19 of them.
        if (blocked) world.SetLayerCollision(8, 8, false);
        world.SetVelocity(a, {4, 0});
        world.SetVelocity(b, {-4, 0});
        EventCounts n;
        for (int i = 0; i < 100; ++i) {
            world.Step(kStep);
            const EventCounts s = Count(world.TakeEvents());
            n.begin += s.begin;
            n.end += s.end;
        }
        EXPECT_EQ(n.begin, blocked ? 0 : 1);
        EXPECT_EQ(n.end, blocked ? 0 : 1);
        // Passing through leaves a on the right; colliding sends it back left.
        EXPECT_EQ(world.GetPosition(a).x > 0, blocked);
    }
}

TEST(PhysicsWorld, OverlapCircleHonoursMaskAndReturnsCreationOrder) {
    PhysicsWorld world({0, 0});
    auto add = [&](PhysicsPoint at, int layer, bool trigger) {
        const BodyId b = world.CreateBody(MakeBody(BodyKind::Static, at));
        return world.CreateShape(b, Circle(0.5f, layer, trigger));
    };
    // Made far side first, so creation order differs from distance order.
    const ShapeId far8 = add({2.2f, 0}, 8, false);
    const ShapeId near0 = add({0, 0}, 0, false);
    const ShapeId trigger8 = add({0, 1}, 8, true);
    const ShapeId outside8 = add({2.6f, 0}, 8, false);  // its edge is 0.1 beyond the radius
    // Within reach at y = -1, so only being disabled keeps it out of the results.
    const ShapeId disabled8 = add({0, -1}, 8, false);
    world.SetShapeEnabled(disabled8, false);

    struct Case {
        std::string name;
        uint32_t mask;
        std::vector<ShapeId> expected;
    };
    const Case cases[] = {
        {"every layer", kAllLayers, {far8, near0, trigger8}},
        {"layer 8 only", 1u << 8, {far8, trigger8}},
        {"layer 0 only", 1u << 0, {near0}},
        {"no layer", 0u, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(world.OverlapCircle({0, 0}, 2.0f, c.mask), c.expected);
    }
    // The edge of outside8 is at 2.6 - 0.5 = 2.1, so widening the radius to 2.2 brings it in, last
    // by creation order.
    EXPECT_EQ(world.OverlapCircle({0, 0}, 2.2f, 1u << 8), (std::vector<ShapeId>{far8, trigger8, outside8}));
    // A negative radius gives an empty result, not an error.
    EXPECT_TRUE(world.OverlapCircle({0, 0}, -1.0f).empty());
}

TEST(PhysicsWorld, DynamicBodyFollowsVelocityAndGravity) {
    PhysicsWorld world({0, -10});
    const BodyId faller = world.CreateBody(MakeBody(BodyKind::Dynamic));
    (void)world.CreateShape(faller, Circle(0.25f));
    const BodyId floater = world.CreateBody(MakeBody(BodyKind::Dynamic, {5, 0}, 0));
    (void)world.CreateShape(floater, Circle(0.25f));
    world.SetVelocity(floater, {3, 0});
    for (int i = 0; i < 50; ++i)
        world.Step(kStep);
    // Velocity first, then position, each step: y(n) = g dt^2 n (n + 1) / 2 = -5.1 after 50 steps.
    EXPECT_NEAR(world.GetPosition(faller).y, -5.1f, 1e-3f);
    // 50 steps * 0.02 s * 10 = 10 downwards. The floater has gravity scale 0 and merely drifts,
    // from 5 to 5 + 3 * 1 = 8.
    EXPECT_NEAR(world.GetVelocity(faller).y, -10.0f, 1e-4f);
    EXPECT_NEAR(world.GetPosition(floater).x, 8.0f, 1e-4f);
    EXPECT_NEAR(world.GetPosition(floater).y, 0.0f, 1e-6f);
}

TEST(PhysicsWorld, ForceAndImpulseActOnTheBodysOwnMass) {
    PhysicsWorld world({0, 0});
    // A large circle would weigh far more than 2 by its area; the set mass wins.
    BodySettings heavy = MakeBody(BodyKind::Dynamic);
    heavy.mass = 2.0f;
    const BodyId b = world.CreateBody(heavy);
    ShapeSettings big = Circle(3.0f);
    big.density = 5.0f;
    (void)world.CreateShape(b, big);
    // Read after the shape was added, the moment at which a mass taken from area and density could
    // have replaced the set one.
    EXPECT_FLOAT_EQ(world.GetMass(b), 2.0f);
    world.AddForce(b, {10, 0});
    world.Step(kStep);
    // Force over mass times the step: 10 / 2 * 0.02 = 0.1.
    EXPECT_NEAR(world.GetVelocity(b).x, 10.0f / 2.0f * kStep, 1e-6f);
    world.Step(kStep);
    EXPECT_NEAR(world.GetVelocity(b).x, 0.1f, 1e-6f) << "a force lasts one step";
    world.AddImpulse(b, {0, 4});
    // An impulse changes the velocity at once, by 4 / 2 = 2, with no step needed.
    EXPECT_NEAR(world.GetVelocity(b).y, 2.0f, 1e-6f);
}

TEST(PhysicsWorld, FixedRotationKeepsTheAngleUnderOffCentreHits) {
    // The free case is the control: it proves that this hit really turns a body, so the unchanged
    // angle of the fixed one means something.
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed" : "free");
        PhysicsWorld world({0, 0});
        BodySettings targetSettings = MakeBody(BodyKind::Dynamic, {}, 0);
        targetSettings.fixedRotation = fixed;
        const BodyId target = world.CreateBody(targetSettings);
        (void)world.CreateShape(target, Box({1, 1}));
        // Strikes 0.4 above the centre, just inside the box's half height of 0.5. At 0.4 units per
        // step it gets there in about six of the 30 steps.
        const BodyId bullet = world.CreateBody(MakeBody(BodyKind::Dynamic, {-3, 0.4f}, 0));
        (void)world.CreateShape(bullet, Circle(0.1f));
        world.SetVelocity(bullet, {20, 0});
        for (int i = 0; i < 30; ++i)
            world.Step(kStep);
        if (fixed) {
            EXPECT_EQ(world.GetAngle(target), 0.0f);
        } else {
            EXPECT_NE(world.GetAngle(target), 0.0f);
        }
    }
}

TEST(PhysicsWorld, BadNumbersAreRefusedWithoutHarm) {
    PhysicsWorld world({0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BodyId b = world.CreateBody(MakeBody(BodyKind::Dynamic, {nan, 1}));
    // One bad coordinate discards the whole position: the good y = 1 isn't kept either, and the
    // body starts at the origin.
    EXPECT_EQ(world.GetPosition(b), (PhysicsPoint{0, 0}));
    const ShapeId s = world.CreateShape(b, Circle(-1.0f));
    // Id 0 stands for failure, as the unknown body below shows. A negative radius still yields a
    // usable shape id.
    EXPECT_NE(s, 0u);
    world.SetVelocity(b, {nan, 0});
    world.SetPose(b, {1, nan}, 0);
    world.Step(nan);
    // An ordinary step after the refused one would spread any NaN that had been let in.
    world.Step(kStep);
    // NaN equals nothing, itself included, so this comparison also fails if one reached the
    // position.
    EXPECT_EQ(world.GetPosition(b), (PhysicsPoint{0, 0}));
    EXPECT_EQ(world.CreateShape(999, Circle(1.0f)), 0u) << "no such body";
    // Unknown ids are ignored, which the removal calls must do without disturbing the world.
    world.DestroyShape(12345);
    world.DestroyBody(12345);
    // Neither number is a valid layer. The pair 0 and 0 is checked afterwards to see that its rule
    // was left alone.
    world.SetLayerCollision(-1, 40, false);
    EXPECT_TRUE(world.LayersCollide(0, 0));
}

// Bit patterns of every body's position and velocity plus the event stream.
std::vector<uint32_t> RunScene(uint32_t seed) {
    PhysicsWorld world({0, -10});
    const BodyId ground = world.CreateBody(MakeBody(BodyKind::Static));
    (void)world.CreateShape(ground, Box({40, 1}));
    // The generator is drawn from once per body and then once per impulse, so the order of these
    // calls is part of the scene. Adding a draw changes everything after it.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> spread(-8.0f, 8.0f);
    std::vector<BodyId> bodies;
    for (int i = 0; i < 60; ++i) {
        const float x = spread(rng);
        // Each body starts 0.6 above the one before, so they rain down in turn and pile up on the
        // ground.
        const BodyId b = world.CreateBody(MakeBody(BodyKind::Dynamic, {x, 2.0f + float(i) * 0.6f}));
        const bool trigger = i % 7 == 0;
        (void)world.CreateShape(b, i % 2 ? Box({0.5f, 0.5f}, i % 3, trigger) : Circle(0.3f, i % 3, trigger));
        bodies.push_back(b);
    }
    // Bodies on layers 1 and 2 fall through each other, which brings filtering into the compared
    // run.
    world.SetLayerCollision(1, 2, false);
    std::vector<uint32_t> out;
    for (int step = 0; step < 200; ++step) {
        // Kicks one body every 20 steps: body 0 at step 0, body 1 at step 20, up to body 9 at step
        // 180.
        if (step % 20 == 0) world.AddImpulse(bodies[size_t(step / 20)], {spread(rng), 3.0f});
        world.Step(kStep);
        // Events are stored in the order they arrive, so two runs with equal events in a different
        // order count as different.
        for (const auto& e : world.TakeEvents())
            out.insert(out.end(), {uint32_t(e.kind), e.first, e.second});
    }
    for (BodyId b : bodies) {
        const PhysicsPoint p = world.GetPosition(b);
        const PhysicsPoint v = world.GetVelocity(b);
        // Includes velocity and angle, where runs can drift apart before it shows in the
        // positions.
        for (float f : {p.x, p.y, v.x, v.y, world.GetAngle(b)})
            out.push_back(std::bit_cast<uint32_t>(f));
    }
    return out;
}

TEST(PhysicsWorld, SameInputsGiveTheSameBitsAndEvents) {
    const auto first = RunScene(7);
    const auto second = RunScene(7);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, RunScene(8)) << "the scene is not trivially still";
}

}  // namespace
}  // namespace arpg::engine
