#include "gamedata/format/StringUtil.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace arpg::format {

namespace {

// The white space of std::isspace in the "C" locale, which the program never changes.
constexpr bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Most plain cells are short runs of digits: add them up directly when the count of
// digits cannot overflow `Int` (9 for 32 bits, 18 for 64), else leave it to from_chars.
template <typename Int>
bool ParseShortDigits(std::string_view s, Int& value) {
    constexpr std::size_t kSafeDigits = sizeof(Int) == 4 ? 9 : 18;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    if (s.empty() || s.size() > kSafeDigits) return false;
    int64_t sum = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        sum = sum * 10 + (c - '0');
    }
    value = static_cast<Int>(negative ? -sum : sum);
    return true;
}

// Drops one leading '+'. Afterwards a second sign is no number: "+-5" must not read as -5
// once the '+' is gone, since the parsers below accept a leading '-'.
bool DropPlus(std::string_view& s) {
    if (s.empty() || s.front() != '+') return true;
    s.remove_prefix(1);
    return s.empty() || (s.front() != '+' && s.front() != '-');
}

// A whole decimal number with one optional sign; anything else, or out of range, reads 0.
template <typename Int>
Int ParseWhole(const std::string* text) {
    if (!text) return 0;
    std::string_view s = Trim(*text);
    if (!DropPlus(s)) return 0;
    Int value = 0;
    if (ParseShortDigits(s, value)) return value;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return 0;
    return value;
}

}  // namespace

int32_t StringUtil::ToInt(const std::string* text) {
    return ParseWhole<int32_t>(text);
}
int64_t StringUtil::ToLong(const std::string* text) {
    return ParseWhole<int64_t>(text);
}

float StringUtil::ToFloat(const std::string* text) {
    if (!text) return 0.0f;
    std::string_view s = Trim(*text);
    std::string cleaned;
    if (s.find(',') != std::string_view::npos) {
        for (char c : s) {
            if (c != ',') cleaned += c;  // group separators are skipped
        }
        s = cleaned;
    }
    if (!DropPlus(s)) return 0.0f;
    // Only digits, a point, signs and an exponent: "inf" and "nan" are not numbers here.
    for (char c : s) {
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return 0.0f;
    }
    float value = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return 0.0f;
    return value;
}

}  // namespace arpg::format
