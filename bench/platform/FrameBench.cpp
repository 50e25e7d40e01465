// Guards the headless frame target: one frame of a scene with 2,000 objects,
// each with an updating component, and 200 physics bodies, at ≥ 2,000 frames
// per second of wall time. The bodies bounce in a walled box without gravity, so the
// scene is in a steady state (the same work every frame) once it has run a while
// before timing. The baseline is 2,000 plain virtual calls, measured in the same run.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "support/BenchMain.h"
#include "support/HeadlessApp.h"

namespace {

using namespace arpg;

constexpr int kObjects = 2000;
constexpr int kBodies = 200;
constexpr int kSettleFrames = 300;   // ten seconds of the scene before timing
constexpr float kHalfWidth = 17.0f;  // the walled box around the bodies
constexpr float kTop = 16.0f;
constexpr float kBottom = -2.0f;

class Mover : public engine::Component {
public:
    void OnFrame() override {
        auto& t = GetTransform();
        engine::Vec3 p = t.LocalPosition();
        p.x += speed * engine::Clock::Delta();
        if (p.x > 10.0f) p.x = -10.0f;
        t.SetLocalPosition(p);
    }
    float speed = 1.0f;
};

// Holds its body at one speed, whatever direction the last collision left it in: collisions
// slower than the physics' rest threshold lose energy, and without this the scene would
// grow lighter as it runs.
class SteadySpeed : public engine::Component {
public:
    void OnFrame() override {
        const engine::Vec2 v = body->Velocity();
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        if (length > 1e-3f) {
            body->SetVelocity({v.x * speed / length, v.y * speed / length});
        } else {
            body->SetVelocity({speed, 0.0f});
        }
    }
    engine::Body* body = nullptr;
    float speed = 2.0f;
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Step(float dt) = 0;
};
struct PlainMover : PlainBase {
    float x = 0.0f;
    float speed = 1.0f;
    void Step(float dt) override {
        x += speed * dt;
        if (x > 10.0f) x = -10.0f;
    }
};

void HeadlessFrame(benchmark::State& state) {
    support::HeadlessApp app(30);
    for (int i = 0; i < kObjects; ++i) {
        auto& o = engine::World::Create("mover");
        o.Add<Mover>().speed = float(i % 7) * 0.5f;
        o.GetTransform().SetLocalPosition({float(i % 40) * 0.5f - 10.0f, float(i / 40) * 0.5f, 0.0f});
    }
    // Bodies in a loose grid with triggers among them, bouncing off each other and the walls
    // at a held speed, so the fixed steps do real contact work that neither grows nor fades.
    for (const auto& [cx, cy, w, h] : {std::array<float, 4>{0, kTop, 2 * kHalfWidth, 1},
                                       {0, kBottom, 2 * kHalfWidth, 1},
                                       {kHalfWidth, (kTop + kBottom) / 2, 1, kTop - kBottom},
                                       {-kHalfWidth, (kTop + kBottom) / 2, 1, kTop - kBottom}}) {
        auto& wall = engine::World::Create("wall");
        wall.GetTransform().SetLocalPosition({cx, cy, 0.0f});
        wall.Add<engine::BoxShape>(engine::Vec2{w, h});
    }
    for (int i = 0; i < kBodies; ++i) {
        auto& o = engine::World::Create("body");
        o.GetTransform().SetLocalPosition({float(i % 20) * 1.5f - 15.0f, float(i / 20) * 1.5f, 0.0f});
        auto& body = o.Add<engine::Body>();
        body.SetGravityScale(0.0f);
        body.SetVelocity({float(i % 4) * 2.0f - 3.0f, float((i / 4) % 4) * 2.0f - 3.0f});
        auto& shape = o.Add<engine::CircleShape>(0.5f);
        shape.SetTrigger(i % 3 == 0);
        shape.SetBounciness(1.0f);
        shape.SetFriction(0.0f);
        auto& steady = o.Add<SteadySpeed>();
        steady.body = &body;
    }
    app.Step(kSettleFrames);  // start everything and let the bodies spread out before timing
    for (auto _ : state) {
        engine::Loop::Frame(1.0f / 30.0f);
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);

void PlainVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> movers;
    for (int i = 0; i < kObjects; ++i) {
        auto m = std::make_unique<PlainMover>();
        m->speed = float(i % 7) * 0.5f;
        movers.push_back(std::move(m));
    }
    for (auto _ : state) {
        for (auto& m : movers)
            m->Step(1.0f / 30.0f);
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PlainVirtualCalls)->Unit(benchmark::kMicrosecond);

// The frame rate against the 2,000 frames/s target and as a ratio to the baseline of the
// same run.
const support::BenchReport kReport{
    "headless frame", {"HeadlessFrame", "PlainVirtualCalls"}, [](const support::RatioReporter& reporter) {
        const auto frame = reporter.Time("HeadlessFrame");  // µs
        const auto ratio = reporter.Ratio("HeadlessFrame", "PlainVirtualCalls");
        if (!frame || !ratio || *frame <= 0) return 1;
        const double fps = 1e6 / *frame;
        std::printf(
            "headless frame of %d objects and %d bodies: %.0f frames/s (target 2000: %s); %.1fx the baseline "
            "of %d virtual calls\n",
            kObjects, kBodies, fps, fps >= 2000 ? "met" : "MISSED", *ratio, kObjects);
        return 0;
    }};

}  // namespace
