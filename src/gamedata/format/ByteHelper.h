#pragma once
// Byte and hexadecimal helpers of the utility set (the client itself uses none).

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::format {

class ByteHelper {
public:
    [[nodiscard]] static std::string ToHex(uint8_t b);
    [[nodiscard]] static std::string ToHex(std::span<const uint8_t> bytes);
    // Bytes [offset, offset + count); a range outside the bytes is cut to what exists.
    [[nodiscard]] static std::string ToHex(std::span<const uint8_t> bytes, std::size_t offset,
                                           std::size_t count);
    // Every byte in the number format `format`, joined. The formats a byte can take:
    // "X"/"x" hexadecimal (upper/lower case) and "D"/"d" decimal, each with an optional
    // minimum count of digits ("X2" gives "0A"); "F"/"N" with an optional count of
    // decimals (2 when absent); "G" or "" plain decimal. Any other format: nullopt.
    [[nodiscard]] static std::optional<std::string> ToHex(std::span<const uint8_t> bytes,
                                                          std::string_view format);
    // Text of the bytes as UTF-8 (malformed sequences become U+FFFD). The default
    // encoding of this platform is UTF-8, so ToStr and Utf8ToStr agree.
    [[nodiscard]] static std::string Utf8ToStr(std::span<const uint8_t> bytes);
    // The same of bytes [index, index + count); a range outside the bytes is cut to what exists.
    [[nodiscard]] static std::string Utf8ToStr(std::span<const uint8_t> bytes, std::size_t index,
                                               std::size_t count);
    [[nodiscard]] static std::string ToStr(std::span<const uint8_t> bytes) { return Utf8ToStr(bytes); }
    [[nodiscard]] static std::string ToStr(std::span<const uint8_t> bytes, std::size_t index,
                                           std::size_t count) {
        return Utf8ToStr(bytes, index, count);
    }
    // Stores the value's little-endian bytes at offset; false (nothing written) when they do not fit.
    template <typename Int>
    static bool WriteTo(std::span<uint8_t> bytes, std::size_t offset, Int value) {
        if (offset > bytes.size() || bytes.size() - offset < sizeof(Int)) return false;
        auto v = static_cast<std::make_unsigned_t<Int>>(value);
        for (std::size_t i = 0; i < sizeof(Int); ++i)
            bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
        return true;
    }
};

class MathHelper {
public:
    template <typename T>
    [[nodiscard]] static constexpr T Clamp(T val, T min, T max) {
        if (val < min) return min;
        if (max < val) return max;
        return val;
    }
};

class StringHelper {
public:
    [[nodiscard]] static std::string ToUtf8(const std::string& text) { return text; }
    // The text's bytes in the default encoding, UTF-8; malformed sequences become U+FFFD.
    [[nodiscard]] static std::vector<uint8_t> ToBytes(std::string_view text);
    [[nodiscard]] static std::vector<uint8_t> ToByteArray(std::string_view text) { return ToBytes(text); }
    // The text formatted with the arguments, "{0}" naming the first. A pattern that does not
    // parse, or names an argument that is not there, gives nullopt.
    template <typename... Args>
    [[nodiscard]] static std::optional<std::string> Fmt(std::string_view text, const Args&... args) {
        try {
            return fmt::vformat(text, fmt::make_format_args(args...));
        } catch (const fmt::format_error&) {
            return std::nullopt;
        }
    }
    // One byte per two hexadecimal digits; an odd count or a non-digit throws LoadError.
    [[nodiscard]] static std::string HexToBytes(const std::string& hex);
};

// The logging front of the rule library: it writes nothing, by design.
class LogHelper {
public:
    static void Log(const std::string&) {}
    static void LogError(const std::string&) {}
    static void LogError(const std::exception&) {}
};

}  // namespace arpg::format
