#include "platform/runtime/Numbers.h"

#include <fmt/format.h>
#include <cmath>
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

// True when the exact binary value lies halfway between two numbers of `decimals` decimals.
// A finite value is n / 2^k with n odd and k >= 0, whose decimal expansion has exactly k
// fractional digits, the last a 5: a tie at d decimals is k = d + 1. Scaling by a power of
// two is exact, so this reads k off without rounding. 1.125 is a tie at 2; 1.005 is none (it
// is stored as 1.00499999999999989...).
bool IsDecimalTie(double value, int decimals) {
    // No double has more than 1074 fractional binary digits.
    if (!std::isfinite(value) || decimals >= 1074) return false;
    const double below = std::ldexp(value, decimals);
    const double at = std::ldexp(value, decimals + 1);
    return below != std::trunc(below) && at == std::trunc(at);
}

}  // namespace

int32_t ToInt32(double value) {
    return Truncate<int32_t>(value);
}
int64_t ToInt64(double value) {
    return Truncate<int64_t>(value);
}
int32_t RoundToInt(double value) {
    return Truncate<int32_t>(std::nearbyint(value));
}
int64_t RoundToInt64(double value) {
    return Truncate<int64_t>(std::nearbyint(value));
}

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    // fmt rounds the exact value correctly, a tie to even. The text format rounds a tie away
    // from zero: moving the tie one step outwards makes fmt round it that way, and the step
    // is far too small to change any other digit.
    if (IsDecimalTie(value, decimals))
        value = std::nextafter(value, std::copysign(std::numeric_limits<double>::infinity(), value));
    return fmt::format("{:.{}f}", value, decimals);
}

}  // namespace arpg::runtime
