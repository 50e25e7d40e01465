#pragma once
// OLE automation dates, the protocol's date form: days since 1899-12-30 as a
// double, the fraction being the time of day (for dates before 1899-12-30 the
// fraction still counts forward from midnight). Pure functions; any thread.

#include <optional>

#include "platform/runtime/DateTime.h"

namespace arpg::runtime {

// The representable range is 0100-01-01 to 9999-12-31 (exclusive bounds below).
inline constexpr double kOleDateMin = -657435.0;
inline constexpr double kOleDateMax = 2958466.0;

// Null for NaN and for values outside the range.
[[nodiscard]] std::optional<DateTime> DateTimeFromOle(double oleDate);
// 0001-01-01, the "no date" value, gives its time of day alone (0 at midnight).
[[nodiscard]] double OleFromDateTime(const DateTime& value);

}  // namespace arpg::runtime
