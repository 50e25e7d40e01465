// Guards the start-up table target: loading the 20 start-up tables of the sample
// set in start-up order costs at most 1.5 × a bare zlib inflate of the same files.
// Also prints the resident memory the loaded tables hold.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/SysBasicCfg.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/Log.h"
#include "support/BenchTiming.h"

namespace {

using namespace arpg;

std::vector<std::vector<uint8_t>> PackedFiles() {
    static const std::vector<std::vector<uint8_t>> files = [] {
        std::vector<std::vector<uint8_t>> out;
        for (const char* name : {"RoleCfg",         "EquipEnhaCfg",  "AwardGroupCfg", "itemCfg",
                                 "battleParameter", "buff",          "MonsterCfg",    "equipBaptizeCfg",
                                 "equipCfg",        "profLevelAttr", "roleLevelExp",  "vipPrivilegeCfg",
                                 "shopCfg",         "map",           "Skill_Cfg",     "SkillLevelUpCfg",
                                 "helpCfg",         "vipWelfareCfg", "mission",       "BadwordCfg"}) {
            auto bytes = engine::Resources::ReadBytes(std::string("Data/") + name);
            if (bytes) out.push_back(std::move(*bytes));
        }
        return out;
    }();
    return files;
}

void BareInflateAll() {
    static std::vector<uint8_t> out(4u << 20);  // one buffer, allocated once
    for (const auto& packed : PackedFiles()) {
        uLongf size = out.size();
        uncompress(out.data(), &size, packed.data(), packed.size());
        benchmark::DoNotOptimize(out.data());
    }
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

void BareInflate(benchmark::State& state) {
    for (auto _ : state)
        BareInflateAll();
}
BENCHMARK(BareInflate)->Unit(benchmark::kMillisecond);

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


}  // namespace

int main(int argc, char** argv) {
    runtime::SetLogLevel(runtime::LogLevel::Warn);
    if (PackedFiles().size() != 20) {
        std::fprintf(stderr, "the packed sample tables are not under %s/Data\n",
                     engine::Resources::Root().c_str());
        return 1;
    }
    // Memory first, while nothing has been loaded in this process yet.
    const long before = ResidentKiB();
    LoadAll();
    const long after = ResidentKiB();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double inflate = support::BestOf(20, BareInflateAll);
    const double load = support::BestOf(20, LoadAll, Unload);
    std::printf(
        "start-up tables: %.2f ms, bare inflate %.2f ms, ratio %.2fx (target <= 1.5x); "
        "resident memory after loading +%ld KiB\n",
        load * 1e3, inflate * 1e3, load / inflate, after - before);
    return 0;
}
