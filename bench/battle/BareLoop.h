#pragma once
// The battle benchmarks' baseline: the frame loop alone, stepping the battle's frames on an
// empty world; and the timed run of one hero's battle that the profession benchmarks share.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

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

// What one timed battle gave: its wall seconds and kills.
struct BattleFigures {
    double wallSeconds = 0;
    size_t kills = 0;
};

// Each iteration runs `seconds` simulated seconds of `hero`'s battle (seed 20261231) and
// times them into `figures`; a battle that does not start, or in which `who` kills
// nothing, fails the benchmark.
inline void RunHeroBattle(benchmark::State& state, const battle::replay::HeroSetup& hero, double seconds,
                          const std::string& who, std::optional<BattleFigures>& figures) {
    for (auto _ : state) {
        battle::replay::HeadlessBattle battle(20261231, hero);
        if (!battle.Ok()) {
            state.SkipWithError(("the battle did not start: " + battle.Error()).c_str());
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        battle.Run(seconds);
        const double wall = support::SecondsSince(t0);
        if (battle.Kills().empty()) {
            state.SkipWithError(("the " + who + " killed nothing in ten minutes").c_str());
            return;
        }
        figures = BattleFigures{wall, battle.Kills().size()};
        state.SetIterationTime(wall);
    }
}

}  // namespace arpg::bench
