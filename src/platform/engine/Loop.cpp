#include "platform/engine/Loop.h"

#include <chrono>
#include <thread>

#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Context.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Systems.h"
#include "platform/engine/WorldState.h"

namespace arpg::engine {

namespace {

// A frame longer than this runs only this much fixed time (17 steps), so one
// long frame cannot snowball into ever longer ones.
constexpr int kMaxFixedStepsPerFrame = 17;
// Accumulated time within this of a whole step counts as one: 1/30 s frames
// must give exactly 5 steps per 3 frames despite float rounding.
constexpr double kStepTolerance = 1e-7;

struct LoopState {
    std::function<void()> afterFrame;
};

std::function<void()>& AfterFrame() {
    return Context::Current().Get<LoopState>(Service::Loop).afterFrame;
}

}  // namespace

void Loop::Frame(float unscaledDelta) {
    WorldState& w = WorldState::Get();
    Clock::BeginFrame(unscaledDelta);

    Input::BeginFrame();
    RunSystems(SystemPhase::Input, Clock::UnscaledDelta());
    RunSystems(SystemPhase::Network, Clock::UnscaledDelta());

    double& acc = FixedAccumulator();
    acc += double(Clock::Delta());
    int steps = 0;
    while (acc + kStepTolerance >= double(Clock::kFixedStep)) {
        if (steps == kMaxFixedStepsPerFrame) {
            acc = 0.0;
            break;
        }
        acc -= double(Clock::kFixedStep);
        ++steps;
        Clock::BeginFixedStep();
        w.RunPendingStarts();
        w.FixedStepHooks();
        RunSystems(SystemPhase::AfterFixedStep, Clock::kFixedStep);
        w.FixedRoutinePass();
        Clock::EndFixedStep();
    }
    if (acc < 0.0) acc = 0.0;

    w.RunPendingStarts();
    w.FrameHooks();
    w.RoutinePass();
    RunSystems(SystemPhase::Tweens, Clock::Delta());
    w.LateFrameHooks();
    RunSystems(SystemPhase::LateTweens, Clock::Delta());

    // Destroys wait for the end of the frame so a handler can still read an
    // object that another handler destroyed earlier in the same frame.
    w.FlushDestroys();
    w.CompactRoutines();
    Scenes::FlushLoad();
}

void Loop::Frame() {
    Frame(1.0f / float(App::EffectiveFrameRate()));
}

int64_t Loop::Run(const RunLimits& limits) {
    Scenes::FlushLoad();
    using Steady = std::chrono::steady_clock;
    const auto wallStart = Steady::now();
    const double steppedStart = Clock::UnscaledTime();
    int64_t frames = 0;
    while (!App::QuitRequested()) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && Clock::UnscaledTime() - steppedStart >= *limits.seconds - 1e-9) break;
        Frame();
        ++frames;
        if (auto& hook = AfterFrame()) hook();
        if (limits.speed > 0.0) {
            // Paced: stepped time runs `speed` times faster than the wall clock.
            const double ahead = (Clock::UnscaledTime() - steppedStart) / limits.speed;
            std::this_thread::sleep_until(wallStart + std::chrono::duration_cast<Steady::duration>(
                                                          std::chrono::duration<double>(ahead)));
        }
    }
    return frames;
}

void Loop::SetAfterFrame(std::function<void()> hook) {
    AfterFrame() = std::move(hook);
}

}  // namespace arpg::engine
