// Guards the headless frame target: one frame of a scene with 2,000 objects,
// each with an updating component, and 200 physics bodies, at ≥ 2,000 frames
// per second of wall time.
// The baseline is 2,000 plain virtual calls, measured in the same run.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "support/HeadlessApp.h"

namespace {

using namespace arpg;

constexpr int kObjects = 2000;
constexpr int kBodies = 200;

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
    runtime::SetLogLevel(runtime::LogLevel::Warn);
    support::HeadlessApp app(30);
    for (int i = 0; i < kObjects; ++i) {
        auto& o = engine::World::Create("mover");
        o.Add<Mover>().speed = float(i % 7) * 0.5f;
        o.GetTransform().SetLocalPosition({float(i % 40) * 0.5f - 10.0f, float(i / 40) * 0.5f, 0.0f});
    }
    // Bodies in a loose grid with triggers among them, falling slowly, so the
    // fixed steps do real contact work.
    for (int i = 0; i < kBodies; ++i) {
        auto& o = engine::World::Create("body");
        o.GetTransform().SetLocalPosition({float(i % 20) * 1.5f - 15.0f, float(i / 20) * 1.5f, 0.0f});
        auto& body = o.Add<engine::Body>();
        body.SetGravityScale(0.1f);
        body.SetVelocity({float(i % 5) * 0.2f - 0.4f, 0.0f});
        auto& shape = o.Add<engine::CircleShape>(0.5f);
        shape.SetTrigger(i % 3 == 0);
    }
    app.Step();  // start everything outside the timed loop
    for (auto _ : state) {
        engine::Loop::Frame(1.0f / 30.0f);
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// A fixed count: the bodies keep falling, so later frames cost more and an open-ended
// run would measure a different scene on a faster machine.
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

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

}  // namespace

// Prints the frame rate against the 2,000 frames/s target and as a ratio to
// the baseline of the same run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    struct Collect : benchmark::ConsoleReporter {
        double frame = 0, plain = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const auto& r : runs) {
                const double perIter = r.GetAdjustedRealTime();  // in the run's time unit (µs)
                if (r.benchmark_name().rfind("HeadlessFrame", 0) == 0) frame = perIter;
                if (r.benchmark_name().rfind("PlainVirtualCalls", 0) == 0) plain = perIter;
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.frame > 0 && reporter.plain > 0) {
        const double fps = 1e6 / reporter.frame;
        std::printf(
            "headless frame of %d objects and %d bodies: %.0f frames/s (target 2000: %s); %.1fx the baseline "
            "of %d virtual calls\n",
            kObjects, kBodies, fps, fps >= 2000 ? "met" : "MISSED", reporter.frame / reporter.plain, kObjects);
    }
    benchmark::Shutdown();
    return 0;
}
