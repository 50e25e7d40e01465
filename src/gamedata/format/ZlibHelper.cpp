#include "gamedata/format/ZlibHelper.h"

#include <zlib.h>

#include <fmt/format.h>

#include "platform/runtime/LoadError.h"

namespace arpg::format {

namespace {
constexpr std::size_t kChunk = 2000;
}

std::vector<uint8_t> ZlibHelper::DeCompressBytes(std::span<const uint8_t> compressed, std::size_t limit) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw runtime::LoadError("zlib: inflateInit failed");
    std::vector<uint8_t> out;
    uint8_t buf[kChunk * 8];
    std::size_t offset = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (zs.avail_in == 0 && offset < compressed.size()) {
            std::size_t n = std::min(kChunk, compressed.size() - offset);
            zs.next_in = const_cast<Bytef*>(compressed.data() + offset);
            zs.avail_in = static_cast<uInt>(n);
            offset += n;
        }
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            std::string msg = zs.msg ? zs.msg : (rc == Z_BUF_ERROR ? "truncated stream" : "corrupt stream");
            inflateEnd(&zs);
            throw runtime::LoadError(fmt::format("zlib: {}", msg));
        }
        std::size_t produced = sizeof buf - zs.avail_out;
        if (out.size() + produced > limit) {
            inflateEnd(&zs);
            throw runtime::LoadError(fmt::format("zlib: inflated data exceeds {} bytes", limit));
        }
        out.insert(out.end(), buf, buf + produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0 && offset >= compressed.size()) {
            inflateEnd(&zs);
            throw runtime::LoadError("zlib: truncated stream");
        }
    }
    inflateEnd(&zs);
    return out;
}

}  // namespace arpg::format
