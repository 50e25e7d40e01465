/*
 * Turns bytes into hexadecimal, decimal or UTF-8 text, and text or hexadecimal digits back into
 * bytes. The overloads that take a range first narrow it with one shared helper and then hand the
 * view to the whole-span version, so a range outside the data shortens the result instead of
 * failing. Bad input is met in two other ways: an unsupported number format gives nullopt, while
 * bad hexadecimal text throws LoadError. No state is kept between calls.
 */
#include "gamedata/format/ByteHelper.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/runtime/LoadError.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace arpg::format {

namespace {

// The bytes of [offset, offset + count) that exist.
std::span<const uint8_t> Cut(std::span<const uint8_t> bytes, std::size_t offset, std::size_t count) {
    // Must come before the subtraction below, which would wrap round for an offset past the end.
    // Comparing count with what remains also avoids overflow in offset + count: 5 bytes with
    // offset 3 and count 10 give the last 2.
    if (offset >= bytes.size()) return {};
    return bytes.subspan(offset, std::min(count, bytes.size() - offset));
}

// A count of digits or decimals after the format letter: absent gives `absent`, anything but
// one or two digits gives nullopt.
std::optional<int> FormatCount(std::string_view digits, int absent) {
    if (digits.empty()) return absent;
    // Two digits keep n at 99 or less, so the sum below cannot overflow.
    if (digits.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string ByteHelper::ToHex(uint8_t b) {
    return fmt::format("{:02X}", b);
}

std::string ByteHelper::ToHex(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes)
        out += ToHex(b);
    return out;
}

std::string ByteHelper::ToHex(std::span<const uint8_t> bytes, std::size_t offset, std::size_t count) {
    return ToHex(Cut(bytes, offset, count));
}

std::optional<std::string> ByteHelper::ToHex(std::span<const uint8_t> bytes, std::string_view format) {
    const char letter = format.empty() ? 'G' : format.front();
    const std::string_view rest = format.empty() ? format : format.substr(1);
    std::string out;
    switch (letter) {
        case 'X':
        case 'x':
        case 'D':
        case 'd': {
            const auto width = FormatCount(rest, 0);
            // The width is a minimum and nothing separates the bytes: 7 and 200 give "07200" with
            // "D2" but "7200" with "D".
            if (!width) return std::nullopt;
            const bool hex = letter == 'X' || letter == 'x';
            for (uint8_t b : bytes) {
                if (letter == 'X')
                    out += fmt::format("{:0{}X}", b, *width);
                else if (hex)
                    out += fmt::format("{:0{}x}", b, *width);
                else
                    out += fmt::format("{:0{}d}", b, *width);
            }
            return out;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            // No byte reaches 1000, so the group separators of "N" never show.
            const auto decimals = FormatCount(rest, 2);
            if (!decimals) return std::nullopt;
            for (uint8_t b : bytes)
                out += runtime::FormatFixed(b, *decimals);
            return out;
        }
        case 'G':
        case 'g':
            // The general format takes no count here, so "G2" is refused.
            if (!rest.empty()) return std::nullopt;
            for (uint8_t b : bytes)
                out += fmt::format("{}", b);
            return out;
        default:
            return std::nullopt;
    }
}

std::string ByteHelper::Utf8ToStr(std::span<const uint8_t> bytes) {
    return runtime::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string ByteHelper::Utf8ToStr(std::span<const uint8_t> bytes, std::size_t index, std::size_t count) {
    return Utf8ToStr(Cut(bytes, index, count));
}

std::vector<uint8_t> StringHelper::ToBytes(std::string_view text) {
    // Each U+FFFD takes three bytes, so the result can be longer than the input.
    const std::string clean = runtime::SanitizeUtf8(text);
    return {clean.begin(), clean.end()};
}

std::string StringHelper::HexToBytes(const std::string& hex) {
    // An even length guarantees that hex[i + 1] in the loop is a real character of the text.
    if (hex.size() % 2 != 0) {
        throw runtime::LoadError(fmt::format("The binary key cannot have an odd number of digits: {0}", hex));
    }
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw runtime::LoadError(fmt::format("not a hexadecimal digit in: {0}", hex));
    };
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // Each digit is at most 15, so a pair fits one byte: "fF" gives 15 * 16 + 15 = 255. The
        // pair "00" adds a zero byte, so callers must go by the string's size, not by a
        // terminator.
        out.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
    }
    return out;
}

}  // namespace arpg::format
