#include "platform/runtime/OleDate.h"

#include <cmath>
#include <cstdint>

namespace arpg::runtime {

namespace {
constexpr int64_t kMillisPerDay = 86'400'000;
// 1899-12-30 is 25,569 days before 1970-01-01.
constexpr int64_t kOleEpochMillis = -25'569 * kMillisPerDay;
}  // namespace

std::optional<DateTime> DateTimeFromOle(double oleDate) {
    if (!(oleDate > kOleDateMin && oleDate < kOleDateMax)) return std::nullopt;  // NaN fails too
    // Rounded to the millisecond, half away from zero, as the date form defines it.
    int64_t millis = static_cast<int64_t>(oleDate * double(kMillisPerDay) + (oleDate >= 0 ? 0.5 : -0.5));
    // Before the epoch day the fraction runs forward: -1.25 is 1899-12-29 06:00.
    if (millis < 0) millis -= (millis % kMillisPerDay) * 2;
    return DateTimeFromMillis(millis + kOleEpochMillis);
}

double OleFromDateTime(const DateTime& value) {
    // The first day of year 1 is the "no date" value: it travels as a time of day alone.
    if (value.year == 1 && value.month == 1 && value.day == 1) {
        return double(((value.hour * 60 + value.minute) * 60 + value.second) * 1000 + value.millisecond) /
               double(kMillisPerDay);
    }
    int64_t millis = MillisFromDateTime(value) - kOleEpochMillis;
    if (millis >= 0) return double(millis) / double(kMillisPerDay);
    // Mirror of the reading rule: whole days backwards, the time of day forwards.
    const int64_t days = millis / kMillisPerDay;
    const int64_t rest = millis % kMillisPerDay;
    if (rest == 0) return double(days);
    return double(days - 1) - double(kMillisPerDay + rest) / double(kMillisPerDay);
}

}  // namespace arpg::runtime
