// Guards the network dispatch of one frame: 10,000 queued events handed to their parsers
// in under 1 ms. Each timed batch queues copies of the events and dispatches them, as a
// frame does; the baseline copies the same events into a list and calls an empty handler
// on each, measured in the same run. Whole batches are timed, with no pause inside.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "net/NetworkDispatcher.h"
#include "platform/engine/Context.h"
#include "platform/engine/World.h"
#include "support/BenchMain.h"

namespace {

using arpg::transport::NetworkEvent;
using arpg::transport::QvNwkPacket;

// A message id no game area parses, so the parser called is this program's own: a game
// message's real parser would reject the bench's payload and log every event.
constexpr uint32_t kId = 190'001;

std::vector<NetworkEvent> MakeEvents(int count) {
    std::vector<NetworkEvent> events(static_cast<std::size_t>(count));
    for (auto& evt : events) {
        evt.Type = arpg::transport::NetworkEventType::PacketRecieve;
        evt.Packet = QvNwkPacket(arpg::transport::NPT_MESSAGE);
        evt.Packet.SetPacketID(kId);
        evt.Packet.Write(int32_t{7});
        evt.Packet.SetReadOffset(evt.Packet.GetDataPos());
    }
    return events;
}

// Null when the parser was refused (the id taken by a game area).
arpg::net::NetworkDispatcher* Hub() {
    static arpg::net::NetworkDispatcher* hub = [] {
        auto* h = &arpg::engine::World::Create("hub").Add<arpg::net::NetworkDispatcher>();
        const bool added =
            h->AddParser(kId, [](QvNwkPacket& pkt, QvNwkPacket*) { benchmark::DoNotOptimize(pkt); });
        return added ? h : nullptr;
    }();
    return hub;
}

void DispatchFrame(benchmark::State& state) {
    auto* found = Hub();
    if (!found) {
        state.SkipWithError("the dispatcher refused the benchmark's parser");
        return;
    }
    auto& hub = *found;
    const auto events = MakeEvents(int(state.range(0)));
    for (auto _ : state) {
        for (const auto& evt : events)
            hub.PushEvent(evt);
        hub.DispatchEvent();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DispatchFrame)->Arg(1000)->Arg(10'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BareLoop(benchmark::State& state) {
    const std::function<void(QvNwkPacket&, QvNwkPacket*)> handler = [](QvNwkPacket& pkt, QvNwkPacket*) {
        benchmark::DoNotOptimize(pkt);
    };
    const auto source = MakeEvents(int(state.range(0)));
    std::vector<NetworkEvent> events;
    for (auto _ : state) {
        for (const auto& evt : source)
            events.push_back(evt);
        for (auto& evt : events)
            handler(evt.Packet, nullptr);
        events.clear();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareLoop)->Arg(1000)->Arg(10'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A line for each batch size both sides ran.
const arpg::support::BenchReport kReport{
    "dispatch", {"DispatchFrame", "BareLoop"}, [](const arpg::support::RatioReporter& reporter) {
        int printed = 0;
        for (const char* events : {"1000", "10000"}) {
            const auto ours = reporter.Time(std::string("DispatchFrame/") + events);
            const auto ratio =
                reporter.Ratio(std::string("DispatchFrame/") + events, std::string("BareLoop/") + events);
            if (!ours || !ratio) continue;
            ++printed;
            std::printf(
                "dispatch of %s events in one frame: %.3f ms (target for 10000: < 1 ms), %.2fx a bare loop "
                "that "
                "copies them and calls an empty handler\n",
                events, *ours / 1e3, *ratio);
        }
        // The hub's world goes before the statics it points into are torn down.
        arpg::engine::Context::Current().Reset();
        return printed > 0 ? 0 : 1;
    }};

}  // namespace
