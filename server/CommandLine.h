#pragma once
// arpg-server's command line: every option is checked (range, finite number) before the
// server is made, so a mistyped value stops the program with a message instead of
// running with a value nobody asked for. Plain functions; any thread.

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

}  // namespace arpg::server
