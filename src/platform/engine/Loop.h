#pragma once
// The frame loop. One frame, in this order:
//   1. Clock::BeginFrame(delta)       frame count, times, wall clock
//   2. Input::BeginFrame, then the Input systems
//   3. Network systems                (network events taken on the main thread)
//   4. fixed steps, as many as the accumulated game time holds (at most 17):
//        start pending components, OnFixedStep, AfterFixedStep systems (physics
//        and its trigger/contact events), routines waiting for a fixed step
//   5. start pending components, OnFrame
//   6. routines and schedules whose wait is over
//   7. Tweens systems
//   8. OnLateFrame
//   9. LateTweens systems
//  10. deferred destroys (World::FlushDestroys)
//  11. the pending scene load (Scenes::FlushLoad)
// Headless it steps the clock by 1/App::EffectiveFrameRate() per frame.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>

namespace arpg::engine {

struct RunLimits {
    std::optional<int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;  // stop once this much unscaled time has been stepped
    // Wall-clock pacing: 1 runs in real time, 10 ten times faster; 0 as fast as it can.
    double speed = 0.0;

    // `Loop::Run(RunLimits::Frames(5))`: a designated initializer that leaves
    // fields out trips -Wmissing-field-initializers on some compilers.
    [[nodiscard]] static RunLimits Frames(int64_t n) {
        RunLimits l;
        l.frames = n;
        return l;
    }
    [[nodiscard]] static RunLimits Seconds(double s) {
        RunLimits l;
        l.seconds = s;
        return l;
    }
};

class Loop {
public:
    // Runs one frame of `unscaledDelta` seconds (the headless step).
    static void Frame(float unscaledDelta);
    // One frame at the app's frame rate.
    static void Frame();
    // Runs frames until a limit is reached or App::Quit is asked; returns the
    // number of frames run. A pending scene load (the boot scene) is carried
    // out before the first frame.
    static int64_t Run(const RunLimits& limits);
    // Called after each frame of Run (status lines, scripted input).
    static void SetAfterFrame(std::function<void()> hook);
};

}  // namespace arpg::engine
