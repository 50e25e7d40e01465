#include "gamedata/format/ByteHelper.h"

#include <fmt/format.h>

#include "platform/runtime/LoadError.h"
#include "platform/runtime/Text.h"

namespace arpg::format {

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
    if (offset >= bytes.size()) return {};
    return ToHex(bytes.subspan(offset, std::min(count, bytes.size() - offset)));
}

std::string ByteHelper::Utf8ToStr(std::span<const uint8_t> bytes) {
    return runtime::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string StringHelper::HexToBytes(const std::string& hex) {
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
        out.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
    }
    return out;
}

}  // namespace arpg::format
