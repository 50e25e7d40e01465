#pragma once
// The battle benchmarks' baseline: the frame loop alone, stepping the battle's frames on an
// empty world.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "battle/HeadlessBattle.h"
#include "platform/engine/App.h"
#include "platform/engine/Loop.h"
#include "support/BenchTiming.h"
#include "support/HeadlessApp.h"

namespace arpg::bench {

// Each iteration runs `seconds` simulated seconds of frames at the battle's frame rate and
// times them; an iteration whose loop stopped early fails the benchmark.
inline void RunBareLoop(benchmark::State& state, double seconds) {
    for (auto _ : state) {
        support::HeadlessApp app(battle::replay::kFrameRate);
        engine::App::SetTargetFrameRate(battle::replay::kFrameRate);
        const auto t0 = std::chrono::steady_clock::now();
        const int64_t frames = engine::Loop::Run(engine::RunLimits::Seconds(seconds));
        state.SetIterationTime(support::SecondsSince(t0));
        if (frames < int64_t(seconds) * battle::replay::kFrameRate) {
            state.SkipWithError("the loop stopped early");
            return;
        }
    }
}

}  // namespace arpg::bench
