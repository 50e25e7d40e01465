#include "platform/runtime/Numbers.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace arpg::runtime {

namespace {

template <typename Int>
Int Truncate(double value) {
    if (std::isnan(value)) return 0;
    // The bounds are compared as doubles that the integer range certainly holds.
    constexpr double kMax = static_cast<double>(std::numeric_limits<Int>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<Int>::min());
    if (value >= kMax) return std::numeric_limits<Int>::max();
    if (value <= kMin) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

}  // namespace

int32_t ToInt32(double value) { return Truncate<int32_t>(value); }
int64_t ToInt64(double value) { return Truncate<int64_t>(value); }
int32_t RoundToInt(double value) { return Truncate<int32_t>(std::nearbyint(value)); }
int64_t RoundToInt64(double value) { return Truncate<int64_t>(std::nearbyint(value)); }

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    return fmt::format("{:.{}f}", value, decimals);
}

}  // namespace arpg::runtime
