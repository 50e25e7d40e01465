#pragma once
// Runs `arpg-server mail`: checks the award list against the config tables and the player
// against the database file, then queues the mail beside whatever else uses the file (a
// running server included: SQLite waits for its writes). Any thread; it loads the tables
// into the process when they are not loaded yet.

#include <iosfwd>

#include "server/CommandLine.h"

namespace arpg::server {

inline constexpr int kMailQueued = 0;
inline constexpr int kMailNoDatabase = 1;  // the file is missing or unreadable, or the tables do not load
inline constexpr int kMailRefused = 2;     // no such player, or an award the delivery would not pay

// Prints the queued mail's id to `out` or the reason it was not queued to `err`, and gives
// the exit code. Nothing is written unless every check passed.
[[nodiscard]] int RunMailCommand(const MailCommand& command, std::ostream& out, std::ostream& err);

}  // namespace arpg::server
