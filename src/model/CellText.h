#pragma once
// Strict readers for the numbers inside structured config cells and reply texts ("30000_5001_10,…").
// Unlike plain number columns, a bad part here is a load failure: it throws runtime::LoadError naming
// the part and the whole text, and the table code adds the table, row and cell.

#include <cstdint>
#include <string_view>
#include <vector>

namespace arpg::model {

// Splits at every `sep`; empty pieces are kept ("a,,b," gives "a", "", "b", "").
[[nodiscard]] std::vector<std::string_view> SplitAll(std::string_view text, char sep);

// A decimal integer with optional sign and surrounding white space, within the type's range.
// `whole` is the text the part came from, for the message.
[[nodiscard]] int32_t ParseStrictInt32(std::string_view part, std::string_view whole);
[[nodiscard]] int64_t ParseStrictInt64(std::string_view part, std::string_view whole);
// A finite decimal number such as 0.5 or 1e-3, optional sign and surrounding white space.
[[nodiscard]] float ParseStrictFloat(std::string_view part, std::string_view whole);

}  // namespace arpg::model
