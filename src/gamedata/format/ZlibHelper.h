#pragma once
// zlib streams (RFC 1950) for the config-table files, fed in 2000-byte chunks.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::format {

class ZlibHelper {
public:
    // The fully inflated bytes; throws LoadError on a corrupt or truncated stream.
    // `limit` bounds the output so a hostile stream cannot exhaust memory.
    [[nodiscard]] static std::vector<uint8_t> DeCompressBytes(std::span<const uint8_t> compressed,
                                                              std::size_t limit = kDefaultLimit);
    [[nodiscard]] static std::vector<uint8_t> CompressBytes(std::span<const uint8_t> bytes, int level);
    // Base64 of the compressed UTF-8 bytes, and back.
    [[nodiscard]] static std::string CompressString(std::string_view text, int level);
    [[nodiscard]] static std::string DecompressString(std::string_view base64);
    // The bytes decoded as UTF-8 as they are, without inflating.
    [[nodiscard]] static std::string GetStringByGZIPData(std::span<const uint8_t> bytes);

    static constexpr std::size_t kDefaultLimit = std::size_t(256) << 20;  // 256 MiB
};

}  // namespace arpg::format
