#include "server/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace arpg::server {
namespace {

// CLI11's Range lets NaN through (every comparison with it is false) and takes "inf"
// as a number, so real-valued options check this first.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value)) return "not a number: " + text;
        if (!std::isfinite(value)) return "not a finite number: " + text;
        return {};
    },
    "FINITE");

}  // namespace

std::variant<ServerOptions, int> ParseCommandLine(int argc, const char* const* argv,
                                                  const std::string& assetsDir, std::ostream& out,
                                                  std::ostream& err) {
    CLI::App app{"arpg-server: local login and game server for play and tests"};
    ServerOptions options;
    app.add_option("--login-port", options.loginPort, "Login service port (0 = pick a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--game-port", options.gamePort, "Game service port (0 = pick a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", options.dbPath,
                   "SQLite file holding the accounts and players (made when missing)");
    app.add_option("--time-scale", options.timeScale, "Server seconds per real second")
        ->check(kFinite)
        ->check(CLI::Range(0.001, 100000.0));
    app.add_option("--bind", options.bindAddress, "Numeric IPv4 address to listen on")->check(CLI::ValidIPV4);
    int64_t idleSeconds = options.idleTimeout.count();
    app.add_option("--idle-timeout", idleSeconds,
                   "Seconds after which a client that sends nothing is dropped (above the 15 s heartbeat)")
        ->check(CLI::Range(int64_t{30}, int64_t{86400}))
        ->capture_default_str();
    app.add_option("--max-connections", options.maxConnections, "Connections open at once, in all")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    app.add_option("--max-connections-per-address", options.maxConnectionsPerAddress,
                   "Connections open at once from one address")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    std::size_t bufferedMiB = options.maxBufferedBytes >> 20;
    app.add_option("--max-buffered-mib", bufferedMiB,
                   "MiB held for partly received packets over all connections")
        ->check(CLI::Range(std::size_t{1}, std::size_t{4096}))
        ->capture_default_str();
    options.assetsDir = assetsDir;
    app.add_option("--assets", options.assetsDir, "Assets folder holding the packed config tables (Data/)")
        ->capture_default_str();
    app.add_option("--gift-codes", options.giftCodesPath,
                   "Gift-code file (default: <assets>/server/gift_codes.tsv when present)")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    }
    options.idleTimeout = std::chrono::seconds(idleSeconds);
    options.maxBufferedBytes = bufferedMiB << 20;
    return options;
}

}  // namespace arpg::server
