// Guards the hub's targets: each screen of the hub and each shared dialog binds from its
// shipped layout in at most 2 ms (parsing included, printed against instantiating the same
// layout without binding), and a headless battle with the hub open (its top bar, slots, map
// line and tick) costs at most 1.05 times the same battle without it (same seed, same
// simulated seconds, same run; the thread's processor time, best of four alternating runs
// each).
#include <benchmark/benchmark.h>

#include <time.h>
#include <algorithm>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "battle/HeadlessBattle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Stage.h"
#include "screens/UICDKPanel.h"
#include "screens/UIChangeNamePanel.h"
#include "screens/UICommonPanel.h"
#include "screens/UIDeadPanel.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/UIIErrorInfoPanel.h"
#include "screens/UIMain.h"
#include "screens/UIOfflinePanel.h"
#include "screens/UIPlayerInfo.h"
#include "screens/UIRewardPanel.h"
#include "screens/UISystemSettingPanel.h"
#include "screens/UITanChuangPanel.h"
#include "screens/UITipPanel.h"
#include "support/BenchMain.h"
#include "support/BenchTiming.h"

namespace {

using namespace arpg;

constexpr double kBindTargetMs = 2.0;
constexpr double kHubTarget = 1.05;
constexpr double kBattleSeconds = 600.0;
constexpr uint64_t kSeed = 20261231;

// This thread's processor seconds: on a shared machine, steadier than the wall clock.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::map<std::string, double>& BindMs() {
    static std::map<std::string, double> ms;
    return ms;
}

// Binds the screen from its file (parsed afresh each time) and destroys it again.
template <typename Screen>
void BindScreen(benchmark::State& state) {
    battle::replay::HeadlessBattle battle(kSeed);  // the shipped tables and a player, as in the game
    if (!battle.Ok()) {
        state.SkipWithError(battle.Error().c_str());
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        ui::Layouts::ClearCache();
        const auto t0 = std::chrono::steady_clock::now();
        auto& object = engine::World::Create(std::string(Screen::kName));
        Screen& screen = object.template Add<Screen>();
        const double took = support::SecondsSince(t0);
        if (!screen.IsBound()) {
            state.SkipWithError("the screen did not bind");
            return;
        }
        benchmark::DoNotOptimize(screen.panel.get());
        state.SetIterationTime(took);
        total += took;
        object.Destroy();
        engine::World::FlushDestroys();
    }
    BindMs()[std::string(Screen::kName)] = total * 1000.0 / double(state.iterations());
}

// The baseline: the same layout parsed and instantiated, no screen bound, in the same
// set-up as the binding.
template <typename Screen>
void InstantiateLayout(benchmark::State& state) {
    battle::replay::HeadlessBattle battle(kSeed);
    if (!battle.Ok()) {
        state.SkipWithError(battle.Error().c_str());
        return;
    }
    for (auto _ : state) {
        ui::Layouts::ClearCache();
        const auto t0 = std::chrono::steady_clock::now();
        auto tree = ui::Layouts::Instantiate(Screen::kLayout);
        state.SetIterationTime(support::SecondsSince(t0));
        benchmark::DoNotOptimize(tree.get());
    }
}

