#pragma once
// The numbers a run takes from the command line and the client configuration
// (frame and time bounds, pacing, the seed, the login ports), each with the one
// rule it must meet, so a value like "nan", "-5" or "1e999" is refused with its
// name instead of being read as a default or wrapped round. Main thread, before
// the first frame.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace arpg::app {

enum class NumberRule {
    Count,     // a whole number, 0 or more, fitting int64 (frames)
    Duration,  // a finite number of seconds, 0 or more
    Speed,     // a finite multiple of real time, 0 or more (0: as fast as it can)
    Seed,      // a whole number from 0 to 2^64-1
    Port,      // a whole number from 1 to 65535
};

// Why `text` breaks `rule`, or nullopt when it keeps it.
[[nodiscard]] std::optional<std::string> CheckNumberText(std::string_view text, NumberRule rule);

// The command-line check of an option that follows `rule`.
[[nodiscard]] CLI::Validator NumberCheck(NumberRule rule);

// Checks every numeric setting of the run in the merged configuration (run.*,
// the login ports). Throws runtime::LoadError naming the setting and the value.
void CheckNumericSettings();

}  // namespace arpg::app
