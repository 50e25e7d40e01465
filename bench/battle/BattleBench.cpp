// Guards the battle's targets: a headless battle (the shipped hunter, its summon and thirty
// monsters on the first map, every start-up table loaded) runs at least 2,000 simulated
// seconds per wall second, printed against the bare frame loop stepping the same frames;
// its resident memory after 60 simulated minutes is within 5% of that after one; and the
// process's peak resident memory stays at or under 64 MiB. No network: the battle's
// requests find no dispatcher, so the figure is the battle's own cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "BareLoop.h"
#include "battle/HeadlessBattle.h"
#include "support/BenchMain.h"
#include "support/BenchTiming.h"

namespace {

using namespace arpg;

constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;
constexpr double kTargetRatio = 2000.0;
constexpr double kMemoryDrift = 0.05;
constexpr double kPeakMiB = 64.0;

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB; null when it cannot be read.
std::optional<double> StatusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with(key + ":")) continue;
        try {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;  // kB
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

struct Figures {
    double wallSeconds = 0;
    size_t kills = 0;
    size_t monsters = 0;
    size_t summons = 0;
    size_t monstersMinute = 0;
    size_t summonsMinute = 0;
    double rssMinute = 0;
    double rssHour = 0;
    double peak = 0;
};
std::optional<Figures> figures;

// One hour of battle: the first minute, its memory, the other 59, their memory.
void HeadlessBattleHour(benchmark::State& state) {
    for (auto _ : state) {
        battle::replay::HeadlessBattle battle(20261231);
        if (!battle.Ok()) {
            state.SkipWithError(("the battle did not start: " + battle.Error()).c_str());
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        battle.Run(kMinute);
        const double firstMinute = support::SecondsSince(t0);
        const auto rssMinute = StatusMiB("VmRSS");
        const size_t monstersMinute = battle.Count(battle::GameManage2d::EnemyTag);
        const size_t summonsMinute = battle.Count(battle::GameManage2d::ZhaoHuanTag);
        const auto t1 = std::chrono::steady_clock::now();
        battle.Run(kHour - kMinute);
        const double wall = firstMinute + support::SecondsSince(t1);
        const auto rssHour = StatusMiB("VmRSS");
        const auto peak = StatusMiB("VmHWM");
        if (!rssMinute || !rssHour || !peak) {
            state.SkipWithError("/proc/self/status has no VmRSS or VmHWM");
            return;
        }
        Figures f;
        f.wallSeconds = wall;
        f.kills = battle.Kills().size();
        f.monsters = battle.Count(battle::GameManage2d::EnemyTag);
        f.summons = battle.Count(battle::GameManage2d::ZhaoHuanTag);
        f.monstersMinute = monstersMinute;
        f.summonsMinute = summonsMinute;
        f.rssMinute = *rssMinute;
        f.rssHour = *rssHour;
        f.peak = *peak;
        if (f.kills == 0) {
            state.SkipWithError("the hero killed nothing in an hour");
            return;
        }
        figures = f;
        state.SetIterationTime(wall);
    }
}
BENCHMARK(HeadlessBattleHour)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The frame loop alone, the same frames on an empty world.
void HeadlessBattleBareLoop(benchmark::State& state) {
    bench::RunBareLoop(state, kHour);
}
BENCHMARK(HeadlessBattleBareLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

const support::BenchReport kBattleReport{
    "headless battle", {"HeadlessBattleHour", "HeadlessBattleBareLoop"}, [](const support::RatioReporter& r) {
        if (!figures || figures->wallSeconds <= 0) return 1;
        // Without the baseline (filtered out) the figure stands without the comparison.
        const auto ratio = r.Ratio("HeadlessBattleHour", "HeadlessBattleBareLoop");
        const std::string versusBare =
            ratio ? "; " + std::to_string(int(*ratio + 0.5)) + "x the bare frame loop over the same frames"
                  : "";
        const Figures& f = *figures;
        const double speed = kHour / f.wallSeconds;
        std::printf(
            "headless battle (hunter, summon, %d monsters; no network: requests go nowhere, the "
            "battle's own cost), %.0f simulated s in %.3f wall s, %zu kills; monsters and summons on "
            "the field after 1 minute %zu and %zu, at the end %zu and %zu\n",
            battle::replay::kMonsters, kHour, f.wallSeconds, f.kills, f.monstersMinute, f.summonsMinute,
            f.monsters, f.summons);
        std::printf("simulated seconds per wall second: %.0f (target at least %.0f: %s)%s\n", speed,
                    kTargetRatio, speed >= kTargetRatio ? "met" : "MISSED", versusBare.c_str());
        const double drift = f.rssHour / f.rssMinute;
        std::printf(
            "resident memory: %.1f MiB after 1 simulated minute, %.1f MiB after 60; ratio %.3f "
            "(target within %.0f%%: %s)\n",
            f.rssMinute, f.rssHour, drift, kMemoryDrift * 100,
            drift <= 1 + kMemoryDrift && drift >= 1 - kMemoryDrift ? "met" : "MISSED");
        std::printf(
            "peak resident memory, all tables loaded and the battle running: %.1f MiB (target at "
            "most %.0f MiB: %s)\n",
            f.peak, kPeakMiB, f.peak <= kPeakMiB ? "met" : "MISSED");
        return 0;
    }};

}  // namespace
