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

// Where a clock stood at a moment: its time (OLE automation date) and the machine's
// clock then (Unix seconds, UTC).
struct ClockMark {
    double serverOle = 0;
    double wallUnix = 0;
};

// Where a clock resumes after the stop at `mark`: the time it had then, advanced by the
// machine's time since (`wallUnixNow`, none when the machine's clock went back) at
// `timeScale` (taken as 1 unless a positive finite number), and never before
// `localNowOle`. So a server run faster than real time does not go back when it restarts.
[[nodiscard]] double ResumedStartOle(const ClockMark& mark, double wallUnixNow, double timeScale,
                                     double localNowOle);

// Unix seconds (UTC) to an OLE automation date in UTC.
[[nodiscard]] double OleFromUnixSeconds(double unixSeconds);
// The current local time as an OLE automation date.
[[nodiscard]] double LocalNowOle();
// The machine's clock in Unix seconds (UTC).
[[nodiscard]] double UnixSeconds();
// Seconds of the steady clock.
[[nodiscard]] double SteadySeconds();

}  // namespace arpg::server
