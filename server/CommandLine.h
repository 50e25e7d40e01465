#pragma once
// arpg-server's command line: every option is checked (range, finite number) before the
// server is made, so a mistyped value stops the program with a message instead of
// running with a value nobody asked for. Plain functions; any thread.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>

#include "server/Server.h"

namespace arpg::server {

// The options to run with, or the exit code once --help or a refusal has been printed
// (help to `out`, refusals naming the option and the value to `err`). `assetsDir` is
// the default of --assets.
[[nodiscard]] std::variant<ServerOptions, int> ParseCommandLine(int argc, const char* const* argv,
                                                                const std::string& assetsDir,
                                                                std::ostream& out, std::ostream& err);

// `arpg-server mail ...`: one mail for one player, queued straight into the database file
// (the server need not run), then the program exits. The award list and the player are
// checked against the tables and the file when it runs (RunMailCommand).
struct MailCommand {
    std::string dbPath;
    int32_t playerId = 0;
    std::string title;
    std::string content;
    std::string awards;  // an award list in its text form, e.g. "10000_1002_500,30000_60001_5"
    std::string fromName = "系统";
    std::string assetsDir;
};

// Longest mail title and content, in UTF-16 code units.
inline constexpr std::size_t kMaxMailTitleUnits = 64;
inline constexpr std::size_t kMaxMailContentUnits = 1000;

// Whether the command line names the mail command (its first argument is "mail").
[[nodiscard]] bool IsMailCommand(int argc, const char* const* argv);
// The mail command's options (argv[1] is "mail"), or the exit code once --help or a
// refusal (a missing option, an empty or overlong title, a player id out of range) has
// been printed as ParseCommandLine prints them.
[[nodiscard]] std::variant<MailCommand, int> ParseMailCommand(int argc, const char* const* argv,
                                                              const std::string& assetsDir, std::ostream& out,
                                                              std::ostream& err);

}  // namespace arpg::server
