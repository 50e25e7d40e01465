#pragma once
// The headless status line: once per minute of game time the program prints
// "status: <mm:ss> " and what the installed source reports (once the game is in:
// the name, level, fight power, coins and diamonds the top bar shows, the experience,
// the kills, the experience per minute and the ping the hub shows, the rewarded adverts
// left today; for a hunter also its companion's kills and the skills cast per minute).
// No source: no line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace arpg::app {

// Returns the line to print after the time, or nullopt to skip this minute.
using StatusSource = std::function<std::optional<std::string>()>;

// What the game scene's line shows.
struct StatusFigures {
    // The top bar's texts as shown ("Lv.3", "1.25万"); "-" stands for an empty one.
    std::string name;
    std::string level;
    std::string power;
    std::string coin;
    std::string diamonds;  // the top bar's "钻石值"
    int64_t exp = 0;
    int64_t expToNext = 0;  // 0 at the last level
    int64_t kills = 0;
    int64_t expPerMinute = 0;
    std::string ping;        // the hub's "33ms", or "" before the first heartbeat reply
    int64_t enhance = 0;     // the enhance levels of the ten parts, summed
    int64_t smeltValue = 0;  // the smelt currency held
    // Rewarded adverts the player may still watch today, of the daily count.
    int32_t advertsLeft = 0;
    int32_t advertsPerDay = 0;
    // A hunter's companion: the kills its hits ended and the hero's skills cast per minute.
    bool companion = false;
    int64_t companionKills = 0;
    double skillsPerMinute = 0.0;
};

// "name 林风 level Lv.3 power 1520 coin 1.25万 diamonds 120 exp 120/900 kills 17 exp/min 96
// ping 33ms enhance 10 smelt 25 adverts left 9/10"; "-" for a text not shown (the ping
// before a reply); a hunter's line goes on with " companion kills 5 skills/min 4.5".
[[nodiscard]] std::string FormatStatus(const StatusFigures& figures);

class StatusLine {
public:
    static void SetSource(StatusSource source);
    // Called after every frame; prints when a game minute has been crossed.
    static void AfterFrame();
};

}  // namespace arpg::app
