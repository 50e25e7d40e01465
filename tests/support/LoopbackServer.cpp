/*
 * Creates a temporary folder, runs a server on a database file inside it, and tears both down in
 * reverse order. The constructor and Restart both go through StartServer, which builds fresh
 * server options from the stored ones, so a restart keeps the folder, the database path and the
 * manual time. Ports and store references belong to the current server, so fetch them again after
 * Restart.
 */
#include "support/LoopbackServer.h"

#include <system_error>

#include "server/AccountStore.h"
#include "server/PlayerStore.h"
#include "server/Sodium.h"

namespace arpg::support {

LoopbackServer::LoopbackServer() : LoopbackServer(Options{}) {}

LoopbackServer::LoopbackServer(Options options)
    : options_(options), manualSeconds_(std::make_shared<std::atomic<double>>(0.0)) {
    folder_ = std::filesystem::temp_directory_path() / ("arpg-server-" + server::RandomHex(8));
    std::filesystem::create_directories(folder_);
    dbPath_ = folder_ / "server.db";
    // A constructor that throws never reaches its destructor, so the folder has to be removed
    // here.
    try {
        StartServer();
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

LoopbackServer::~LoopbackServer() {
    // The server goes first, so it is no longer running on the database when its folder is
    // deleted.
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void LoopbackServer::StartServer() {
    server::ServerOptions options;
    options.bindAddress = Address();
    options.dbPath = dbPath_.string();
    options.timeScale = options_.timeScale;
    // The cheapest argon2id settings: same hash form, far less time per test.
    options.passwordCost = server::PasswordCost::Fast();
    options.clockStartOle = options_.clockStartOle;
    if (options_.manualClock) {
        // The lambda holds its own share of the counter, and a restarted server reads the same
        // one: after AdvanceClock(5) and Restart, the source still gives 5.
        options.timeSource = [seconds = manualSeconds_] { return seconds->load(); };
    }
    server_ = std::make_unique<server::Server>(std::move(options));
    server_->Start();
}

int32_t LoopbackServer::LoginPort() const {
    return server_->LoginPort();
}
int32_t LoopbackServer::GamePort() const {
    return server_->GamePort();
}

void LoopbackServer::AdvanceClock(double realSeconds) {
    double now = manualSeconds_->load();
    while (!manualSeconds_->compare_exchange_weak(now, now + realSeconds)) {
    }
}

void LoopbackServer::Restart() {
    // Without this reset, the new server would be built while the old one still had the database.
    server_.reset();
    StartServer();
}

server::AccountStore& LoopbackServer::Accounts() {
    return server_->Accounts();
}

server::PlayerStore& LoopbackServer::Players() {
    return server_->Players();
}

}  // namespace arpg::support
