/*
 * Prints at most one status line per frame, when game time enters a minute not yet seen. The
 * source and the last minute live in one process-wide state, and FormatStatus turns figures into
 * the text such a source can return.
 */
#include "app/StatusLine.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/engine/Clock.h"

namespace arpg::app {

namespace {

struct StatusState {
    StatusSource source;
    int64_t lastMinute = 0;
};

StatusState& S() {
    static StatusState state;
    return state;
}

}  // namespace

std::string FormatStatus(const StatusFigures& f) {
    const auto shown = [](const std::string& text) -> const std::string& {
        static const std::string kNone = "-";
        return text.empty() ? kNone : text;
    };
    std::string line = fmt::format(
        "name {} level {} power {} coin {} diamonds {} exp {}/{} kills {} exp/min {} ping {} enhance {} "
        "smelt {} "
        "adverts left {}/{}",
        shown(f.name), shown(f.level), shown(f.power), shown(f.coin), shown(f.diamonds), f.exp, f.expToNext,
        f.kills, f.expPerMinute, shown(f.ping), f.enhance, f.smeltValue, f.advertsLeft, f.advertsPerDay);
    if (f.companion)
        line += fmt::format(" companion kills {} skills/min {:.1f}", f.companionKills, f.skillsPerMinute);
    return line;
}

void StatusLine::SetSource(StatusSource source) {
    S().source = std::move(source);
}

void StatusLine::AfterFrame() {
    StatusState& s = S();
    const auto minute = int64_t(std::floor(engine::Clock::Time() / 60.0));
    // Minute 0 prints nothing, and a jump from 59 to 185 seconds prints only 03:00.
    if (minute <= s.lastMinute) return;
    // Marked before the source is asked, so a minute without a source or a line is not made up
    // later.
    s.lastMinute = minute;
    if (!s.source) return;
    if (auto line = s.source()) {
        fmt::print("status: {:02}:00 {}\n", minute, *line);
        std::fflush(stdout);
    }
}

}  // namespace arpg::app
