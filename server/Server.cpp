#include "server/Server.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "net/transport/QvNetworkManager.h"
#include "net/transport/QvNwkAddressIP.h"
#include "platform/runtime/AssetFolder.h"
#include "platform/runtime/Log.h"
#include "server/AccountStore.h"
#include "server/BotPlayers.h"
#include "server/ClockStore.h"
#include "server/GameService.h"
#include "server/GameTables.h"
#include "server/GiftCodes.h"
#include "server/HashPool.h"
#include "server/LoginService.h"
#include "server/LoginThrottle.h"
#include "server/MailStore.h"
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

ServerClock::Source WallSource(const ServerOptions& options) {
    return options.wallSource ? options.wallSource : ServerClock::Source(UnixSeconds);
}

// An explicit start is kept; otherwise the clock goes on from where the last run left it,
// or starts at the local time when there is no such mark.
ServerClock MakeClock(const ServerOptions& options, ClockStore& marks) {
    ServerClock::Source source = options.timeSource ? options.timeSource : ServerClock::Source(SteadySeconds);
    double start = options.clockStartOle;
    if (start < 0) {
        start = LocalNowOle();
        if (const auto mark = marks.Load()) {
            start = ResumedStartOle(*mark, WallSource(options)(), options.timeScale, start);
        }
    }
    return ServerClock(options.timeScale, start, std::move(source));
}

// The configured gift codes; the bundled file is optional, a file named by the option is not.
GiftCodes LoadGiftCodes(const ServerOptions& options, const std::filesystem::path& assets) {
    std::filesystem::path path = options.giftCodesPath;
    if (path.empty()) {
        path = assets / "server" / "gift_codes.tsv";
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            runtime::LogInfo("game: no gift codes ({} is missing)", path.string());
            return {};
        }
    }
    GiftCodes codes = GiftCodes::Load(path);
    runtime::LogInfo("game: {} gift codes from {}", codes.Size(), path.string());
    return codes;
}

// How long the service thread waits for work before it looks at the stop flag and
// at the logins the throttle holds back.
constexpr std::chrono::milliseconds kPollInterval{20};

// Packets a channel may queue behind its own unfinished hash; a client waits for
// each answer, so more than this is a client flooding the service.
constexpr std::size_t kMaxBacklog = 32;

constexpr double kClockSlack = LoginThrottle::kClockSlack;

}  // namespace

struct Server::Impl {
    explicit Impl(ServerOptions o)
        : options(std::move(o)),
          advertised(options.bindAddress == "0.0.0.0" ? "127.0.0.1" : options.bindAddress),
          store(options.dbPath, options.passwordCost),
          players(options.dbPath),
          mails(options.dbPath),
          clockMarks(options.dbPath),
          clock(MakeClock(options, clockMarks)) {
        // Before any thread of the server runs: its threads only read the tables.
        const runtime::AssetFolder assets(options.assetsDir.empty()
                                              ? runtime::AssetFolder::DefaultRoot()
                                              : std::filesystem::path(options.assetsDir));
        GameTables::Load(assets);
        giftCodes = LoadGiftCodes(options, assets.Root());
        (void)SeedBotPlayers(options.dbPath, players, clock.NowOle());  // a fresh database only
    }

    // What a channel's service is doing: while one of its hashes is out, its later
    // packets wait here in arrival order.
    struct ChannelState {
        Service* service = nullptr;
        bool busy = false;
        bool closing = false;  // closed by us; its Disconnect is still to come
        std::deque<transport::QvNwkPacket> backlog;
    };
    // A hash's outcome on its way back to the service thread.
    struct Finished {
        int32_t channel = 0;
        ServiceOutcome outcome;
    };
    // Offloaded work the throttle holds back until `at` (server seconds).
    struct Held {
        double at = 0;
        int32_t channel = 0;
        std::string serviceName;
        std::function<ServiceOutcome()> job;
        std::optional<transport::QvNwkPacket> refusal;
    };

    // Keeps where the clock stands, for the next start to go on from.
    void MarkClock() { clockMarks.Save(ClockMark{clock.NowOle(), WallSource(options)()}); }

