#pragma once
// A clean headless engine for one test: an engine context of its own (empty
// world and scenes, a stepped clock at UTC offset 0 with the wall clock at
// 2026-12-31 12:00:00 unless a test sets it, empty input, default app settings),
// the process-wide singletons reset, random seed 1 and a preference store in a
// fresh temporary folder. The context is torn down when the fixture ends, which
// resets the singletons again.

#include <cstdint>
#include <filesystem>

#include "platform/engine/Context.h"

namespace arpg::support {

class HeadlessApp {
public:
    // Frames step by 1/frameRate seconds of unscaled time.
    explicit HeadlessApp(int frameRate = 30);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // Runs `frames` frames of the fixture's frame delta.
    void Step(int frames = 1);
    // Runs one frame of `seconds` unscaled seconds.
    void StepBy(float seconds);
    // Runs frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);
    // Carries out a pending scene load now, as the loop does before its first frame.
    static void FlushLoad();

    [[nodiscard]] float FrameDelta() const { return frameDelta_; }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir_; }

    // The wall clock's start, 2026-12-31 12:00:00 UTC, in ms since 1970.
    static constexpr int64_t kStartMillis = 1798718400000;

private:
    engine::Context context_;
    float frameDelta_;
    std::filesystem::path dataDir_;
};

}  // namespace arpg::support
