#pragma once
// Calendar date and time of day without a time zone, and its conversion to and
// from milliseconds since 1970. Pure values; any thread.

#include <cstdint>
#include <string>

namespace arpg::runtime {

struct DateTime {
    int32_t year = 1970;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;

    // 0 = Sunday .. 6 = Saturday.
    [[nodiscard]] int32_t DayOfWeek() const;
    // Days since 1970-01-01 of the date part (negative before it).
    [[nodiscard]] int64_t DaysSinceEpoch() const;
    // "2026-12-31 23:59:59".
    [[nodiscard]] std::string ToText() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Milliseconds since 1970-01-01 00:00:00 read as a calendar value (no zone applied).
[[nodiscard]] DateTime DateTimeFromMillis(int64_t millisSince1970);
[[nodiscard]] int64_t MillisFromDateTime(const DateTime& value);

}  // namespace arpg::runtime
