#pragma once
// A test fixture: arpg-server running in-process on 127.0.0.1 with free ports
// and a fresh SQLite file in its own temporary folder (removed afterwards). Its
// clock is stepped by the test (AdvanceClock), never by real time, unless the
// options ask for the real clock. Owned by one test; not thread-safe itself (the
// server inside runs its own network thread).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/Fwd.h"
#include "server/Server.h"

namespace arpg::support {

class LoopbackServer {
public:
    struct Options {
        double timeScale = 1.0;
        // Stepped by AdvanceClock; false follows the steady clock.
        bool manualClock = true;
        // 2000-01-01 00:00 as an OLE automation date: a fixed start keeps the
        // server's dates the same in every run.
        double clockStartOle = 36526.0;
    };

    LoopbackServer();
    explicit LoopbackServer(Options options);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] static constexpr const char* Address() { return "127.0.0.1"; }
    [[nodiscard]] int32_t LoginPort() const;
    [[nodiscard]] int32_t GamePort() const;
    [[nodiscard]] const std::filesystem::path& DbPath() const { return dbPath_; }

    // Moves the manual clock's real time on by `realSeconds` (the server's clock
    // then moves by realSeconds × time scale).
    void AdvanceClock(double realSeconds);

    // Stops the server and starts a new one on the same database (new ports;
    // the clock starts again from clockStartOle).
    void Restart();

    [[nodiscard]] server::Server& Server() { return *server_; }
    [[nodiscard]] server::AccountStore& Accounts();
    // The players the game service keeps (one per account, each record as its wire bytes).
    [[nodiscard]] server::PlayerStore& Players();

private:
    void StartServer();

    Options options_;
    std::filesystem::path folder_;
    std::filesystem::path dbPath_;
    // Real seconds of the manual clock; shared with the server's clock source.
    std::shared_ptr<std::atomic<double>> manualSeconds_;
    std::unique_ptr<server::Server> server_;
};

}  // namespace arpg::support
