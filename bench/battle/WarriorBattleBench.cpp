// Guards the warrior's battle target: ten simulated minutes of a level-40 warrior who has
// learned all six of its skills, against thirty monsters on the first map with every start-up
// table loaded, run at least 2,000 simulated seconds per wall second. Printed beside the bare
// frame loop of the battle benchmark (same program), per simulated second. No network.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "BareLoop.h"
#include "battle/HeadlessBattle.h"
#include "battle/skills/WarriorHero.h"
#include "support/BenchMain.h"
#include "support/BenchTiming.h"

namespace {

using namespace arpg;

constexpr double kTenMinutes = 600.0;
constexpr double kBareLoopSeconds = 3600.0;  // what HeadlessBattleBareLoop steps
constexpr double kTargetRatio = 2000.0;

std::optional<bench::BattleFigures> figures;

void WarriorBattleTenMinutes(benchmark::State& state) {
    bench::RunHeroBattle(state, battle::replay::WarriorHero(), kTenMinutes, "warrior", figures);
}
BENCHMARK(WarriorBattleTenMinutes)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

const support::BenchReport kWarriorReport{
    "warrior battle", {"WarriorBattleTenMinutes"}, [](const support::RatioReporter& r) {
        if (!figures || figures->wallSeconds <= 0) return 1;
        const double speed = kTenMinutes / figures->wallSeconds;
        // Per simulated second against the bare loop's hour; absent when it was filtered out.
        std::string versusBare;
        if (const auto bare = r.Time("HeadlessBattleBareLoop"); bare && *bare > 0) {
            const double times = (figures->wallSeconds / kTenMinutes) / (*bare / kBareLoopSeconds);
            versusBare =
                "; " + std::to_string(int(times + 0.5)) + "x the bare frame loop per simulated second";
        }
        std::printf(
            "warrior battle (level 40, all six skills, %d monsters; no network), %.0f simulated s in %.3f "
            "wall s, %zu kills\n",
            battle::replay::kMonsters, kTenMinutes, figures->wallSeconds, figures->kills);
        std::printf("simulated seconds per wall second: %.0f (target at least %.0f: %s)%s\n", speed,
                    kTargetRatio, speed >= kTargetRatio ? "met" : "MISSED", versusBare.c_str());
        return 0;
    }};

}  // namespace
