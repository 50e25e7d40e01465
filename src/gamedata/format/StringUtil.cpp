#include "gamedata/format/StringUtil.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace arpg::format {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// A whole decimal number with an optional sign; anything else, or out of range, reads 0.
template <typename Int>
Int ParseWhole(const std::string* text) {
    if (!text) return 0;
    std::string_view s = Trim(*text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    Int value = 0;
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
    std::string cleaned;
    for (char c : Trim(*text)) {
        if (c != ',') cleaned += c;  // group separators are skipped
    }
    std::string_view s = cleaned;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Only digits, a point, signs and an exponent: "inf" and "nan" are not numbers here.
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' && c != 'e' &&
            c != 'E') {
            return 0.0f;
        }
    }
    float value = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return 0.0f;
    return value;
}

}  // namespace arpg::format
