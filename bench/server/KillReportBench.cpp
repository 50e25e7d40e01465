// Guards the kill report's round trip on loopback: a spawn report and a kill report sent to
// the bundled server until its reward answer (100040) is back, at most 2 times the bare
// request round trip of the same transport (an echo that acknowledges at once), measured in
// the same run. Run from the build folder (the config tables load from ./assets).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "gamedata/mapDBModel.h"
#include "model/SysBasicCfg.h"
#include "net/transport/NetworkEvent.h"
#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNetworkManager.h"
#include "protocol/MapRequests.h"
#include "protocol/MessageReader.h"
#include "server/Protocol.h"
#include "support/BenchMain.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace {

using namespace arpg;
using transport::QvNwkPacket;

constexpr int32_t kMap = 1001;
constexpr int32_t kMonsterMap = 1;  // the battle type of a monster map
constexpr int32_t kClientVersion = 20261231;
constexpr double kBetweenKills = model::SysBasicCfg::MonsterFlushTime / 1000.0;
const uint32_t kKillId = server::Id(server::GameProtocol::KillMonsterMsg);
const uint32_t kSyncId = server::Id(server::GameProtocol::SyncDateTimeRequest);

// The bundled server with one player in the game on map kMap. Empty `error` when ready.
struct Battlefield {
    Battlefield() {
        support::LoopbackPeer login;
        if (!login.Connect(server.LoginPort(), server::protocol::kNodeLoginServer)) {
            error = "no login connection";
            return;
        }
        auto token = login.Request(
            support::TextRequest(server::Id(server::NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2),
                                 {"bench-user", "device-1"}));
        if (!token || token->GetPacketResult() != server::protocol::kResultOk) {
            error = "no token";
            return;
        }
        if (!game.Connect(server.GamePort(), server::protocol::kNodeGameServer)) {
            error = "no game connection";
            return;
        }
        const std::string text = token->ReadString();
        const auto enter = [&] {
            QvNwkPacket request = support::TextRequest(
                server::Id(server::GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN), {text});
            request.Write(kClientVersion);
            request.Write(false);  // reconnect
            request.Write(false);  // data
            auto ack = game.Request(std::move(request));
            return ack && ack->GetPacketResult() == server::protocol::kResultOk;
        };
        QvNwkPacket create(transport::NPT_REQUEST);
        create.SetPacketID(server::Id(server::NetProtocol::EVENT_MGS_CREATE_TRIBE));
        create.Write(int32_t{0});
        create.Write(std::string("Bencher"));
        create.Write(int32_t{1});
        auto made = enter() ? game.Request(std::move(create)) : std::nullopt;
        if (!made || made->GetPacketResult() != server::protocol::kResultOk || !enter()) {
            error = "no character";
            return;
        }
        QvNwkPacket map(transport::NPT_REQUEST);
        map.SetPacketID(server::Id(server::GameProtocol::EnterMap));
        arpg::protocol::WriteEnterMap(map, {kMap, 0});
        auto entered = game.Request(std::move(map));
        if (!entered || entered->GetPacketResult() != server::protocol::kResultOk ||
            !entered->ReadBoolean()) {
            error = "the map was not entered";
            return;
        }
        const gamedata::mapEntity* row = gamedata::mapDBModel::Instance().Get(kMap);
        if (!row || row->getMonsterIdList().empty()) {
            error = "the map has no monsters";
            return;
        }
        monster = row->getMonsterIdList().front();
    }

    support::LoopbackServer server;
    support::LoopbackPeer game;
    int32_t monster = 0;
    std::string error;
};

// A request as the transport benchmark sends it: id 100032, a u32 payload.
QvNwkPacket BareRequest() {
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(kSyncId);
    request.Write(uint32_t{7});
    return request;
}

// Asks BareRequest over `peer` once an iteration; each acknowledgement must pass `good`.
template <typename Good>
void AskBareRequests(benchmark::State& state, support::LoopbackPeer& peer, const Good& good) {
    for (auto _ : state) {
        auto ack = peer.Request(BareRequest());
        if (!ack || !good(*ack)) {
            state.SkipWithError("acknowledgement missing or wrong");
            break;
        }
        benchmark::DoNotOptimize(ack);
    }
    state.SetItemsProcessed(state.iterations());
}

