// Guards the parse of a whole player record (200 equipment pieces, 100 item stacks) on
// entering the game: records per second, and the time against a bare copy-and-sum pass over
// the same bytes measured in the same run. No target ratio: the figure is for reference.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/PlayerData.h"
#include "net/transport/QvBuffer.h"
#include "platform/runtime/Log.h"
#include "support/BenchMain.h"

namespace {

using arpg::model::EquipEntity;
using arpg::model::ItemEntity;
using arpg::model::PlayerData;
using arpg::model::SkillEntity;

// A level-60 player with a full bag and storage, every slot of every piece in use.
const arpg::transport::QvBuffer& FullRecord() {
    // The lambda runs once, on the first call, and the finished buffer stays for the whole
    // program, so both benchmarks and the report work on the same bytes and building the record is
    // not part of any timed loop.
    static const arpg::transport::QvBuffer bytes = [] {
        PlayerData data;
        data.playerEntity.Id = 10001;
        data.playerEntity.name = "青云剑客";
        data.MainRoleEntity.name = "青云剑客";
        data.MainRoleEntity.level = 60;
        data.MainRoleEntity.exp = 123456;
        data.MainRoleEntity.profession = 1;
        for (int i = 0; i < 200; ++i) {
            auto piece = std::make_unique<EquipEntity>();
            piece->Id = 30'000'000 + i;
            // Cycles through ids 10101 to 10150, so each id is used by four of the 200 pieces.
            piece->equipId = 10101 + i % 50;
            piece->IsILock = i % 7 == 0;
            // The same limit of 150 picks the list below, so flag and list agree: pieces 0 to 149
            // go to equipEntities, 150 to 199 to StoryEntities.
            piece->IsInStorage = i >= 150;
            piece->primaryAttrType = {103, 104};
            piece->primaryAttrValue = {10 + i, 20 + i};
            // Fills all four slots of both groups. For piece 10 and k = 2 this gives secondary
            // type 108 with value 32, and added type 3 with value 52.
            for (int k = 0; k < 4; ++k) {
                piece->secondaryAttrType[std::size_t(k)] = 106 + k;
                piece->secondaryAttrValue[std::size_t(k)] = i * 3 + k;
                piece->addAttrType[std::size_t(k)] = 1 + k;
                piece->addAttrValue[std::size_t(k)] = 50 + k;
            }
            piece->XiLianItemCount = i % 13;
            (i < 150 ? data.equipEntities : data.StoryEntities).push_back(std::move(piece));
        }
        // These are the ids of the first ten pieces made above, so each equipped id refers to a
        // piece in equipEntities.
        for (int i = 0; i < 10; ++i)
            data.MainRoleEntity.equips[std::size_t(i)] = 30'000'000 + i;
        // Counts run from 0 for item 1000 to 4950 for item 1099, so the first stack is an empty
        // one.
        for (int i = 0; i < 100; ++i)
            data.itemEntities.push_back(std::make_unique<ItemEntity>(1000 + i, 50 * i));
        for (int i = 0; i < 6; ++i)
            data.skillEntities.push_back(std::make_unique<SkillEntity>(1001 + i, 3));
        for (int key : {1, 2, 3, 10, 101, 103})
            data.stateEntity.autoSellEquipDic[key] = 1;
        arpg::transport::QvBuffer out;
        data.WriteData(out, 20261231);
        return out;
    }();
    return bytes;
}

void ParsePlayerRecord(benchmark::State& state) {
    // A copy of its own, because reading moves the buffer's read position and the shared record is
    // const.
    arpg::transport::QvBuffer packet = FullRecord();
    for (auto _ : state) {
        // Each parse must start at the beginning; without this the second iteration would read on
        // from where the first stopped.
        packet.ResetRead();
        // A new object for each iteration keeps records from piling up in one; its construction
        // and destruction therefore count in the measured time.
        PlayerData data;
        data.ReadData(packet);
        benchmark::DoNotOptimize(data.equipEntities.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * packet.GetAllDataSize());
}
BENCHMARK(ParsePlayerRecord)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

// The least a parser can do: touch every byte once.
void CopyAndSum(benchmark::State& state) {
    const auto bytes = FullRecord().Bytes();
    // Allocated before the loop, so the baseline times only the copy and the sum.
    std::vector<uint8_t> scratch(bytes.size());
    for (auto _ : state) {
        std::memcpy(scratch.data(), bytes.data(), bytes.size());
        uint64_t sum = 0;
        for (uint8_t b : scratch)
            sum += b;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(CopyAndSum)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

const arpg::support::BenchReport kReport{
    "player record parse",
    {"ParsePlayerRecord", "CopyAndSum"},
    [](const arpg::support::RatioReporter& reporter) {
        const auto parse = reporter.Time("ParsePlayerRecord");
        const auto ratio = reporter.Ratio("ParsePlayerRecord", "CopyAndSum");
        // A missing time or ratio makes the report fail, and the check for zero protects the
        // division below.
        if (!parse || !ratio || *parse <= 0) return 1;
        // Times are in nanoseconds, the library's default unit, so a parse of 50,000 ns prints as
        // 20,000 records/s.
        std::printf(
            "player record of %d bytes (200 pieces, 100 stacks): %.0f records/s; %.1fx a bare copy-and-sum\n",
            FullRecord().GetAllDataSize(), 1e9 / *parse, *ratio);
        return 0;
    }};

}  // namespace
