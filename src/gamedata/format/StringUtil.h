#pragma once
// Lenient cell parsers for plain number columns: absent or unparsable text reads
// as 0, so a plain cell never fails a load. A number takes at most one leading sign
// ("+-5" reads 0). "." is always the decimal point.

#include <cstdint>
#include <string>

namespace arpg::format {

class StringUtil {
public:
    [[nodiscard]] static int32_t ToInt(const std::string* text);
    [[nodiscard]] static int64_t ToLong(const std::string* text);
    [[nodiscard]] static float ToFloat(const std::string* text);
};

}  // namespace arpg::format