// Kill reports of a regular monster, each until its answer is back and says whether the kill
// counted, as `spawned` expects. With `spawned`, a spawn report goes first and the server's
// clock moves on by the spawn pace, so every kill is one the rules pay.
void AskKills(benchmark::State& state, bool spawned) {
    Battlefield field;
    if (!field.error.empty()) {
        state.SkipWithError(field.error.c_str());
        return;
    }
    QvNwkPacket spawn(transport::NPT_MESSAGE);
    spawn.SetPacketID(server::Id(server::GameProtocol::SpawnMonster));
    arpg::protocol::WriteSpawnMonster(spawn, {kMap, field.monster, false});
    QvNwkPacket kill(transport::NPT_MESSAGE);
    kill.SetPacketID(kKillId);
    arpg::protocol::WriteKillMonster(kill, {kMap, field.monster, kMonsterMap});
    for (auto _ : state) {
        if (spawned) field.server.AdvanceClock(kBetweenKills);
        field.game.Received().clear();
        if ((spawned && !field.game.SendMsg(spawn)) || !field.game.SendMsg(kill)) {
            state.SkipWithError("a report was not sent");
            break;
        }
        const transport::NetworkEvent* answer = field.game.WaitFor(kKillId);
        if (!answer) {
            state.SkipWithError("no kill answer");
            break;
        }
        QvNwkPacket reply = answer->Packet;
        (void)reply.SetReadOffset(reply.GetDataPos());  // a copy reads from its header
        if (reply.ReadBoolean() != spawned) {
            state.SkipWithError(spawned ? "a kill was not counted" : "a kill without a spawn was counted");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(state.iterations());
}

void KillReportRoundTrip(benchmark::State& state) {
    AskKills(state, true);
}
BENCHMARK(KillReportRoundTrip)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

// For reference: the same kill report with no spawn before it, which the rules refuse before
// the player is read: the share of the transport and of the game service's dispatch in the
// kill's round trip.
void RefusedKillRoundTrip(benchmark::State& state) {
    AskKills(state, false);
}
BENCHMARK(RefusedKillRoundTrip)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

// The baseline: the transport benchmark's request round trip, an echo server of the same
// transport that acknowledges every request at once, asked by the same loopback client.
void BareRequestRoundTrip(benchmark::State& state) {
    std::unique_ptr<transport::QvNetworkManager> echo;
    echo = std::make_unique<transport::QvNetworkManager>([&echo](transport::NetworkEvent&& evt) {
        if (evt.Type != transport::NetworkEventType::PacketRecieve) return;
        QvNwkPacket ack(transport::NPT_ACK);
        ack.Write(evt.Packet.ReadUInt32());
        (void)echo->SendAck(evt.Packet, ack);
    });
    const auto port = echo->CreateListener(transport::QvNwkListenerDesc{});
    support::LoopbackPeer client;
    if (!port || !client.Connect(*port, server::protocol::kNodeGameServer)) {
        state.SkipWithError("no connection");
        return;
    }
    AskBareRequests(state, client, [](QvNwkPacket& ack) { return ack.ReadUInt32() == 7; });
}
BENCHMARK(BareRequestRoundTrip)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

// For reference: the game server's own cheapest request (the time sync) on the same kind of
// connection as the kill reports.
void GameTimeSyncRoundTrip(benchmark::State& state) {
    Battlefield field;
    if (!field.error.empty()) {
        state.SkipWithError(field.error.c_str());
        return;
    }
    AskBareRequests(state, field.game,
                    [](QvNwkPacket& ack) { return ack.GetPacketResult() == server::protocol::kResultOk; });
}
BENCHMARK(GameTimeSyncRoundTrip)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

// Exits 2 when the kill report's round trip is over its target.
const support::BenchReport kReport{
    "kill report round trip",
    {"KillReportRoundTrip", "BareRequestRoundTrip", "GameTimeSyncRoundTrip", "RefusedKillRoundTrip"},
    [](const support::RatioReporter& reporter) {
        const auto kill = reporter.Ratio("KillReportRoundTrip", "BareRequestRoundTrip");
        const auto sync = reporter.Ratio("GameTimeSyncRoundTrip", "BareRequestRoundTrip");
        const auto refused = reporter.Ratio("RefusedKillRoundTrip", "BareRequestRoundTrip");
        if (!kill) return 1;
        std::printf("kill report -> reward answer vs bare request round trip: %.2fx (target <= 2.00x: %s)\n",
                    *kill, *kill <= 2.0 ? "met" : "MISSED");
        if (sync) std::printf("game time sync vs bare request round trip: %.2fx (for reference)\n", *sync);
        if (refused) {
            std::printf("refused kill report (no store) vs bare request round trip: %.2fx (for reference)\n",
                        *refused);
        }
        return *kill <= 2.0 ? 0 : 2;
    }};

}  // namespace
