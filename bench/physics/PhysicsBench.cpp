// Guards the cost of our physics layer over the bare physics library: one fixed
// step of 200 bodies through Physics::Step (pose sync, step, write-back, event
// delivery) against a plain world of the same bodies, printed as a ratio.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdio>
#include <vector>

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "support/BenchMain.h"

namespace {

using namespace arpg;

constexpr int kBodies = 200;
constexpr float kStep = 0.02f;
// The walls are centred 20 from the middle and are 1 thick, so their inner faces stand at 19.5.
constexpr float kArena = 20.0f;  // half the side of the walled square

// The same start for both scenes: a grid of balls with varied velocities.
struct Start {
    float x, y, vx, vy;
};

std::vector<Start> Starts() {
    std::vector<Start> out;
    for (int i = 0; i < kBodies; ++i) {
        // Twenty columns by ten rows, from (-17, -9) for ball 0 to (17.2, 7.2) for ball 199, all
        // inside the walls. The 1.8 spacing exceeds the 0.8 diameter, so no balls overlap at the
        // start. Velocities run from -3 to 3 in x and -2 to 2 in y; ball 199 gets (0, 2).
        out.push_back({float(i % 20) * 1.8f - 17.0f, float(i / 20) * 1.8f - 9.0f, float(i % 7) - 3.0f,
                       float(i % 5) - 2.0f});
    }
    return out;
}

// Setup stays outside the timed loop. The world is not put back between iterations, so each step
// continues from the state the last one left.
void BareWorld(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    // Centre, then half extents, as SetAsBox expects. All four boxes hang on one body, which is
    // static by default.
    for (const auto& [cx, cy, hw, hh] : {std::array<float, 4>{0, kArena, kArena, 0.5f},
                                         {0, -kArena, kArena, 0.5f},
                                         {kArena, 0, 0.5f, kArena},
                                         {-kArena, 0, 0.5f, kArena}}) {
        b2PolygonShape box;
        box.SetAsBox(hw, hh, b2Vec2(cx, cy), 0.0f);
        walls->CreateFixture(&box, 0.0f);
    }
    for (const Start& s : Starts()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(s.x, s.y);
        // Has its counterpart in SetFreezeRotation below; the two scenes must be set up alike or
        // the ratio would compare different work.
        def.fixedRotation = true;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        b2FixtureDef fixture;
        // CreateFixture clones the shape, so pointing at a local that ends with this pass of the
        // loop is enough.
        fixture.shape = &circle;
        fixture.density = 1.0f;
        // Box2D uses the larger restitution of a touching pair, so the walls need none of their
        // own.
        fixture.restitution = 1.0f;
        body->CreateFixture(&fixture);
        body->SetLinearVelocity(b2Vec2(s.vx, s.vy));
    }
    for (auto _ : state) {
        // Eight velocity and three position iterations of the solver; these counts affect the
        // baseline's cost directly.
        world.Step(kStep, 8, 3);
        benchmark::DoNotOptimize(world.GetBodyList());
    }
}

void OurPhysics(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count, so
    // each call starts by clearing what the context holds.
    engine::Context::Current().Reset();
    // Full widths and heights here, twice the half extents of the bare world: 40 by 1 against 20
    // by 0.5.
    for (const auto& [cx, cy, w, h] : {std::array<float, 4>{0, kArena, 2 * kArena, 1},
                                       {0, -kArena, 2 * kArena, 1},
                                       {kArena, 0, 1, 2 * kArena},
                                       {-kArena, 0, 1, 2 * kArena}}) {
        engine::GameObject& wall = engine::World::Create("Wall");
        wall.GetTransform().SetPosition({cx, cy, 0});
        wall.Add<engine::BoxShape>(engine::Vec2{w, h});
    }
    engine::Physics::SetGravity({0, 0});
    for (const Start& s : Starts()) {
        engine::GameObject& o = engine::World::Create("Ball");
        o.GetTransform().SetPosition({s.x, s.y, 0});
        auto& body = o.Add<engine::Body>();
        body.SetFreezeRotation(true);
        body.SetVelocity({s.vx, s.vy});
        // Same radius and bounce as the bare circles.
        o.Add<engine::CircleShape>(0.4f).SetBounciness(1.0f);
    }
    for (auto _ : state) {
        engine::Physics::Step(kStep);
        benchmark::DoNotOptimize(engine::World::Objects().data());
    }
    // Leaves no walls or balls behind in the shared context once timing is over.
    engine::Context::Current().Reset();
}

BENCHMARK(BareWorld);
BENCHMARK(OurPhysics);

const support::BenchReport kReport{
    "physics step", {"OurPhysics", "BareWorld"}, [](const support::RatioReporter& reporter) {
        // Our time divided by the bare one, so 1.50 means the layer adds half again. Without both
        // results there is no ratio and the report returns 1.
        const auto ratio = reporter.Ratio("OurPhysics", "BareWorld");
        if (!ratio) return 1;
        std::printf("physics step of %d bodies: %.2f x the bare world's time\n", kBodies, *ratio);
        return 0;
    }};

}  // namespace
