// Guards the table-load target: loading a 20,000 × 12 table, rows built and indexed by id,
// costs at most 1.5 × reading and inflating the same file with bare zlib. Both sides read
// the file from a temporary assets folder; the figure is the ratio of the medians of warm
// loads, printed after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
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

// The packed table in a temporary assets folder, for the program's life.
struct Fixture {
    support::TempAssets assets;
    std::string path;
    support::BareInflate bare;

    Fixture() {
        assets.WriteFile("Data/grid", support::PackedTable(kRows, 12));
        path = (assets.Root() / "Data" / "grid").string();
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void Load() {
    if (!GridTable::Instance().LoadData()) throw std::runtime_error("the grid table did not load");
    benchmark::DoNotOptimize(GridTable::Instance().Get(kRows));
}
void Unload() {
    format::TableRegistry::ResetAllForTests();
}
void BareLoad() {
    Fixture& fixture = TheFixture();
    benchmark::DoNotOptimize(fixture.bare.ReadAndInflate(fixture.path));
}

void BareReadAndInflate(benchmark::State& state) {
    TheFixture();
    for (auto _ : state)
        BareLoad();
}
BENCHMARK(BareReadAndInflate)->Unit(benchmark::kMillisecond);

void TableLoad(benchmark::State& state) {
    TheFixture();
    for (auto _ : state) {
        state.PauseTiming();
        Unload();
        state.ResumeTiming();
        Load();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(TableLoad)->Unit(benchmark::kMillisecond);

const support::BenchReport kReport{
    "table load", {"BareReadAndInflate", "TableLoad"}, [](const support::RatioReporter&) {
        constexpr int kRuns = 15;
        TheFixture();
        const auto ours = support::SpreadOf(support::TimesOf(kRuns, Load, Unload));
        const auto base = support::SpreadOf(support::TimesOf(kRuns, BareLoad, [] {}));
        Unload();
        const double ratio = ours.median / base.median;
        std::printf(
            "table load %dx12 with its rows: %.2f ms (min %.2f, max %.2f), bare read and inflate %.2f ms "
            "(min %.2f, max %.2f), ratio of medians %.2fx (target <= 1.5x: %s)\n",
            kRows, ours.median * 1e3, ours.min * 1e3, ours.max * 1e3, base.median * 1e3, base.min * 1e3,
            base.max * 1e3, ratio, ratio <= 1.5 ? "met" : "MISSED");
        return 0;
    }};

}  // namespace
