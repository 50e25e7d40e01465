// Seconds since 1970 of a calendar date-time, taken without a zone.

#include <gtest/gtest.h>

#include "model/TimeHelper.h"

namespace arpg::model {
namespace {

// Milliseconds are the last field. Truncation matters only before 1970: half a second before the
// epoch is -0.5 and becomes 0, where rounding down would give -1.
TEST(TimeHelper, UnixTimeOfADateTimeTruncatesTowardZero) {
    struct Case {
        const char* name;
        runtime::DateTime when;
        int64_t seconds;
    };
    const Case cases[] = {
        {"the epoch", {1970, 1, 1, 0, 0, 0, 0}, 0},
        {"a second and most of the next", {1970, 1, 1, 0, 0, 1, 999}, 1},
        {"2026-01-01", {2026, 1, 1, 0, 0, 0, 999}, 1767225600},
        {"a leap day", {2024, 2, 29, 12, 0, 0, 0}, 1709208000},
        {"half a second before the epoch", {1969, 12, 31, 23, 59, 59, 500}, 0},
        {"two seconds before the epoch", {1969, 12, 31, 23, 59, 58, 0}, -2},
        {"the smallest date", {1, 1, 1, 0, 0, 0, 0}, -62135596800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimeHelper::ToUnixTime(c.when), c.seconds);
    }
}

}  // namespace
}  // namespace arpg::model
