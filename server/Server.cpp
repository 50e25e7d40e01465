#include "server/Server.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNetworkManager.h"
#include "net/transport/QvNwkAddressIP.h"
#include "platform/runtime/AssetFolder.h"
#include "platform/runtime/Log.h"
#include "server/AccountStore.h"
#include "server/GameService.h"
#include "server/GameTables.h"
#include "server/LoginService.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/Replies.h"

namespace arpg::server {
namespace {

using transport::NetworkEvent;
using transport::NetworkEventType;

// The project's dated version with the dots removed, as the client sends it.
uint32_t VersionNumber() {
    uint32_t number = 0;
    for (const char c : std::string_view(ARPG_VERSION)) {
        if (c >= '0' && c <= '9') number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    return number;
}

ServerClock MakeClock(const ServerOptions& options) {
    ServerClock::Source source = options.timeSource ? options.timeSource : ServerClock::Source(SteadySeconds);
    const double start = options.clockStartOle >= 0 ? options.clockStartOle : LocalNowOle();
    return ServerClock(options.timeScale, start, std::move(source));
}

// How long the network thread waits for events before it looks at the stop flag.
constexpr std::chrono::milliseconds kPollInterval{20};

}  // namespace

struct Server::Impl {
    explicit Impl(ServerOptions o)
        : options(std::move(o)),
          advertised(options.bindAddress == "0.0.0.0" ? "127.0.0.1" : options.bindAddress),
          store(options.dbPath, options.passwordCost),
          players(options.dbPath),
          clock(MakeClock(options)) {
        // Before any thread of the server runs: its threads only read the tables.
        GameTables::Load(runtime::AssetFolder(options.assetsDir.empty()
                                                  ? runtime::AssetFolder::DefaultRoot()
                                                  : std::filesystem::path(options.assetsDir)));
    }

    void Run() {
        while (!stopping.load()) {
            if (!queue.WaitForEvents(kPollInterval)) continue;
            for (NetworkEvent& event : queue.TakeAll())
                Dispatch(event);
        }
    }

    Service* ServiceFor(uint32_t localType) {
        if (localType == protocol::kNodeLoginServer) return login.get();
        if (localType == protocol::kNodeGameServer) return game.get();
        return nullptr;
    }

    void Dispatch(NetworkEvent& event) {
        const int32_t channel = event.Type == NetworkEventType::PacketRecieve
                                    ? event.Packet.GetPacketChannelID()
                                    : event.Info.HandleChannel;
        switch (event.Type) {
            case NetworkEventType::Connect:
                if (Service* service = ServiceFor(event.Info.LocalType)) {
                    channels[channel] = service;
                    runtime::LogInfo("{}: channel {} connected from {} (node {})", service->Name(), channel,
                                     event.Info.IP, event.Info.RemoteType);
                }
                return;
            case NetworkEventType::Disconnect:
            case NetworkEventType::ConnectFailed:
                if (const auto found = channels.find(channel); found != channels.end()) {
                    found->second->OnChannelClosed(channel);
                    runtime::LogInfo("{}: channel {} closed (reason {})", found->second->Name(), channel,
                                     event.Info.Result);
                    channels.erase(found);
                }
                return;
            case NetworkEventType::PacketRecieve:
                HandlePacket(channel, event.Packet);
                return;
        }
    }

