// One seeded scene with physics, routines, schedules and tweens, run through the
// frame loop at several wall-clock speeds: the state it ends in must be the same
// at every speed, and the same as the golden value recorded here.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/engine/App.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Routines.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/runtime/Random.h"
#include "platform/tween/Tween.h"
#include "support/HeadlessApp.h"
#include "support/StateHash.h"

namespace arpg::engine {
namespace {

constexpr float kArena = 4.0f;
constexpr int kBalls = 8;
// Long enough for walls, balls and the trigger to meet, short enough that the
// paced speeds take about 1.4 s of wall time in all.
constexpr double kSeconds = 1.0;

// Counts what reaches it and draws from the run's generator on a timer.
class Keeper : public Component {
public:
    int64_t routineSteps = 0;
    int64_t scheduled = 0;
    int64_t entered = 0;
    int64_t draws = 0;
    float tweened = 0.0f;

    void OnCreate() override { Handle("Tick", &Keeper::Tick); }
    void OnStart() override {
        StartRoutine("pulse", Pulse());
        ScheduleRepeating("Tick", 0.05f, 0.15f);
        // Still on its way when the run ends: the value depends on the exact time.
        (void)tween::To<float>([this] { return tweened; }, [this](float v) { tweened = v; }, 3.0f, 1.5f)
            .SetEase(tween::Ease::InOutQuad)
            .SetDelay(0.1f);
    }
    void OnTriggerEnter(Collider& /*other*/) override { ++entered; }

private:
    void Tick() {
        ++scheduled;
        draws += runtime::Random::Range(0, 1000);
    }
    Routine Pulse() {
        for (;;) {
            ++routineSteps;
            GetTransform().Translate({0.0f, 0.0f, runtime::Random::Range(-0.1f, 0.1f)});
            co_await WaitSeconds(0.1f);
            co_await NextFixedStep();
        }
    }
};

void BuildArena() {
    for (const auto& [x, y, w, h] : {std::array<float, 4>{0, kArena, 2 * kArena, 0.5f},
                                     {0, -kArena, 2 * kArena, 0.5f},
                                     {kArena, 0, 0.5f, 2 * kArena},
                                     {-kArena, 0, 0.5f, 2 * kArena}}) {
        GameObject& wall = World::Create("wall");
        wall.GetTransform().SetPosition({x, y, 0});
        wall.Add<BoxShape>(Vec2{w, h});
    }
    GameObject& keeper = World::Create("keeper");
    keeper.GetTransform().SetPosition({0.0f, -2.0f, 0.0f});
    keeper.Add<BoxShape>(Vec2{3.0f, 1.0f}).SetTrigger(true);
    keeper.Add<Keeper>();
    for (int i = 0; i < kBalls; ++i) {
        GameObject& ball = World::Create("ball" + std::to_string(i));
        ball.GetTransform().SetPosition(
            {runtime::Random::Range(-3.0f, 3.0f), runtime::Random::Range(-3.0f, 3.0f), 0.0f});
        auto& body = ball.Add<Body>();
        body.SetVelocity({runtime::Random::Range(-5.0f, 5.0f), runtime::Random::Range(-5.0f, 5.0f)});
        ball.Add<CircleShape>(0.3f).SetBounciness(0.8f);
    }
}

// Runs the arena through the loop at `speed` in a fresh engine and hashes where it ends.
std::string RunAt(double speed) {
    support::HeadlessApp app;
    runtime::Random::Seed(20261231);
    App::SetTargetFrameRate(30);
    Scenes::Register("d.Arena", BuildArena);
    Scenes::Load("d.Arena");
    RunLimits limits = RunLimits::Seconds(kSeconds);
    limits.speed = speed;
    (void)Loop::Run(limits);

    const Keeper* keeper = World::FindFirst<Keeper>();
    if (!keeper) return "no keeper";
    support::StateHash hash;
    hash.AddWorld().AddClock();
    hash.AddInt(keeper->routineSteps).AddInt(keeper->scheduled).AddInt(keeper->entered).AddInt(keeper->draws);
    hash.AddFloat(keeper->tweened);
    hash.AddNextRandom();
    return hash.Hex();
}

TEST(Determinism, SeededSceneEndsInTheSameStateAtEverySpeed) {
    // Recorded when this test was added, on top of commit ec7689d, from the value
    // `build/default/tests/arpg_platform_tests --gtest_filter=Determinism.*`
    // printed with a placeholder here (the ASan build gives the same value).
    const std::string golden = "0x0736e837fe9bfa56";
    const std::string unpaced = RunAt(0.0);
    EXPECT_EQ(unpaced, golden) << "the simulation changed: record the new value only if that is meant";
    for (const double speed : {1.0, 4.0, 8.0}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        EXPECT_EQ(RunAt(speed), unpaced);
    }
}

}  // namespace
}  // namespace arpg::engine
