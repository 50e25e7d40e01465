/*
 * Both parsers bind CLI11 options to fields of a local result, let the validators refuse bad
 * values during parse, and return either that result or an exit code. Values whose option unit
 * differs from the stored one go through a local variable and are converted after a successful
 * parse. IsMailCommand must be asked first, because ParseMailCommand relies on argv[1] being the
 * command word.
 */
#include "server/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string_view>

#include "platform/runtime/Text.h"

namespace arpg::server {
namespace {

// CLI11's Range lets NaN through (every comparison with it is false) and takes "inf"
// as a number, so real-valued options check this first.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        // A validator returns an empty string to accept and a message to refuse.
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value)) return "not a number: " + text;
        if (!std::isfinite(value)) return "not a finite number: " + text;
        return {};
    },
    "FINITE");

// A mail text: valid UTF-8 of at most `units` UTF-16 units; a title must hold more than blanks.
CLI::Validator MailText(std::size_t units, bool required) {
    // The lambda captures by value because the validator outlives this call.
    return CLI::Validator(
        [units, required](std::string& text) -> std::string {
            // Text that sanitising would change is not valid UTF-8. This comes before the length
            // test so that units are counted on valid text: "系统" is 6 bytes but 2 units, and a
            // character outside the basic plane counts as 2.
            if (runtime::SanitizeUtf8(text) != text) return "not valid UTF-8";
            if (runtime::Utf8ToUtf16(text).size() > units)
                return "longer than " + std::to_string(units) + " units";
            // Only spaces and tabs count as blank. An empty string finds no other character
            // either, so it is refused too.
            if (required && text.find_first_not_of(" \t") == std::string::npos) return "empty";
            return {};
        },
        "TEXT");
}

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
    app.footer("arpg-server mail --help: queue a mail for a player");
    app.add_option("--db", options.dbPath,
                   "SQLite file holding the accounts and players (made when missing)");
    // Checks run in the order they are added, so kFinite sees the value before Range does.
    app.add_option("--time-scale", options.timeScale, "Server seconds per real second")
        ->check(kFinite)
        ->check(CLI::Range(0.001, 100000.0));
    app.add_option("--bind", options.bindAddress, "Numeric IPv4 address to listen on")->check(CLI::ValidIPV4);
    // The option is read as plain seconds and turned back into a duration after the parse.
    // Starting from the current timeout makes that the default shown in the help and kept when the
    // option is absent.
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
    // Shown and read in MiB, stored in bytes. The shift drops any part of a MiB, so a default of
    // 1.5 MiB would become 1 even without the option.
    std::size_t bufferedMiB = options.maxBufferedBytes >> 20;
    app.add_option("--max-buffered-mib", bufferedMiB,
                   "MiB held for partly received packets over all connections")
        ->check(CLI::Range(std::size_t{1}, std::size_t{4096}))
        ->capture_default_str();
    // Must be set before capture_default_str below, which records the value held at that moment
    // for the help text.
    options.assetsDir = assetsDir;
    app.add_option("--assets", options.assetsDir, "Assets folder holding the packed config tables (Data/)")
        ->capture_default_str();
    // ExistingFile runs only when the option is given; otherwise the path keeps its initial value.
    app.add_option("--gift-codes", options.giftCodesPath,
                   "Gift-code file (default: <assets>/server/gift_codes.tsv when present)")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help by throwing a ParseError. exit prints the help or the refusal
        // to the matching stream and gives 0 for help, nonzero for an error.
        return app.exit(e, out, err);
    }
    options.idleTimeout = std::chrono::seconds(idleSeconds);
    // The upper limit of 4096 MiB becomes 2^32 bytes, which needs a type wider than 32 bits.
    options.maxBufferedBytes = bufferedMiB << 20;
    return options;
}

bool IsMailCommand(int argc, const char* const* argv) {
    // Only the first argument counts: "arpg-server --db x mail" is not a mail command. The argc
    // test keeps argv[1] from being read when there is none.
    return argc > 1 && std::string_view(argv[1]) == "mail";
}

std::variant<MailCommand, int> ParseMailCommand(int argc, const char* const* argv,
                                                const std::string& assetsDir, std::ostream& out,
                                                std::ostream& err) {
    CLI::App app{"arpg-server mail: queue a mail for a player (the server need not run)", "arpg-server mail"};
    app.footer(
        "Exit codes: 0 queued; 1 the database or the tables could not be opened; 2 no such player or an "
        "award the tables do not know; others: a refused option.");
    MailCommand command;
    app.add_option("--db", command.dbPath, "SQLite file of the server (it must exist)")->required();
    app.add_option("--player", command.playerId, "Player id")
        ->required()
        ->check(CLI::Range(1, std::numeric_limits<int32_t>::max()));
    app.add_option("--title", command.title, "Title")->required()->check(MailText(kMaxMailTitleUnits, true));
    // Only its presence is checked here; a malformed list gets through the parser.
    app.add_option("--award", command.awards,
                   "Award list: type_id_count entries joined by \",\" (types 1, 3, 4)")
        ->required();
    app.add_option("--content", command.content, "Text of the mail")
        ->check(MailText(kMaxMailContentUnits, false));
    app.add_option("--from", command.fromName, "Sender name")
        ->check(MailText(kMaxMailTitleUnits, true))
        ->capture_default_str();
    command.assetsDir = assetsDir;
    app.add_option("--assets", command.assetsDir, "Assets folder holding the packed config tables (Data/)")
        ->capture_default_str();
    try {
        // Dropping the program name puts "mail" in the place CLI11 skips: "arpg-server mail --db
        // x" is parsed as "mail --db x", leaving just the options.
        app.parse(argc - 1, argv + 1);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    }
    return command;
}

}  // namespace arpg::server
