/*
 * Keeps server time as a fixed start date plus scaled elapsed time from an injected source, and
 * works out where a restarted server picks that time up. Sources count seconds and dates count
 * days, so elapsed time is divided by the seconds in a day.
 */
#include "server/ServerClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace arpg::server {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// 1970-01-01 as an OLE automation date.
constexpr double kUnixEpochOle = 25569.0;

// Also used by ResumedStartOle, so a pause and the running clock advance at the same pace.
double ValidScale(double timeScale) {
    return std::isfinite(timeScale) && timeScale > 0 ? timeScale : 1.0;
}

}  // namespace

// Members initialise in declaration order: startSource_ must stay declared before source_, because
// source is called first and moved from afterwards. An empty source throws std::bad_function_call
// here.
ServerClock::ServerClock(double timeScale, double startOle, Source source)
    : timeScale_(ValidScale(timeScale)),
      startOle_(startOle),
      startSource_(source()),
      source_(std::move(source)) {}

ServerClock ServerClock::RealTime(double timeScale) {
    return ServerClock(timeScale, LocalNowOle(), SteadySeconds);
}

double ServerClock::NowOle() const {
    // At scale 24, 3600 source seconds add 3600 * 24 / 86400 = 1 day.
    return startOle_ + (source_() - startSource_) * timeScale_ / kSecondsPerDay;
}

double ResumedStartOle(const ClockMark& mark, double wallUnixNow, double timeScale, double localNowOle) {
    const double pause = std::max(0.0, wallUnixNow - mark.wallUnix);
    // A mark at 45000.0 and a pause of 43200 s at scale 2 give 45001.0, unless the local time is
    // later.
    return std::max(localNowOle, mark.serverOle + pause * ValidScale(timeScale) / kSecondsPerDay);
}

double OleFromUnixSeconds(double unixSeconds) {
    return kUnixEpochOle + unixSeconds / kSecondsPerDay;
}

double LocalNowOle() {
    const auto now = std::chrono::system_clock::now();
    // Used only to look up the zone offset; the fraction of a second stays in `unix`.
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const double unix = std::chrono::duration<double>(now.time_since_epoch()).count();
    // The client reads the server's dates as local dates, so shift by the zone offset.
    return OleFromUnixSeconds(unix + static_cast<double>(local.tm_gmtoff));
}

double UnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace arpg::server
