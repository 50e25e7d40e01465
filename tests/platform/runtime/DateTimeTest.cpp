/*
 * Converts a table of moments between milliseconds since 1970 and calendar fields in both
 * directions, and checks weekday and text form.
 */
#include <gtest/gtest.h>

#include "platform/runtime/DateTime.h"

namespace arpg::runtime {
namespace {

// Expected values worked out by hand from the calendar (and 1970-01-01 a Thursday).
struct DateCase {
    const char* name;
    int64_t millis;
    DateTime value;
    int32_t dayOfWeek;
};

TEST(DateTime, MillisAndCalendarValuesConvertBothWays) {
    // Weekdays count from Sunday as 0: 951782400000 ms is 11016 days, and (4 + 11016) % 7 = 2, a
    // Tuesday. The -1 case needs rounding down, since truncating towards zero would land on
    // 1970-01-01.
    const DateCase cases[] = {
        {"epoch", 0, {1970, 1, 1, 0, 0, 0, 0}, 4},
        {"before epoch", -1, {1969, 12, 31, 23, 59, 59, 999}, 3},
        {"leap day", 951782400000, {2000, 2, 29, 0, 0, 0, 0}, 2},
        {"release day noon", 1798718400000, {2026, 12, 31, 12, 0, 0, 0}, 4},
        {"year 2100 not leap", 4107542400000, {2100, 3, 1, 0, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateTimeFromMillis(c.millis), c.value);
        EXPECT_EQ(MillisFromDateTime(c.value), c.millis);
        EXPECT_EQ(c.value.DayOfWeek(), c.dayOfWeek);
    }
    EXPECT_EQ((DateTime{2026, 12, 31, 9, 5, 7, 0}).ToText(), "2026-12-31 09:05:07");
}

}  // namespace
}  // namespace arpg::runtime
