// Guards the server's peak memory under a registration flood: with the hash pool's
// default budget the process stays within 160 MiB while many clients register at
// once, printed beside the ratio of its growth to what one interactive hash costs
// (measured in the same run), and the same flood with four hashes at once for
// comparison. Run from the build folder (the config tables load from ./assets).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNetworkManager.h"
#include "platform/runtime/Log.h"
#include "server/AccountStore.h"
#include "server/PasswordHash.h"
#include "server/Protocol.h"
#include "server/Server.h"
#include "server/Sodium.h"
#include "support/BenchMain.h"

namespace {

namespace fs = std::filesystem;
using namespace arpg;
using transport::NetworkEventType;

constexpr int kClients = 16;
constexpr double kTargetMiB = 160;

// The kernel's figures for this process, in MiB.
double StatusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    }
    throw std::runtime_error(std::string("no ") + field + " in /proc/self/status");
}
double RssMiB() {
    return StatusMiB("VmRSS:");
}
double PeakMiB() {
    return StatusMiB("VmHWM:");
}
// Starts a new peak from the current resident size.
void ResetPeak() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    if (!refs) throw std::runtime_error("cannot reset the peak through /proc/self/clear_refs");
}

struct Figures {
    double baseMiB = 0;  // resident before the work
    double peakMiB = 0;  // highest resident during it
};
std::optional<Figures> oneHash;
std::optional<Figures> flood;
std::optional<Figures> floodFour;

// One interactive hash on this thread: the cost each hash in the pool pays.
void OneInteractiveHash(benchmark::State& state) {
    const server::PasswordCost cost = server::PasswordCost::Interactive();
    Figures figures;
    for (auto _ : state) {
        figures.baseMiB = RssMiB();
        ResetPeak();
        const std::string hash = server::HashPassword("flood-password", cost);
        figures.peakMiB = PeakMiB();
        if (!server::VerifyPassword(hash, "flood-password")) state.SkipWithError("hash does not verify");
        benchmark::DoNotOptimize(hash);
    }
    oneHash = figures;
}
BENCHMARK(OneInteractiveHash)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// kClients clients connected to a fresh server, each sending one registration at
// the same moment; the iteration ends when every one is answered.
void Flood(benchmark::State& state, std::size_t hashBudget, std::optional<Figures>& out) {
    const fs::path folder = fs::temp_directory_path() / ("arpg-flood-" + server::RandomHex(8));
    Figures figures;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        server::ServerOptions options;
        options.dbPath = (folder / ("server-" + std::to_string(run++) + ".db")).string();
        options.passwordCost = server::PasswordCost::Interactive();
        options.hashMemoryBudget = hashBudget;
        // As the program does, so the idle server's size is the program's ($ARPG_ASSETS
        // or ./assets: run from the build folder).
        auto host = std::make_unique<server::Server>(std::move(options));
        host->Start();
        transport::NetworkEventQueue queue;
        transport::QvNetworkManager clients(queue);
        std::vector<int32_t> channels;
        for (int i = 0; i < kClients; ++i) {
            transport::QvNwkConnecterDesc desc;
            desc.m_IP = "127.0.0.1";
            desc.m_Port = host->LoginPort();
            desc.m_LocalType = server::protocol::kNodeGameClient;
            desc.m_RemoteType = server::protocol::kNodeLoginServer;
            if (!clients.CreateConnecter(desc, false)) state.SkipWithError("cannot connect");
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto take = [&](NetworkEventType type, std::size_t count, std::vector<int32_t>* handles) {
            std::size_t seen = 0;
            while (seen < count && std::chrono::steady_clock::now() < deadline) {
                queue.WaitForEvents(std::chrono::milliseconds(100));
                for (auto& event : queue.TakeAll()) {
                    if (event.Type != type) continue;
                    if (type == NetworkEventType::PacketRecieve &&
                        event.Packet.GetPacketResult() != server::protocol::kResultOk) {
                        state.SkipWithError("a registration was refused");
                    }
                    if (handles) handles->push_back(event.Info.HandleChannel);
                    ++seen;
                }
            }
            return seen == count;
        };
        if (!take(NetworkEventType::Connect, kClients, &channels))
            state.SkipWithError("clients did not connect");
        figures.baseMiB = RssMiB();
        ResetPeak();
        state.ResumeTiming();
        for (std::size_t i = 0; i < channels.size(); ++i) {
            transport::QvNwkPacket request(transport::NPT_REQUEST);
            request.SetPacketID(server::Id(server::NetProtocol::EVENT_MLS_CREATE_ACCOUNT));
            request.Write("flood-" + std::to_string(i));
            request.Write(std::string("flood-password"));
            request.Write(std::string("flood-device"));
            if (!clients.SendRequest(channels[i], request)) state.SkipWithError("send failed");
        }
        if (!take(NetworkEventType::PacketRecieve, channels.size(), nullptr)) {
            state.SkipWithError("registrations were not all answered");
        }
        state.PauseTiming();
        figures.peakMiB = PeakMiB();
        host.reset();
        state.ResumeTiming();
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    out = figures;
}

void RegistrationFlood(benchmark::State& state) {
    Flood(state, server::ServerOptions{}.hashMemoryBudget, flood);
}
BENCHMARK(RegistrationFlood)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void RegistrationFloodFourAtOnce(benchmark::State& state) {
    Flood(state, 4 * server::PasswordCost::Interactive().memLimit, floodFour);
}
BENCHMARK(RegistrationFloodFourAtOnce)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void PrintFlood(const char* label, const Figures& figures, const Figures& hash, std::optional<double> seconds,
                std::optional<double> hashSeconds) {
    const double hashGrowth = hash.peakMiB - hash.baseMiB;
    const double growth = figures.peakMiB - figures.baseMiB;
    std::printf(
        "%s: peak %.1f MiB (target <= %.0f MiB), %.1f MiB over the idle server = %.2fx one hash's "
        "%.1f MiB\n",
        label, figures.peakMiB, kTargetMiB, growth, hashGrowth > 0 ? growth / hashGrowth : 0.0, hashGrowth);
    if (seconds && hashSeconds && *hashSeconds > 0) {
        std::printf("%s: %d registrations took %.2fx %d hashes in a row on one thread\n", label, kClients,
                    *seconds / (kClients * *hashSeconds), kClients);
    }
}

// As arpg-server's main does, so the figures are the program's.
const support::BenchStart kStart{[](int, char**) -> std::optional<int> {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    return std::nullopt;
}};

// Exits 2 when the default pool's flood is over its target.
const support::BenchReport kReport{
    "registration flood",
    {"OneInteractiveHash", "RegistrationFlood", "RegistrationFloodFourAtOnce"},
    [](const support::RatioReporter& reporter) {
        const auto hashTime = reporter.Time("OneInteractiveHash");  // milliseconds
        const auto floodTime = reporter.Time("RegistrationFlood");
        const auto fourTime = reporter.Time("RegistrationFloodFourAtOnce");
        if (oneHash && flood)
            PrintFlood("registration flood, default pool", *flood, *oneHash, floodTime, hashTime);
        if (oneHash && floodFour)
            PrintFlood("registration flood, four hashes at once", *floodFour, *oneHash, fourTime, hashTime);
        const bool within = flood && flood->peakMiB <= kTargetMiB;
        return within ? 0 : 2;
    }};

}  // namespace
