#pragma once
// Number conversions with defined results: ties-to-even rounding, float-to-int
// casts that never hit undefined behaviour, and fixed-decimal formatting.

#include <cstdint>
#include <string>

namespace arpg::runtime {

// Truncates toward zero; NaN gives 0, values beyond the range clamp to its ends.
[[nodiscard]] int32_t ToInt32(double value);
[[nodiscard]] int64_t ToInt64(double value);
// Rounds half to even, then converts as ToInt32/ToInt64.
[[nodiscard]] int32_t RoundToInt(double value);
[[nodiscard]] int64_t RoundToInt64(double value);
// "1.50" for (1.5, 2): fixed decimals, ties-to-even as the C library prints them.
[[nodiscard]] std::string FormatFixed(double value, int decimals);

}  // namespace arpg::runtime
