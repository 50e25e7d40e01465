// Guards the network dispatch of one frame: 1,000 queued events handed to their
// parsers in under 1 ms, printed against a bare loop over the same events that calls
// an empty handler, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "net/NetworkDispatcher.h"
#include "platform/engine/Context.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"
#include "support/RatioReporter.h"

namespace {

using arpg::transport::NetworkEvent;
using arpg::transport::QvNwkPacket;

constexpr int kEvents = 1000;
constexpr uint32_t kId = 100040;  // a game message with a parser, as kills are

std::vector<NetworkEvent> MakeEvents() {
    std::vector<NetworkEvent> events(kEvents);
    for (auto& evt : events) {
        evt.Type = arpg::transport::NetworkEventType::PacketRecieve;
        evt.Packet = QvNwkPacket(arpg::transport::NPT_MESSAGE);
        evt.Packet.SetPacketID(kId);
        evt.Packet.Write(int32_t{7});
        evt.Packet.SetReadOffset(evt.Packet.GetDataPos());
    }
    return events;
}

arpg::net::NetworkDispatcher& Hub() {
    static arpg::net::NetworkDispatcher* hub = [] {
        auto* h = &arpg::engine::World::Create("hub").Add<arpg::net::NetworkDispatcher>();
        h->AddParser(kId, [](QvNwkPacket& pkt, QvNwkPacket*) { benchmark::DoNotOptimize(pkt); });
        return h;
    }();
    return *hub;
}

void DispatchThousand(benchmark::State& state) {
    auto& hub = Hub();
    const auto events = MakeEvents();
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& evt : events)
            hub.PushEvent(evt);
        state.ResumeTiming();
        hub.DispatchEvent();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(DispatchThousand)->UseRealTime();

void BareLoopThousand(benchmark::State& state) {
    const std::function<void(QvNwkPacket&, QvNwkPacket*)> handler = [](QvNwkPacket& pkt, QvNwkPacket*) {
        benchmark::DoNotOptimize(pkt);
    };
    const auto source = MakeEvents();
    std::vector<NetworkEvent> events;
    for (auto _ : state) {
        state.PauseTiming();
        events = source;
        state.ResumeTiming();
        for (auto& evt : events)
            handler(evt.Packet, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BareLoopThousand)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    arpg::runtime::SetLogLevel(arpg::runtime::LogLevel::Warn);
    benchmark::Initialize(&argc, argv);
    arpg::support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.Time("DispatchThousand");
    const auto bare = reporter.Time("BareLoopThousand");
    if (ours && bare && *bare > 0) {
        std::printf(
            "dispatch of %d events in one frame: %.3f ms (target < 1 ms), %.2fx a bare loop calling "
            "an empty handler\n",
            kEvents, *ours / 1e6, *ours / *bare);
    }
    arpg::engine::Context::Current().Reset();
    benchmark::Shutdown();
    return 0;
}
