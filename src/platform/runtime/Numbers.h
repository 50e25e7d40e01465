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
// "1.50" for (1.5, 2): the number with a fixed count of decimals, the one helper for such
// text. Unlike RoundToInt it rounds a tie away from zero: a tie of the exact stored value,
// so 1.125 gives "1.13" but 1.005, stored just below, gives "1.00".
[[nodiscard]] std::string FormatFixed(double value, int decimals);

}  // namespace arpg::runtime
