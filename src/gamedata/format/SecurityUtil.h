#pragma once
// Unscrambling of the config-table grid (XOR with the repeating table key) and
// the Base64 helpers of the utility set.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::format {

class SecurityUtil {
public:
    // XORs byte i with key[i mod 22], in place; the same call scrambles and unscrambles.
    static std::span<uint8_t> Xor(std::span<uint8_t> buffer);

    // Base64 of the text's UTF-8 bytes.
    [[nodiscard]] static std::string EncodeBase64(std::string_view text);
    // Text of the decoded bytes; throws LoadError when the text is not Base64.
    [[nodiscard]] static std::string DecodeBase64(std::string_view text);
    [[nodiscard]] static std::string EncodeBase64Bytes(std::span<const uint8_t> bytes);
    [[nodiscard]] static std::vector<uint8_t> DecodeBase64Bytes(std::string_view text);
};

}  // namespace arpg::format
