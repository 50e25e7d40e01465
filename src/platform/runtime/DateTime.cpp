/*
 * Converts between calendar fields and milliseconds since 1970 by way of a day count. The date
 * part goes through the two civil-day helpers, which undo each other; the time of day is plain
 * division.
 */
#include "platform/runtime/DateTime.h"

#include <fmt/format.h>

namespace arpg::runtime {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known
// era-of-400-years method; exact for every int32 year).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years start in March here, so January and February belong to the year before and the leap
    // day comes last. 1970-01-01 becomes year 1969, day 306, and gives 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int32_t(doy - (153 * mp + 2) / 5 + 1);
    m = int32_t(mp < 10 ? mp + 3 : mp - 9);
    y = int32_t(yoe + era * 400 + (m <= 2));
}

// Rounds down where plain division rounds toward zero. For -1 ms this gives day -1 and leaves
// 86,399,999 ms, so the result is 1969-12-31 23:59:59.999.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int64_t DateTime::DaysSinceEpoch() const {
    return DaysFromCivil(year, month, day);
}

int32_t DateTime::DayOfWeek() const {
    // The remainder is -6..6, so adding 11 (4 plus a full week) keeps it positive: day -1 gives 3,
    // Wednesday.
    const int64_t days = DaysSinceEpoch();
    // 1970-01-01 was a Thursday (4).
    return int32_t(((days % 7) + 11) % 7);
}

std::string DateTime::ToText() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

DateTime DateTimeFromMillis(int64_t ms) {
    const int64_t days = FloorDiv(ms, 86'400'000);
    int64_t rest = ms - days * 86'400'000;
    DateTime out;
    CivilFromDays(days, out.year, out.month, out.day);
    out.hour = int32_t(rest / 3'600'000);
    rest %= 3'600'000;
    out.minute = int32_t(rest / 60'000);
    rest %= 60'000;
    out.second = int32_t(rest / 1000);
    out.millisecond = int32_t(rest % 1000);
    return out;
}

int64_t MillisFromDateTime(const DateTime& v) {
    return v.DaysSinceEpoch() * 86'400'000 + int64_t(v.hour) * 3'600'000 + int64_t(v.minute) * 60'000 +
           int64_t(v.second) * 1000 + v.millisecond;
}

}  // namespace arpg::runtime
