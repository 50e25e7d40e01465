// Guards the start-up table target: loading the 20 start-up tables of the sample set in
// start-up order costs at most 1.5 × reading and inflating the same files with bare zlib
// in a warm process, and at most 2 × in a fresh one (the client's real first load). Both
// sides open and read every file once; every inflate's result is checked. Also prints the
// resident memory the loaded tables hold.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/SysBasicCfg.h"
#include "platform/engine/Resources.h"
#include "support/BareInflate.h"
#include "support/BenchMain.h"
#include "support/BenchTiming.h"
#include "support/ColdStart.h"

namespace {

using namespace arpg;

constexpr const char* kTables[] = {"RoleCfg",         "EquipEnhaCfg",  "AwardGroupCfg", "itemCfg",
                                   "battleParameter", "buff",          "MonsterCfg",    "equipBaptizeCfg",
                                   "equipCfg",        "profLevelAttr", "roleLevelExp",  "vipPrivilegeCfg",
                                   "shopCfg",         "map",           "Skill_Cfg",     "SkillLevelUpCfg",
                                   "helpCfg",         "vipWelfareCfg", "mission",       "BadwordCfg"};

// The baseline: the same files read and inflated with bare zlib.
void ReadAndInflateAll() {
    static support::BareInflate bare;
    const std::string root = engine::Resources::Root().string() + "/Data/";
    for (const char* name : kTables)
        benchmark::DoNotOptimize(bare.ReadAndInflate(root + name));
}

// Unloading is not part of the measured load.
void Unload() {
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
}

void LoadAll() {
    model::SysBasicCfg::Init();
    benchmark::DoNotOptimize(gamedata::LoadStartupTables());
}

void BareReadAndInflate(benchmark::State& state) {
    for (auto _ : state)
        ReadAndInflateAll();
}
BENCHMARK(BareReadAndInflate)->Unit(benchmark::kMillisecond);

void StartupTables(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Unload();
        state.ResumeTiming();
        LoadAll();
    }
}
BENCHMARK(StartupTables)->Unit(benchmark::kMillisecond);

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;  // 4 KiB pages
}

void PrintFigure(const char* kind, const support::Spread& load, const support::Spread& bare, double target) {
    const double ratio = load.median / bare.median;
    std::printf(
        "start-up tables, %s: %.2f ms (min %.2f, max %.2f), bare read and inflate %.2f ms (min %.2f, max "
        "%.2f), "
        "ratio of medians %.2fx (target <= %.1fx: %s)\n",
        kind, load.median * 1e3, load.min * 1e3, load.max * 1e3, bare.median * 1e3, bare.min * 1e3,
        bare.max * 1e3, ratio, target, ratio <= target ? "met" : "MISSED");
}

// Resident memory before and after the first load, taken before any benchmark ran.
long residentBefore = 0;
long residentAfter = 0;

const support::BenchStart kStart{[](int argc, char** argv) -> std::optional<int> {
    if (auto code =
            support::ColdStart::RunChild(argc, argv, {{"tables", LoadAll}, {"bare", ReadAndInflateAll}}))
        return *code;
    try {
        ReadAndInflateAll();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the packed sample tables are not under %s/Data: %s\n",
                     engine::Resources::Root().c_str(), e.what());
        return 1;
    }
    // Memory first, while no table has been loaded in this process yet.
    residentBefore = ResidentKiB();
    LoadAll();
    residentAfter = ResidentKiB();
    return std::nullopt;
}};

const support::BenchReport kReport{
    "start-up tables", {"BareReadAndInflate", "StartupTables"}, [](const support::RatioReporter&) {
        constexpr int kWarmRuns = 30;
        constexpr int kColdRuns = 9;
        const auto warmLoad = support::SpreadOf(support::TimesOf(kWarmRuns, LoadAll, Unload));
        const auto warmBare = support::SpreadOf(support::TimesOf(kWarmRuns, ReadAndInflateAll, [] {}));
        const auto cold = support::ColdStart::Measure({"tables", "bare"}, kColdRuns);
        if (!cold) return 1;
        PrintFigure("warm", warmLoad, warmBare, 1.5);
        PrintFigure("cold, a fresh process each", support::SpreadOf(cold->at("tables")),
                    support::SpreadOf(cold->at("bare")), 2.0);
        std::printf("resident memory after loading: +%ld KiB\n", residentAfter - residentBefore);
        return 0;
    }};

}  // namespace