    // Socket threads and pool threads hand their work over here.
    void Post(NetworkEvent&& event) {
        {
            std::lock_guard lock(inboxLock);
            events.push_back(std::move(event));
        }
        inboxReady.notify_one();
    }
    void Post(Finished&& done) {
        {
            std::lock_guard lock(inboxLock);
            finished.push_back(std::move(done));
        }
        inboxReady.notify_one();
    }

    void Run() {
        std::deque<NetworkEvent> takenEvents;
        std::deque<Finished> takenFinished;
        for (;;) {
            {
                std::unique_lock lock(inboxLock);
                inboxReady.wait_for(lock, kPollInterval,
                                    [this] { return stopping || !events.empty() || !finished.empty(); });
                if (stopping) return;
                takenEvents.swap(events);
                takenFinished.swap(finished);
            }
            for (Finished& done : takenFinished)
                Complete(done);
            for (NetworkEvent& event : takenEvents)
                Dispatch(event);
            takenEvents.clear();
            takenFinished.clear();
            StartHeldJobs();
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
                    channels[channel].service = service;
                    runtime::LogInfo("{}: channel {} connected from {} (node {})", service->Name(), channel,
                                     event.Info.IP, event.Info.RemoteType);
                }
                return;
            case NetworkEventType::Disconnect:
            case NetworkEventType::ConnectFailed:
                if (const auto found = channels.find(channel); found != channels.end()) {
                    // A hash still out for it finishes into nothing (Complete finds no channel).
                    found->second.service->OnChannelClosed(channel);
                    runtime::LogInfo("{}: channel {} closed (reason {})", found->second.service->Name(),
                                     channel, event.Info.Result);
                    const bool left = found->second.service == game.get();
                    channels.erase(found);
                    // A player's leave: a server killed later loses little of its time.
                    if (left) MarkClock();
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
        ChannelState& state = found->second;
        if (state.closing) return;
        if (state.busy) {
            if (state.backlog.size() >= kMaxBacklog) {
                runtime::LogWarn("{}: channel {} sent {} packets while its login was being checked; closing",
                                 state.service->Name(), channel, state.backlog.size() + 1);
                Close(channel, state);
                return;
            }
            state.backlog.push_back(std::move(packet));
            return;
        }
        Process(channel, state, packet);
    }

    // False once the outcome has closed the channel.
    bool Process(int32_t channel, ChannelState& state, transport::QvNwkPacket& packet) {
        Service& service = *state.service;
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
            if (auto refusal = RefusalFor(packet)) outcome.replies.push_back(std::move(*refusal));
        }
        if (outcome.offload && !outcome.dropClient) {
            state.busy = true;
            Held held{outcome.offloadAt, channel, std::string(service.Name()), std::move(outcome.offload),
                      RefusalFor(packet)};
            if (held.at > clock.NowSeconds() + kClockSlack) {
                this->held.push_back(std::move(held));
            } else {
                Offload(std::move(held));
            }
        }
        return Send(channel, state, outcome);
    }

    void Close(int32_t channel, ChannelState& state) {
        state.closing = true;
        std::deque<transport::QvNwkPacket>().swap(state.backlog);
        (void)network->CloseChannel(channel);
    }

    static std::optional<transport::QvNwkPacket> RefusalFor(const transport::QvNwkPacket& packet) {
        if (packet.GetPacketType() != transport::NPT_REQUEST) return std::nullopt;
        return MakeAck(packet, protocol::kUserNotExists);
    }

    void Offload(Held&& work) {
        pool->Submit([this, work = std::move(work)]() mutable {
            Finished done{work.channel, {}};
            try {
                done.outcome = work.job();
            } catch (const std::exception& e) {
                runtime::LogError("{}: request from channel {} failed: {}", work.serviceName, work.channel,
                                  e.what());
                if (work.refusal) done.outcome.replies.push_back(std::move(*work.refusal));
            }
            Post(std::move(done));
        });
    }

    void StartHeldJobs() {
        if (held.empty()) return;
        const double now = clock.NowSeconds() + kClockSlack;
        for (auto it = held.begin(); it != held.end();) {
            if (it->at > now) {
                ++it;
                continue;
            }
            // A channel gone meanwhile costs no hash.
            if (channels.contains(it->channel)) Offload(std::move(*it));
            it = held.erase(it);
        }
    }

