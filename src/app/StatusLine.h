#pragma once
// The headless status line: once per minute of game time the program prints
// what the installed source reports (level, experience, coins, kills,
// experience per minute, ping once the game is in). No source: no line.

#include <functional>
#include <optional>
#include <string>

namespace arpg::app {

// Returns the line to print, or nullopt to skip this minute.
using StatusSource = std::function<std::optional<std::string>()>;

class StatusLine {
public:
    static void SetSource(StatusSource source);
    // Called after every frame; prints when a game minute has been crossed.
    static void AfterFrame();
};

}  // namespace arpg::app
