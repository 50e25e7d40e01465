// Guards the transport's request -> acknowledgement round trip on loopback:
// at most 1.3 times a bare asio echo of the same bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
// asio orders its handlers with atomic_thread_fence, which GCC's thread
// sanitizer build reports as unsupported (-Wtsan); the mutexes the sanitizer
// does see order the same handlers.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include "net/transport/QvNetworkManager.h"
#include "support/BenchMain.h"

namespace {

using namespace arpg::transport;
using asio::ip::tcp;

// A request with a u32 payload: 32 bytes each way.
constexpr std::size_t kFrameSize = 32;

// Echoes every 32-byte block back on one io thread: the least a server can do.
class BareEcho {
public:
    BareEcho() : acceptor_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
        acceptor_.async_accept(socket_, [this](const asio::error_code& ec) {
            if (!ec) {
                socket_.set_option(tcp::no_delay(true));
                Read();
            }
        });
        thread_ = std::thread([this] { io_.run(); });
    }
    ~BareEcho() {
        io_.stop();
        thread_.join();
    }
    uint16_t Port() const { return acceptor_.local_endpoint().port(); }

private:
    void Read() {
        asio::async_read(socket_, asio::buffer(block_), [this](const asio::error_code& ec, std::size_t) {
            if (ec) return;
            asio::async_write(socket_, asio::buffer(block_),
                              [this](const asio::error_code& wec, std::size_t) {
                                  if (!wec) Read();
                              });
        });
    }

    asio::io_context io_;
    tcp::acceptor acceptor_;
    tcp::socket socket_{io_};
    std::array<uint8_t, kFrameSize> block_{};
    std::thread thread_;
};

void BareAsioEcho(benchmark::State& state) {
    BareEcho echo;
    asio::io_context io;
    tcp::socket client(io);
    client.connect(tcp::endpoint(asio::ip::address_v4::loopback(), echo.Port()));
    client.set_option(tcp::no_delay(true));
    QvNwkPacket request(NPT_REQUEST);
    request.SetPacketID(100032);
    request.Write(uint32_t{7});
    request.SetPacketRealSize();
    std::array<uint8_t, kFrameSize> reply{};
    for (auto _ : state) {
        asio::write(client, asio::buffer(request.GetData(), kFrameSize));
        asio::read(client, asio::buffer(reply));
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BareAsioEcho)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

// The same echo, with the transport's thread layout: the reply completes on a
// socket thread, which hands it to the waiting caller. This is the baseline
// of the target: what remains is the transport's own cost (framing, tables, locks).
void BareAsioEchoHandOff(benchmark::State& state) {
    BareEcho echo;
    asio::io_context io;
    tcp::socket client(io);
    client.connect(tcp::endpoint(asio::ip::address_v4::loopback(), echo.Port()));
    client.set_option(tcp::no_delay(true));
    std::mutex lock;
    std::condition_variable arrived;
    uint64_t replies = 0;
    std::array<uint8_t, kFrameSize> reply{};
    std::function<void()> read = [&] {
        asio::async_read(client, asio::buffer(reply), [&](const asio::error_code& ec, std::size_t) {
            if (ec) return;
            {
                std::lock_guard guard(lock);
                ++replies;
            }
            arrived.notify_one();
            read();
        });
    };
    read();
    auto work = asio::make_work_guard(io);
    std::thread thread([&] { io.run(); });
    QvNwkPacket request(NPT_REQUEST);
    request.SetPacketID(100032);
    request.Write(uint32_t{7});
    request.SetPacketRealSize();
    uint64_t sent = 0;
    for (auto _ : state) {
        ++sent;
        // Written from this thread while the socket thread waits to read, as the transport does.
        const ssize_t n = ::send(client.native_handle(), request.GetData(), kFrameSize, MSG_NOSIGNAL);
        benchmark::DoNotOptimize(n);
        std::unique_lock guard(lock);
        arrived.wait(guard, [&] { return replies == sent; });
    }
    work.reset();
    io.stop();
    thread.join();
}
BENCHMARK(BareAsioEchoHandOff)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

void RequestAckRoundTrip(benchmark::State& state) {
    std::unique_ptr<QvNetworkManager> server;
    server = std::make_unique<QvNetworkManager>([&server](NetworkEvent&& evt) {
        if (evt.Type != NetworkEventType::PacketRecieve) return;
        QvNwkPacket ack(NPT_ACK);
        ack.Write(evt.Packet.ReadUInt32());
        (void)server->SendAck(evt.Packet, ack);
    });
    const auto port = server->CreateListener(QvNwkListenerDesc{});
    NetworkEventQueue events;
    QvNetworkManager client(events);
    QvNwkConnecterDesc desc;
    desc.m_IP = "127.0.0.1";
    desc.m_Port = port.value_or(0);
    desc.m_LocalType = 73;
    desc.m_RemoteType = 100;
    (void)client.CreateConnecter(desc, false);
    int32_t channel = 0;
    while (channel == 0 && events.WaitForEvents(std::chrono::seconds(10))) {
        for (auto& evt : events.TakeAll()) {
            if (evt.Type == NetworkEventType::Connect) channel = evt.Info.HandleChannel;
        }
    }
    if (channel == 0) {
        state.SkipWithError("no connection");
        return;
    }
    for (auto _ : state) {
        QvNwkPacket request(NPT_REQUEST);
        request.SetPacketID(100032);
        request.Write(uint32_t{7});
        QvNwkPacket ack;
        if (!client.SendSynRequest(channel, request, ack, std::chrono::seconds(10))) {
            state.SkipWithError("acknowledgement missing");
            break;
        }
        benchmark::DoNotOptimize(ack);
    }
}
BENCHMARK(RequestAckRoundTrip)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

// Both ratios: against the hand-off echo (the target) and against a blocking echo.
const arpg::support::BenchReport kReport{
    "request/ack round trip",
    {"RequestAckRoundTrip", "BareAsioEchoHandOff", "BareAsioEcho"},
    [](const arpg::support::RatioReporter& reporter) {
        const auto handOff = reporter.Ratio("RequestAckRoundTrip", "BareAsioEchoHandOff");
        const auto blocking = reporter.Ratio("RequestAckRoundTrip", "BareAsioEcho");
        if (!handOff || !blocking) return 1;
        std::printf(
            "request/ack round trip vs bare asio echo, same thread hand-over: %.2fx (target <= 1.30x: %s)\n",
            *handOff, *handOff <= 1.3 ? "met" : "MISSED");
        std::printf("request/ack round trip vs bare asio echo, blocking caller: %.2fx (for reference)\n",
                    *blocking);
        return 0;
    }};

}  // namespace
