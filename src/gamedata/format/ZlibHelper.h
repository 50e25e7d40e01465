#pragma once
// zlib streams (RFC 1950) for the config-table files, fed in 2000-byte chunks.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::format {

// Inflated bytes in one block that was never zero-filled: the inflater writes every byte
// before anyone reads it, and tables keep the block while their rows are read.
struct InflatedBytes {
    std::unique_ptr<uint8_t[]> data;
    std::size_t size = 0;
    [[nodiscard]] std::span<uint8_t> Bytes() { return {data.get(), size}; }
};

class ZlibHelper {
public:
    // As DeCompressBytes, into a block of its own.
    [[nodiscard]] static InflatedBytes DeCompressBlock(std::span<const uint8_t> compressed,
                                                       std::size_t limit = kDefaultLimit);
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
