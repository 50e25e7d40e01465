#pragma once
// The clock service: game time (scaled), unscaled and real time, frame count,
// the fixed step, and the wall clock (local date and time, milliseconds since
// 1970). The frame loop steps it; headless, real time and the wall clock advance
// with the stepped time, so local-clock timers keep pace at any run speed and a
// run is the same at every speed. Tests set the wall clock to any date.
// Main thread only.

#include <cstdint>
#include <optional>

#include "platform/runtime/DateTime.h"

namespace arpg::engine {

class Clock {
public:
    static constexpr float kFixedStep = 0.02f;  // seconds of game time per fixed step

    // Game seconds of this frame (scaled); inside a fixed step, the fixed step.
    [[nodiscard]] static float Delta();
    [[nodiscard]] static float UnscaledDelta();
    // Game seconds since start (scaled); inside a fixed step, the fixed-step time.
    [[nodiscard]] static double Time();
    [[nodiscard]] static double UnscaledTime();
    // Seconds since start, unaffected by the time scale. Headless: stepped time.
    [[nodiscard]] static double RealTimeSinceStart();
    [[nodiscard]] static float FixedDelta() { return kFixedStep; }
    [[nodiscard]] static double FixedTime();
    [[nodiscard]] static int64_t FrameCount();
    [[nodiscard]] static int64_t FixedStepCount();
    [[nodiscard]] static bool InFixedStep();

    // 0 freezes game time (no fixed steps, WaitSeconds never ends); negative is taken as 0.
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float scale);

    // Wall clock: milliseconds since 1970 (UTC) and the local date and time.
    [[nodiscard]] static int64_t NowMillis();
    [[nodiscard]] static runtime::DateTime LocalNow();
    [[nodiscard]] static runtime::DateTime UtcNow();
    // Sets the wall clock; it advances with stepped time from there.
    static void SetWallClock(int64_t millisSince1970);
    static void SetWallClock(const runtime::DateTime& local);
    // Fixes the local zone's offset from UTC (minutes, east positive); nullopt
    // goes back to the machine's zone. Tests fix it so dates do not depend on TZ.
    static void SetUtcOffsetMinutes(std::optional<int32_t> minutes);
    [[nodiscard]] static int32_t UtcOffsetMinutes();

    // Driven by the frame loop: starts a frame of `unscaledDelta` real seconds.
    static void BeginFrame(float unscaledDelta);
    // Driven by the frame loop around each fixed step.
    static void BeginFixedStep();
    static void EndFixedStep();
    // Zero times and counts, time scale 1, wall clock back to the machine's now.
    static void Reset();
};

}  // namespace arpg::engine
