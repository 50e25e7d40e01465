/*
 * Splits table text into pieces and reads each as a number, refusing with a LoadError whatever is
 * not entirely one number. The parsers trim outer blanks first; `whole` serves only the error
 * message, to show where the bad part stood.
 */
#include "model/CellText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/runtime/LoadError.h"

namespace arpg::model {
namespace {

// A fixed set, independent of the locale and well defined for negative char values, unlike
// std::isspace.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

[[noreturn]] void ThrowBad(std::string_view part, std::string_view whole) {
    throw runtime::LoadError(fmt::format("bad number \"{}\" in \"{}\"", part, whole));
}

[[noreturn]] void ThrowRange(std::string_view part, std::string_view whole) {
    throw runtime::LoadError(fmt::format("number out of range \"{}\" in \"{}\"", part, whole));
}

// " +7 " gives 7, while "", "12x" and "1 2" throw. Dropping the plus from "+-5" would let it read
// as -5, hence the look at the second character.
template <typename T>
T ParseInteger(std::string_view part, std::string_view whole) {
    std::string_view digits = Trim(part);
    // from_chars takes "-" but not "+"; a lone sign or a sign before a sign stays an error.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-' && digits[1] != '+') {
        digits.remove_prefix(1);
    }
    if (digits.empty()) ThrowBad(part, whole);
    T value{};
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value, 10);
    // Tested before the general error to get its own message: 3000000000 is out of range for 32
    // bits but fits 64.
    if (ec == std::errc::result_out_of_range) ThrowRange(part, whole);
    if (ec != std::errc() || ptr != end) ThrowBad(part, whole);
    return value;
}

}  // namespace

// Empty pieces are kept, so n separators give n + 1 pieces: "a||b" split at '|' gives "a", "" and
// "b", and empty text gives one empty piece. The views point into the caller's text, which must
// outlive them.
std::vector<std::string_view> SplitAll(std::string_view text, char sep) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

int32_t ParseStrictInt32(std::string_view part, std::string_view whole) {
    return ParseInteger<int32_t>(part, whole);
}

int64_t ParseStrictInt64(std::string_view part, std::string_view whole) {
    return ParseInteger<int64_t>(part, whole);
}

float ParseStrictFloat(std::string_view part, std::string_view whole) {
    std::string_view digits = Trim(part);
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-' && digits[1] != '+') {
        digits.remove_prefix(1);
    }
    if (digits.empty()) ThrowBad(part, whole);
    float value = 0.0f;
    const char* end = digits.data() + digits.size();
    // The general format takes "1.5" and "1.5e3" but not hexadecimal; it also accepts "inf" and
    // "nan", so the finite check below is needed.
    auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) ThrowRange(part, whole);
    if (ec != std::errc() || ptr != end) ThrowBad(part, whole);
    // A scale factor of NaN or infinity would poison every rate it touches.
    if (!std::isfinite(value)) ThrowBad(part, whole);
    return value;
}

}  // namespace arpg::model
