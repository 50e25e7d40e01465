#pragma once
// arpg-server as a library: the login and game services behind two listening
// ports, one service thread that handles every packet in arrival order, a small pool
// that runs the password hashes off that thread, and the SQLite file that keeps the
// accounts and the players. Owned by main() or by a test fixture;
// Start, Stop and the accessors are for the owning thread.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/Fwd.h"
#include "server/PasswordCost.h"
#include "server/ServerClock.h"

namespace arpg::server {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";  // numeric IPv4; 0.0.0.0 listens on every interface
    int32_t loginPort = 0;                  // 0 picks a free port
    int32_t gamePort = 0;
    std::string dbPath = "arpg-server.db";
    double timeScale = 1.0;  // server seconds per real second
    PasswordCost passwordCost = PasswordCost::Interactive();
    // Real time in seconds for the clock; empty means the steady clock. Tests
    // pass a source they step.
    ServerClock::Source timeSource;
    // Where the clock starts (OLE automation date); below 0 means where the last run of this
    // database stopped, advanced by the time since at `timeScale`, but not before the local now.
    double clockStartOle = -1;
    // The machine's clock in Unix seconds, which measures the time between a stop and the
    // next start; empty means the system clock. Tests pass a source they step.
    ServerClock::Source wallSource;
    // The assets folder the config tables load from when the server is made; empty means
    // $ARPG_ASSETS, else ./assets. Tables a client of the same process loaded first are kept.
    std::string assetsDir;
    // The gift codes the game service accepts (GiftCodes::Load); empty means
    // <assets>/server/gift_codes.tsv, and none at all when that file is missing.
    std::string giftCodesPath;
    // Memory the password hashes may hold at once; it sets how many run side by side
    // (HashPool::WorkersFor). The default lets one interactive hash (64 MiB) run, so a
    // registration flood keeps the process within about 160 MiB.
    std::size_t hashMemoryBudget = std::size_t{96} << 20;
    // Run on a hash pool thread before each hash; tests hold hashes back with it.
    std::function<void()> beforeHash;
    // Limits against clients that connect and stall (0 = none): an established
    // channel that sends no whole frame for this long is closed (well above the
    // client's 15 s heartbeat), connections are capped in all and per address, and
    // so are the bytes held for frames not yet whole over all connections.
    std::chrono::seconds idleTimeout{75};
    int32_t maxConnections = 1024;
    int32_t maxConnectionsPerAddress = 64;
    std::size_t maxBufferedBytes = std::size_t{32} << 20;
};

class Server {
public:
    // Opens the database; throws std::runtime_error naming the file when it cannot, and
    // runtime::LoadError naming the table when a config table does not load.
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds both ports and starts the network thread. Throws std::runtime_error
    // when a port cannot be bound or the address is not numeric IPv4.
    void Start();
    // Closes every connection and joins the network thread; also run by the destructor.
    void Stop();

    [[nodiscard]] int32_t LoginPort() const;
    [[nodiscard]] int32_t GamePort() const;
    // The address the server list gives the client for the game service.
    [[nodiscard]] const std::string& AdvertisedAddress() const;
    [[nodiscard]] AccountStore& Accounts();
    [[nodiscard]] PlayerStore& Players();
    [[nodiscard]] MailStore& Mails();
    [[nodiscard]] const ServerClock& Clock() const;

    // This game server's id in the server list.
    static constexpr uint32_t kGameServerId = 1;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace arpg::server
