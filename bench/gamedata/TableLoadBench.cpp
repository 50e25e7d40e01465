// Guards the table-load target: loading a 20,000 × 12 table, rows built and indexed by id,
// costs at most 1.5 × reading and inflating the same file with bare zlib. Both sides read
// the file from a temporary assets folder; the figure is the ratio of the medians of warm
// loads, printed after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "gamedata/ColumnDBModel.h"
#include "gamedata/format/AbstractEntity.h"
#include "gamedata/format/TableRegistry.h"
#include "support/BareInflate.h"
#include "support/BenchMain.h"
#include "support/BenchTiming.h"
#include "support/TableFixtures.h"

namespace {

using namespace arpg;

constexpr int kRows = 20'000;

// The columns of support::PackedTable: the id, then numbers with a text every third column.
struct GridRow : format::AbstractEntity {
    int32_t n1 = 0, n2 = 0, n4 = 0, n5 = 0, n7 = 0, n8 = 0, n10 = 0, n11 = 0;
    std::string t3, t6, t9;
    static constexpr auto Columns() {
        using R = GridRow;
        return std::make_tuple(&R::Id, &R::n1, &R::n2, &R::t3, &R::n4, &R::n5, &R::t6, &R::n7, &R::n8, &R::t9,
                               &R::n10, &R::n11);
    }
};
class GridTable : public gamedata::ColumnDBModel<GridTable, GridRow> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "grid"; }
};

}  // namespace

int main(int argc, char** argv) {
    support::TempAssets assets;
    const auto packed = support::PackedTable(kRows, 12);
    assets.WriteFile("Data/grid", packed);
    const std::string path = (assets.Root() / "Data" / "grid").string();
    support::BareInflate bare;

    auto load = [] {
        GridTable::Instance().LoadData();
        benchmark::DoNotOptimize(GridTable::Instance().Get(kRows));
    };
    auto unload = [] { format::TableRegistry::ResetAllForTests(); };
    auto bareLoad = [&] { benchmark::DoNotOptimize(bare.ReadAndInflate(path)); };

    benchmark::RegisterBenchmark("BareReadAndInflate", [&](benchmark::State& state) {
        for (auto _ : state)
            bareLoad();
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TableLoad", [&](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            unload();
            state.ResumeTiming();
            load();
        }
        state.SetItemsProcessed(state.iterations() * kRows);
    })->Unit(benchmark::kMillisecond);

    return support::BenchMain(argc, argv, [&](const support::RatioReporter&) {
        constexpr int kRuns = 15;
        const auto ours = support::SpreadOf(support::TimesOf(kRuns, load, unload));
        const auto base = support::SpreadOf(support::TimesOf(kRuns, bareLoad, [] {}));
        unload();
        const double ratio = ours.median / base.median;
        std::printf(
            "table load %dx12 with its rows: %.2f ms (min %.2f, max %.2f), bare read and inflate %.2f ms "
            "(min %.2f, max %.2f), ratio of medians %.2fx (target <= 1.5x: %s)\n",
            kRows, ours.median * 1e3, ours.min * 1e3, ours.max * 1e3, base.median * 1e3, base.min * 1e3,
            base.max * 1e3, ratio, ratio <= 1.5 ? "met" : "MISSED");
        return 0;
    });
}
