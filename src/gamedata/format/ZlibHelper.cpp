#include "gamedata/format/ZlibHelper.h"

#include <zlib.h>

#include <fmt/format.h>

#include "gamedata/format/SecurityUtil.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Text.h"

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

namespace arpg::format {

std::vector<uint8_t> ZlibHelper::CompressBytes(std::span<const uint8_t> bytes, int level) {
    z_stream zs{};
    if (deflateInit(&zs, level) != Z_OK) throw runtime::LoadError(fmt::format("zlib: bad level {}", level));
    std::vector<uint8_t> out;
    uint8_t buf[kChunk * 8];
    std::size_t offset = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (zs.avail_in == 0 && offset < bytes.size()) {
            std::size_t n = std::min(kChunk, bytes.size() - offset);
            zs.next_in = const_cast<Bytef*>(bytes.data() + offset);
            zs.avail_in = static_cast<uInt>(n);
            offset += n;
        }
        const int flush = offset >= bytes.size() && zs.avail_in == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = deflate(&zs, flush);
        if (rc == Z_STREAM_ERROR) {
            deflateEnd(&zs);
            throw runtime::LoadError("zlib: deflate failed");
        }
        out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
    }
    deflateEnd(&zs);
    return out;
}

std::string ZlibHelper::CompressString(std::string_view text, int level) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    return SecurityUtil::EncodeBase64Bytes(CompressBytes({data, text.size()}, level));
}

std::string ZlibHelper::DecompressString(std::string_view base64) {
    const auto bytes = DeCompressBytes(SecurityUtil::DecodeBase64Bytes(base64));
    return runtime::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string ZlibHelper::GetStringByGZIPData(std::span<const uint8_t> bytes) {
    return runtime::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace arpg::format