    // On the service thread: the hash's replies go out, then the packets the channel
    // sent meanwhile are handled in their order.
    void Complete(Finished& done) {
        const auto found = channels.find(done.channel);
        if (found == channels.end()) return;
        ChannelState& state = found->second;
        state.busy = false;
        if (state.closing || !Send(done.channel, state, done.outcome)) return;
        while (!state.busy && !state.backlog.empty()) {
            transport::QvNwkPacket next = std::move(state.backlog.front());
            state.backlog.pop_front();
            if (!Process(done.channel, state, next)) return;
        }
        if (state.backlog.empty()) std::deque<transport::QvNwkPacket>().swap(state.backlog);
    }

    bool Send(int32_t channel, ChannelState& state, const ServiceOutcome& outcome) {
        for (const transport::QvNwkPacket& reply : outcome.replies) {
            if (reply.GetPacketType() == transport::NPT_ACK) {
                (void)network->SendAck(channel, reply);
            } else {
                (void)network->SendMsg(channel, reply);
            }
        }
        if (!outcome.dropClient) return true;
        Close(channel, state);
        return false;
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
    MailStore mails;
    ClockStore clockMarks;
    ServerClock clock;
    GiftCodes giftCodes;
    std::mutex inboxLock;
    std::condition_variable inboxReady;
    std::deque<NetworkEvent> events;  // under inboxLock
    std::deque<Finished> finished;    // under inboxLock
    bool stopping = false;            // under inboxLock
    std::unique_ptr<transport::QvNetworkManager> network;
    std::unique_ptr<HashPool> pool;
    std::unique_ptr<LoginService> login;
    std::unique_ptr<GameService> game;
    std::unordered_map<int32_t, ChannelState> channels;  // service thread only
    std::vector<Held> held;                              // service thread only
    int32_t loginPort = 0;
    int32_t gamePort = 0;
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
    transport::QvNetworkManagerOptions limits;
    limits.idleTimeout = s.options.idleTimeout;
    limits.maxConnections = s.options.maxConnections;
    limits.maxConnectionsPerAddress = s.options.maxConnectionsPerAddress;
    limits.maxBufferedBytes = s.options.maxBufferedBytes;
    s.network = std::make_unique<transport::QvNetworkManager>(
        [&s](NetworkEvent&& event) { s.Post(std::move(event)); }, limits);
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
    s.login = std::make_unique<LoginService>(s.store, std::vector<GameServerEntry>{self}, s.clock);
    s.game = std::make_unique<GameService>(s.store, s.players, s.clock, kGameServerId, s.mails, s.giftCodes);
    s.pool = std::make_unique<HashPool>(
        HashPool::WorkersFor(s.options.passwordCost, s.options.hashMemoryBudget), s.options.beforeHash);
    {
        std::lock_guard lock(s.inboxLock);
        s.stopping = false;
    }
    s.thread = std::thread([&s] { s.Run(); });
    runtime::LogInfo("arpg-server: login on {}:{}, game on {}:{}, time scale {}", s.options.bindAddress,
                     s.loginPort, s.options.bindAddress, s.gamePort, s.clock.TimeScale());
}

void Server::Stop() {
    Impl& s = *impl_;
    if (!s.thread.joinable()) return;
    {
        std::lock_guard lock(s.inboxLock);
        s.stopping = true;
    }
    s.inboxReady.notify_all();
    s.thread.join();
    // The manager closes every channel and joins its socket threads, and the pool
    // joins its own once their hashes end; whatever they still post is dropped with
    // the services below.
    s.network.reset();
    s.pool.reset();
    {
        std::lock_guard lock(s.inboxLock);
        s.events.clear();
        s.finished.clear();
    }
    s.channels.clear();
    s.held.clear();
    // Their disconnections were dropped with the queue: the stop is every player's leave.
    s.game->CloseAllSessions();
    s.login.reset();
    s.game.reset();
    s.MarkClock();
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
MailStore& Server::Mails() {
    return impl_->mails;
}
const ServerClock& Server::Clock() const {
    return impl_->clock;
}

}  // namespace arpg::server