    void HandlePacket(int32_t channel, transport::QvNwkPacket& packet) {
        const auto found = channels.find(channel);
        if (found == channels.end()) return;  // closed while the packet waited in the queue
        Service& service = *found->second;
        ServiceOutcome outcome;
        try {
            outcome = service.Handle(packet);
        } catch (const transport::MalformedPacket& e) {
            runtime::LogWarn("{}: malformed packet {} from channel {} ({}); dropping the client",
                             service.Name(), packet.GetPacketID(), channel, e.what());
            outcome.dropClient = true;
        } catch (const std::exception& e) {
            // Our own failure (database, memory): the client gets a refusal, not silence.
            runtime::LogError("{}: request {} from channel {} failed: {}", service.Name(),
                              packet.GetPacketID(), channel, e.what());
            if (packet.GetPacketType() == transport::NPT_REQUEST) {
                outcome.replies.push_back(MakeAck(packet, protocol::kUserNotExists));
            }
        }
        for (const transport::QvNwkPacket& reply : outcome.replies) {
            if (reply.GetPacketType() == transport::NPT_ACK) {
                (void)network->SendAck(channel, reply);
            } else {
                (void)network->SendMsg(channel, reply);
            }
        }
        if (outcome.dropClient) (void)network->CloseChannel(channel);
    }

    int32_t Listen(int32_t port, uint32_t localType) {
        transport::QvNwkListenerDesc desc;
        desc.m_IP = options.bindAddress;
        desc.m_Port = port;
        desc.m_LocalType = localType;
        const auto bound = network->CreateListener(desc);
        if (!bound) {
            throw std::runtime_error("cannot listen on " + options.bindAddress + ":" + std::to_string(port));
        }
        return *bound;
    }

    ServerOptions options;
    std::string advertised;
    AccountStore store;  // first: it brings the schema up to date
    PlayerStore players;
    ServerClock clock;
    transport::NetworkEventQueue queue;
    std::unique_ptr<transport::QvNetworkManager> network;
    std::unique_ptr<LoginService> login;
    std::unique_ptr<GameService> game;
    std::unordered_map<int32_t, Service*> channels;  // network thread only
    int32_t loginPort = 0;
    int32_t gamePort = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Server::~Server() {
    Stop();
}

void Server::Start() {
    Impl& s = *impl_;
    if (s.thread.joinable()) return;
    if (!transport::QvNwkAddressIP::IsNumericIPv4(s.options.bindAddress)) {
        throw std::runtime_error("bind address is not a numeric IPv4 address: " + s.options.bindAddress);
    }
    s.network = std::make_unique<transport::QvNetworkManager>(s.queue);
    // The game port first: the login service's server list points at it.
    s.gamePort = s.Listen(s.options.gamePort, protocol::kNodeGameServer);
    s.loginPort = s.Listen(s.options.loginPort, protocol::kNodeLoginServer);
    GameServerEntry self;
    self.id = kGameServerId;
    self.name = "本地服务器";
    self.ip = s.advertised;
    self.port = s.gamePort;
    self.state = 2;
    self.version = VersionNumber();
    s.login = std::make_unique<LoginService>(s.store, std::vector<GameServerEntry>{self});
    s.game = std::make_unique<GameService>(s.store, s.players, s.clock, kGameServerId);
    s.stopping = false;
    s.thread = std::thread([&s] { s.Run(); });
    runtime::LogInfo("arpg-server: login on {}:{}, game on {}:{}, time scale {}", s.options.bindAddress,
                     s.loginPort, s.options.bindAddress, s.gamePort, s.clock.TimeScale());
}

void Server::Stop() {
    Impl& s = *impl_;
    if (!s.thread.joinable()) return;
    s.stopping = true;
    s.thread.join();
    // The manager closes every channel and joins its socket threads; whatever it
    // still queues is dropped with the services below.
    s.network.reset();
    (void)s.queue.TakeAll();
    s.channels.clear();
    // Their disconnections were dropped with the queue: the stop is every player's leave.
    s.game->CloseAllSessions();
    s.login.reset();
    s.game.reset();
}

int32_t Server::LoginPort() const {
    return impl_->loginPort;
}
int32_t Server::GamePort() const {
    return impl_->gamePort;
}
const std::string& Server::AdvertisedAddress() const {
    return impl_->advertised;
}
AccountStore& Server::Accounts() {
    return impl_->store;
}
PlayerStore& Server::Players() {
    return impl_->players;
}
const ServerClock& Server::Clock() const {
    return impl_->clock;
}

}  // namespace arpg::server
