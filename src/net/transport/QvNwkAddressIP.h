#pragma once
// An IPv4 address as four bytes, most significant first. Plain value; any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace arpg::transport {

class QvNwkAddressIP {
public:
    // 127.0.0.1.
    QvNwkAddressIP() = default;
    QvNwkAddressIP(uint8_t a, uint8_t b, uint8_t c, uint8_t d) : Sections{a, b, c, d} {}

    // A dotted text: split at "." and the first four parts taken as bytes, so
    // "1.2.3.4.5" gives 1.2.3.4. Null when there are fewer than four parts or
    // one of the first four is not a decimal number from 0 to 255.
    [[nodiscard]] static std::optional<QvNwkAddressIP> Parse(std::string_view text);
    // True only for exactly four such parts: the form a server address must have.
    [[nodiscard]] static bool IsNumericIPv4(std::string_view text);
    // False and `dest` untouched unless the text is exactly four numeric parts.
    static bool StrTo(std::string_view src, QvNwkAddressIP& dest);

    // The four bytes as decimal numbers joined by ".".
    [[nodiscard]] std::string GetIP() const;

    friend bool operator==(const QvNwkAddressIP&, const QvNwkAddressIP&) = default;

    std::array<uint8_t, 4> Sections{127, 0, 0, 1};
};

}  // namespace arpg::transport
