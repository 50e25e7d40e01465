// Guards the arena's target: arena fights on the shipped tables and templates (the hunter and
// its summon against the copy of another hunter and the copy's summon, both sides' life
// multiplied so that every fight lasts to the round limit) run at least 2,000 simulated
// seconds per wall second, printed against the bare frame loop stepping the same frames. No
// network: the results go nowhere, so the figure is the fight's own cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "BareLoop.h"
#include "battle/HeadlessArena.h"
#include "support/BenchMain.h"
#include "support/BenchTiming.h"

namespace {

using namespace arpg;

constexpr int kFights = 10;
constexpr double kFightSeconds = 92.0;  // past the 91st round, where each fight ends
constexpr double kSimulated = kFights * kFightSeconds;
constexpr int64_t kLifeScale = 1000;
constexpr double kTargetRatio = 2000.0;

struct Figures {
    double wallSeconds = 0;
    battle::replay::ArenaTally tally;
};
std::optional<Figures> figures;

void ArenaFightsToTheRoundLimit(benchmark::State& state) {
    for (auto _ : state) {
        battle::replay::HeadlessArena arena(20261231, kLifeScale);
        if (!arena.Ok()) {
            state.SkipWithError(("the arena did not start: " + arena.Error()).c_str());
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        arena.Run(kSimulated);
        const double wall = support::SecondsSince(t0);
        const battle::replay::ArenaTally& tally = arena.Tally();
        if (tally.timedOut < kFights || tally.won + tally.lost != 0) {
            state.SkipWithError("a fight did not last to the round limit");
            return;
        }
        if (tally.heroSummons == 0 || tally.opponentSummons == 0) {
            state.SkipWithError("a side fought without its summon");
            return;
        }
        figures = Figures{wall, tally};
        state.SetIterationTime(wall);
    }
}
BENCHMARK(ArenaFightsToTheRoundLimit)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The frame loop alone, the same frames on an empty world.
void ArenaBareLoop(benchmark::State& state) {
    bench::RunBareLoop(state, kSimulated);
}
BENCHMARK(ArenaBareLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

const support::BenchReport kArenaReport{
    "arena fights", {"ArenaFightsToTheRoundLimit", "ArenaBareLoop"}, [](const support::RatioReporter& r) {
        if (!figures || figures->wallSeconds <= 0) return 1;
        const auto ratio = r.Ratio("ArenaFightsToTheRoundLimit", "ArenaBareLoop");
        const std::string versusBare =
            ratio ? "; " + std::to_string(int(*ratio + 0.5)) + "x the bare frame loop over the same frames"
                  : "";
        const Figures& f = *figures;
        const double speed = kSimulated / f.wallSeconds;
        std::printf(
            "arena fights (hunter and summon against a hunter's copy and its summon, life x%lld; no "
            "network), %d fights to the round limit, %.0f simulated s in %.3f wall s; summons seen "
            "%zu and %zu\n",
            static_cast<long long>(kLifeScale), f.tally.timedOut, kSimulated, f.wallSeconds,
            f.tally.heroSummons, f.tally.opponentSummons);
        std::printf("simulated seconds per wall second: %.0f (target at least %.0f: %s)%s\n", speed,
                    kTargetRatio, speed >= kTargetRatio ? "met" : "MISSED", versusBare.c_str());
        return 0;
    }};

}  // namespace
