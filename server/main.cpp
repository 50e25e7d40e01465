// arpg-server: the bundled local login and game server.

#include <CLI/CLI.hpp>

#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/runtime/Log.h"
#include "server/Server.h"

namespace {

// As the client: $ARPG_ASSETS when set; else the assets folder the build packs beside
// the program (<build>/assets for <build>/server/arpg-server); else ./assets.
std::string DefaultAssetsDir() {
    if (const char* env = std::getenv("ARPG_ASSETS"); env && *env) return env;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = program.parent_path().parent_path() / "assets";
        if (std::filesystem::is_directory(beside, error)) return beside.string();
    }
    return "assets";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"arpg-server: local login and game server for play and tests"};
    arpg::server::ServerOptions options;
    app.add_option("--login-port", options.loginPort, "Login service port (0 = pick a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--game-port", options.gamePort, "Game service port (0 = pick a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", options.dbPath,
                   "SQLite file holding the accounts and players (made when missing)");
    app.add_option("--time-scale", options.timeScale, "Server seconds per real second")
        ->check(CLI::Range(0.001, 100000.0));
    app.add_option("--bind", options.bindAddress, "Numeric IPv4 address to listen on")->check(CLI::ValidIPV4);
    options.assetsDir = DefaultAssetsDir();
    app.add_option("--assets", options.assetsDir, "Assets folder holding the packed config tables (Data/)")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // Block the stop signals before any thread starts, so every thread inherits
    // the mask and only sigwait below ever sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A peer that hangs up mid-send must cost that send, not the process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        arpg::server::Server server(options);
        server.Start();
        // Scripts read these two lines to find the ports.
        std::printf("login %s:%d\n", server.AdvertisedAddress().c_str(), server.LoginPort());
        std::printf("game %s:%d\n", server.AdvertisedAddress().c_str(), server.GamePort());
        std::fflush(stdout);

        int received = 0;
        sigwait(&stopSignals, &received);
        arpg::runtime::LogInfo("arpg-server: signal {} received, shutting down", received);
        server.Stop();
    } catch (const std::exception& e) {
        arpg::runtime::LogError("arpg-server: {}", e.what());
        return 1;
    }
    return 0;
}
