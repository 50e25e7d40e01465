// Guards the table-load target: reading a 20,000 × 12 table costs at most 1.5 × a
// bare zlib inflate of the same file. Prints the ratio after the runs.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>

#include "gamedata/format/GameDataTableParser.h"
#include "support/BenchTiming.h"
#include "support/TableFixtures.h"

namespace {

const std::vector<uint8_t>& Packed() {
    static const std::vector<uint8_t> bytes = arpg::support::PackedTable(20'000, 12);
    return bytes;
}

// Into one buffer allocated once, so the baseline pays for inflating and nothing else.
const std::vector<uint8_t>& BareInflate(const std::vector<uint8_t>& packed) {
    static std::vector<uint8_t> out(8u << 20);
    uLongf size = out.size();
    uncompress(out.data(), &size, packed.data(), packed.size());
    return out;
}

void BareZlibInflate(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BareInflate(Packed()));
}
BENCHMARK(BareZlibInflate)->Unit(benchmark::kMillisecond);

void TableRead(benchmark::State& state) {
    for (auto _ : state) {
        arpg::format::GameDataTableParser parser;
        parser.Load(Packed());
        benchmark::DoNotOptimize(parser.GetFieldValue(0));
    }
    state.SetItemsProcessed(state.iterations() * 20'000);
}
BENCHMARK(TableRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double inflate = arpg::support::BestOf(15, [] { benchmark::DoNotOptimize(BareInflate(Packed())); });
    const double load = arpg::support::BestOf(15, [] {
        arpg::format::GameDataTableParser parser;
        parser.Load(Packed());
        benchmark::DoNotOptimize(parser.GetFieldValue(0));
    });
    std::printf("table load 20000x12: %.2f ms, bare inflate %.2f ms, ratio %.2fx (target <= 1.5x)\n",
                load * 1e3, inflate * 1e3, load / inflate);
    return 0;
}
