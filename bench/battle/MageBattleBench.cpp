// Guards the mage's battle target: a headless battle of a level-30 mage who has learnt all six
// spells (shield and skill copy included) against thirty monsters on the first map runs at
// least 2,000 simulated seconds per wall second over ten simulated minutes, printed against
// the bare frame loop stepping the same frames. No network: the battle's requests find no
// dispatcher, so the figure is the battle's own cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "BareLoop.h"
#include "battle/HeadlessBattle.h"
#include "support/BenchMain.h"
#include "support/BenchTiming.h"

namespace {

using namespace arpg;

constexpr double kTenMinutes = 600.0;
constexpr double kTargetRatio = 2000.0;
constexpr int32_t kMage = 3;
// Stronger spells clear the hero's surroundings and leave it idle on a boss out of sight.
constexpr int32_t kSpellLevel = 5;

std::optional<bench::BattleFigures> figures;

battle::replay::HeroSetup Mage() {
    battle::replay::HeroSetup mage{.profession = kMage, .name = "无名法师"};
    mage.skills.clear();
    for (int32_t skill = 3001; skill <= 3006; ++skill)
        mage.skills.emplace_back(skill, kSpellLevel);
    return mage;
}

void MageBattleTenMinutes(benchmark::State& state) {
    bench::RunHeroBattle(state, Mage(), kTenMinutes, "mage", figures);
}
BENCHMARK(MageBattleTenMinutes)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The frame loop alone, the same frames on an empty world.
void MageBattleBareLoop(benchmark::State& state) {
    bench::RunBareLoop(state, kTenMinutes);
}
BENCHMARK(MageBattleBareLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

const support::BenchReport kMageReport{
    "mage battle", {"MageBattleTenMinutes", "MageBattleBareLoop"}, [](const support::RatioReporter& r) {
        if (!figures || figures->wallSeconds <= 0) return 1;
        // Without the baseline (filtered out) the figure stands without the comparison.
        const auto ratio = r.Ratio("MageBattleTenMinutes", "MageBattleBareLoop");
        const std::string versusBare =
            ratio ? "; " + std::to_string(int(*ratio + 0.5)) + "x the bare frame loop over the same frames"
                  : "";
        const double speed = kTenMinutes / figures->wallSeconds;
        std::printf(
            "mage battle (all six spells at level %d, %d monsters; no network: the battle's own cost), "
            "%.0f simulated s in %.3f wall s, %zu kills\n",
            kSpellLevel, battle::replay::kMonsters, kTenMinutes, figures->wallSeconds, figures->kills);
        std::printf("simulated seconds per wall second: %.0f (target at least %.0f: %s)%s\n", speed,
                    kTargetRatio, speed >= kTargetRatio ? "met" : "MISSED", versusBare.c_str());
        return 0;
    }};

}  // namespace
