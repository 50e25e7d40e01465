#include "gamedata/CellParse.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace arpg::gamedata {

namespace {

// The white space of std::isspace in the "C" locale, which the program never changes.
constexpr bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

[[noreturn]] void NotANumber(std::string_view text, std::string_view cell, std::string_view kind) {
    throw CellError(cell, fmt::format("\"{0}\" is not {1}", text, kind));
}

// The trimmed text without its one optional "+"; "" when what follows is another sign,
// so that "+-5" and "++5" are rejected like any other malformed number.
std::string_view WithoutPlus(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.empty() || s.front() != '+') return s;
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return {};
    return s;
}

}  // namespace

CellError::CellError(std::string_view cell, const std::string& reason)
    : std::runtime_error(fmt::format("cell {0}: {1}", cell, reason)), cell_(cell) {}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int32_t StrictIntSlow(std::string_view text, std::string_view cell) {
    std::string_view s = WithoutPlus(text);
    if (s.empty()) NotANumber(text, cell, "a 32-bit integer");
    // Up to nine digits cannot overflow: add them up directly, the common case.
    std::string_view digits = s.front() == '-' ? s.substr(1) : s;
    if (!digits.empty() && digits.size() <= 9 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int32_t sum = 0;
        for (char c : digits)
            sum = sum * 10 + (c - '0');
        return s.front() == '-' ? -sum : sum;
    }
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) NotANumber(text, cell, "a 32-bit integer");
    return value;
}

float StrictFloat(std::string_view text, std::string_view cell) {
    std::string_view s = WithoutPlus(text);
    if (s.empty()) NotANumber(text, cell, "a number");
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        NotANumber(text, cell, "a number");
    }
    return value;
}

std::string RemoveAll(std::string_view text, char removed) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != removed) out.push_back(c);
    }
    return out;
}

}  // namespace arpg::gamedata
