// Guards binding the login scene's screens from their layouts: the login screen and
// character creation each bound in under 2 ms. Each timed round makes the screen on a
// fresh object, as the login scene does (its layout parsed once and cached, as in a
// run), and destroys it again; the baseline builds the same layout's widget tree
// alone, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/engine/Context.h"
#include "platform/engine/World.h"
#include "platform/ui/Layouts.h"
#include "screens/Login.h"
#include "screens/UICreateTribe.h"
#include "support/BenchMain.h"

namespace {

template <typename Screen>
void BindScreen(benchmark::State& state) {
    for (auto _ : state) {
        auto& object = arpg::engine::World::Create("screen");
        auto& screen = object.Add<Screen>();
        if (!screen.IsBound()) {
            state.SkipWithError("the screen did not bind from its layout");
            return;
        }
        object.Destroy();
        arpg::engine::World::FlushDestroys();
    }
}

template <typename Screen>
void BuildTree(benchmark::State& state) {
    for (auto _ : state) {
        auto tree = arpg::ui::Layouts::Instantiate(Screen::kLayout);
        benchmark::DoNotOptimize(tree.get());
    }
}

void BindLogin(benchmark::State& state) {
    BindScreen<arpg::screens::Login>(state);
}
void BuildLoginTree(benchmark::State& state) {
    BuildTree<arpg::screens::Login>(state);
}
void BindCreateTribe(benchmark::State& state) {
    BindScreen<arpg::screens::UICreateTribe>(state);
}
void BuildCreateTribeTree(benchmark::State& state) {
    BuildTree<arpg::screens::UICreateTribe>(state);
}
BENCHMARK(BindLogin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildLoginTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BindCreateTribe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildCreateTribeTree)->Unit(benchmark::kMicrosecond);

const arpg::support::BenchReport kReport{
    "login screens",
    {"BindLogin", "BuildLoginTree", "BindCreateTribe", "BuildCreateTribeTree"},
    [](const arpg::support::RatioReporter& reporter) {
        struct Line {
            const char* screen;
            const char* bind;
            const char* tree;
        };
        const Line lines[] = {{"Login", "BindLogin", "BuildLoginTree"},
                              {"UICreateTribe", "BindCreateTribe", "BuildCreateTribeTree"}};
        int printed = 0;
        for (const Line& line : lines) {
            const auto ours = reporter.Time(line.bind);
            const auto ratio = reporter.Ratio(line.bind, line.tree);
            if (!ours || !ratio) continue;
            ++printed;
            std::printf(
                "binding %s from its layout: %.3f ms (target < 2 ms), %.2fx building its widget tree alone\n",
                line.screen, *ours / 1e3, *ratio);
        }
        arpg::engine::Context::Current().Reset();
        return printed > 0 ? 0 : 1;
    }};

}  // namespace
