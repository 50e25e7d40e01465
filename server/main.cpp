// arpg-server: the bundled local login and game server.

#include <malloc.h>
#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <variant>

#include "platform/runtime/Log.h"
#include "server/CommandLine.h"
#include "server/MailCommand.h"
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
    if (arpg::server::IsMailCommand(argc, argv)) {
        const auto mail =
            arpg::server::ParseMailCommand(argc, argv, DefaultAssetsDir(), std::cout, std::cerr);
        if (const int* exitCode = std::get_if<int>(&mail)) return *exitCode;
        return arpg::server::RunMailCommand(std::get<arpg::server::MailCommand>(mail), std::cout, std::cerr);
    }
    const auto parsed = arpg::server::ParseCommandLine(argc, argv, DefaultAssetsDir(), std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    arpg::server::ServerOptions options = std::get<arpg::server::ServerOptions>(parsed);
    // Partly received frames (up to 1 MiB each) and password hashes are large and
    // short-lived: from mappings of their own they go back to the system when freed.
    // Left alone, the allocator raises this threshold as such blocks are freed and then
    // keeps them in its heap, so memory a burst of stalled clients took stays taken.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);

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
