/*
 * Turns dotted text into a four-byte address and back. The parsers share one path: the text is cut
 * at its dots, then the first four parts are checked and converted one by one, and the first bad
 * part ends the parse with null. Parse lets extra parts pass unread, while IsNumericIPv4 and StrTo
 * insist on exactly four.
 */
#include "net/transport/QvNwkAddressIP.h"

#include <vector>

#include <fmt/format.h>

namespace arpg::transport {

namespace {

std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // An empty part is kept, so "1.2.3." gives four parts with an empty last one, which
        // ParseSection then refuses; empty text gives one empty part.
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Decimal digits only (no sign, no blanks), at most three of them, 0..255.
std::optional<uint8_t> ParseSection(std::string_view part) {
    // The length limit also keeps `value` at 999 or less, so the sum below cannot overflow.
    // Leading zeros count as digits: "007" gives 7, "0007" is refused.
    if (part.empty() || part.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 255) return std::nullopt;
    return static_cast<uint8_t>(value);
}

std::optional<QvNwkAddressIP> FromParts(const std::vector<std::string_view>& parts) {
    if (parts.size() < 4) return std::nullopt;
    QvNwkAddressIP ip;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto section = ParseSection(parts[i]);
        if (!section) return std::nullopt;
        ip.Sections[i] = *section;
    }
    return ip;
}

}  // namespace

std::optional<QvNwkAddressIP> QvNwkAddressIP::Parse(std::string_view text) {
    return FromParts(SplitDots(text));
}

bool QvNwkAddressIP::IsNumericIPv4(std::string_view text) {
    const auto parts = SplitDots(text);
    return parts.size() == 4 && FromParts(parts).has_value();
}

bool QvNwkAddressIP::StrTo(std::string_view src, QvNwkAddressIP& dest) {
    const auto parts = SplitDots(src);
    if (parts.size() != 4) return false;
    const auto ip = FromParts(parts);
    if (!ip) return false;
    dest = *ip;
    return true;
}

std::string QvNwkAddressIP::GetIP() const {
    return fmt::format("{}.{}.{}.{}", Sections[0], Sections[1], Sections[2], Sections[3]);
}

}  // namespace arpg::transport
