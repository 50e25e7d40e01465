#pragma once
// The game service's clock: the wall-clock time at start, then real elapsed time
// multiplied by the time scale, so a client run headless at N times real speed
// sees a server day pass in 1/N of a day. Read from any thread.

#include <functional>

namespace arpg::server {

class ServerClock {
public:
    // Seconds on a monotonic scale; only differences are used.
    using Source = std::function<double()>;

    // Runs from `startOle` (an OLE automation date: days since 1899-12-30, local
    // time) at `timeScale` times the pace of `source`. A scale that is not a
    // positive finite number is taken as 1.
    ServerClock(double timeScale, double startOle, Source source);

    // Starts at the current local time and follows the steady clock.
    [[nodiscard]] static ServerClock RealTime(double timeScale);

    [[nodiscard]] double NowOle() const;
    // The same time in seconds, for waits measured on this clock.
    [[nodiscard]] double NowSeconds() const { return NowOle() * 86400.0; }
    [[nodiscard]] double TimeScale() const { return timeScale_; }

private:
    double timeScale_;
    double startOle_;
    double startSource_;
    Source source_;
};

// Unix seconds (UTC) to an OLE automation date in UTC.
[[nodiscard]] double OleFromUnixSeconds(double unixSeconds);
// The current local time as an OLE automation date.
[[nodiscard]] double LocalNowOle();
// Seconds of the steady clock.
[[nodiscard]] double SteadySeconds();

}  // namespace arpg::server