#define ARPG_BIND_BENCH(Screen)                                                                \
    void Bind_##Screen(benchmark::State& state) {                                              \
        BindScreen<screens::Screen>(state);                                                    \
    }                                                                                          \
    BENCHMARK(Bind_##Screen)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200); \
    void Layout_##Screen(benchmark::State& state) {                                            \
        InstantiateLayout<screens::Screen>(state);                                             \
    }                                                                                          \
    BENCHMARK(Layout_##Screen)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

ARPG_BIND_BENCH(UIMain)
ARPG_BIND_BENCH(UIDeadPanel)
ARPG_BIND_BENCH(UIOfflinePanel)
ARPG_BIND_BENCH(UIPlayerInfo)
ARPG_BIND_BENCH(UIChangeNamePanel)
ARPG_BIND_BENCH(UISystemSettingPanel)
ARPG_BIND_BENCH(UIHelpInfoPanel)
ARPG_BIND_BENCH(UICDKPanel)
ARPG_BIND_BENCH(UIIErrorInfoPanel)
ARPG_BIND_BENCH(UITipPanel)
ARPG_BIND_BENCH(UIRewardPanel)
ARPG_BIND_BENCH(UICommonPanel)
ARPG_BIND_BENCH(UITanChuangPanel)

constexpr std::string_view kScreens[] = {"UIMain",          "UIDeadPanel",       "UIOfflinePanel",
                                         "UIPlayerInfo",    "UIChangeNamePanel", "UISystemSettingPanel",
                                         "UIHelpInfoPanel", "UICDKPanel",        "UIIErrorInfoPanel",
                                         "UITipPanel",      "UIRewardPanel",     "UICommonPanel",
                                         "UITanChuangPanel"};

// The same seeded battle, with or without the hub drawn over it: wall seconds, or an error.
std::optional<double> Battle(bool withHub, std::string& error) {
    battle::replay::HeadlessBattle battle(kSeed);
    if (!battle.Ok()) {
        error = battle.Error();
        return std::nullopt;
    }
    if (withHub) {
        // The hub alone: the scene's popups are objects of their own, idle while hidden.
        auto& hub = engine::World::Create("UIMain").Add<screens::UIMain>();
        if (!hub.IsBound()) {
            error = "the hub did not bind";
            return std::nullopt;
        }
    }
    const double t0 = ThreadSeconds();
    battle.Run(kBattleSeconds);
    const double took = ThreadSeconds() - t0;
    if (battle.Kills().empty()) {
        error = "the hero killed nothing";
        return std::nullopt;
    }
    if (withHub && screens::UIMain::Instance()->Ticks() < int32_t(kBattleSeconds) - 20) {
        error = "the hub did not tick";
        return std::nullopt;
    }
    return took;
}

// Best of several runs of each, alternating, so a busy machine slows both alike.
std::optional<double> bestWith;
std::optional<double> bestWithout;

void RunBattle(benchmark::State& state, bool withHub) {
    for (auto _ : state) {
        std::string error;
        const auto took = Battle(withHub, error);
        if (!took) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(*took);
        auto& best = withHub ? bestWith : bestWithout;
        best = best ? std::min(*best, *took) : *took;
    }
}
void BattleWithHub(benchmark::State& state) {
    RunBattle(state, true);
}
void BattleWithoutHub(benchmark::State& state) {
    RunBattle(state, false);
}
// Registered alternately: each pair of entries is one run with and one without.
BENCHMARK(BattleWithoutHub)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleWithHub)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleWithoutHub)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleWithHub)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleWithoutHub)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleWithHub)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleWithoutHub)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleWithHub)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

std::vector<std::string> Names() {
    std::vector<std::string> names{"BattleWithHub", "BattleWithoutHub"};
    for (std::string_view s : kScreens) {
        names.push_back("Bind_" + std::string(s));
        names.push_back("Layout_" + std::string(s));
    }
    return names;
}

const support::BenchReport kHubReport{
    "hub screens", Names(), [](const support::RatioReporter& r) {
        int result = 0;
        for (std::string_view s : kScreens) {
            const std::string name(s);
            auto it = BindMs().find(name);
            if (it == BindMs().end()) {
                if (r.Ran("Bind_" + name)) result = 1;
                continue;
            }
            const auto ratio = r.Ratio("Bind_" + name, "Layout_" + name);
            std::printf(
                "bind %s from its layout: %.3f ms (target at most %.1f ms: %s)%s\n", name.c_str(), it->second,
                kBindTargetMs, it->second <= kBindTargetMs ? "met" : "MISSED",
                ratio ? (", " + std::to_string(*ratio).substr(0, 4) + "x instantiating the layout alone")
                            .c_str()
                      : "");
        }
        if (bestWith && bestWithout && *bestWithout > 0) {
            const double ratio = *bestWith / *bestWithout;
            std::printf(
                "battle of %.0f simulated s with the hub open: %.3f s against %.3f s without it (the "
                "thread's "
                "processor time, best of four alternating runs each): %.3fx (target at most %.2fx: %s)\n",
                kBattleSeconds, *bestWith, *bestWithout, ratio, kHubTarget,
                ratio <= kHubTarget ? "met" : "MISSED");
        } else if (r.Ran("BattleWithHub") && r.Ran("BattleWithoutHub")) {
            result = 1;
        }
        return result;
    }};

}  // namespace
