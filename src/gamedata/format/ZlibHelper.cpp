#include "gamedata/format/ZlibHelper.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "gamedata/format/SecurityUtil.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Text.h"

namespace arpg::format {

namespace {
constexpr std::size_t kChunk = 2000;
}

namespace {

// Inflates all of `compressed` through `buffer`, which offers Data(), Capacity() and
// Grow(atLeast) (keeping what is written); returns the inflated size. The output grows by
// doubling and never beyond one byte past the limit, which detects an excess.
template <typename Buffer>
std::size_t Inflate(std::span<const uint8_t> compressed, std::size_t limit, Buffer& buffer) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw runtime::LoadError("zlib: inflateInit failed");
    // Ends the inflater on every way out, a failed allocation included.
    struct InflateEnd {
        z_stream* zs;
        ~InflateEnd() { inflateEnd(zs); }
    } end{&zs};
    const std::size_t cap = limit == SIZE_MAX ? limit : limit + 1;
    // The scrambled table grids inflate to about twice their packed size; room for four
    // times makes the first block nearly always the only one, and pages never written
    // cost nothing.
    buffer.Grow(std::min(cap, std::max<std::size_t>(compressed.size() * 4 + kChunk, kChunk * 8)));
    std::size_t size = 0;
    std::size_t offset = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // The whole input at once: the stream inflates to the same bytes however it is
        // fed, and small feeds cost a sixth of the time on table-sized files.
        if (zs.avail_in == 0 && offset < compressed.size()) {
            std::size_t n = std::min<std::size_t>(UINT32_MAX, compressed.size() - offset);
            zs.next_in = const_cast<Bytef*>(compressed.data() + offset);
            zs.avail_in = static_cast<uInt>(n);
            offset += n;
        }
        if (size == buffer.Capacity()) {
            if (buffer.Capacity() >= cap) break;  // over the limit, reported below
            buffer.Grow(std::min(cap, buffer.Capacity() * 2));
        }
        const std::size_t room = std::min<std::size_t>(buffer.Capacity() - size, UINT32_MAX);
        zs.next_out = buffer.Data() + size;
        zs.avail_out = static_cast<uInt>(room);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            std::string msg = zs.msg ? zs.msg : (rc == Z_BUF_ERROR ? "truncated stream" : "corrupt stream");
            throw runtime::LoadError(fmt::format("zlib: {}", msg));
        }
        const std::size_t produced = room - zs.avail_out;
        size += produced;
        if (size > limit) break;
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0 && offset >= compressed.size()) {
            throw runtime::LoadError("zlib: truncated stream");
        }
    }
    if (size > limit) throw runtime::LoadError(fmt::format("zlib: inflated data exceeds {} bytes", limit));
    return size;
}

struct VectorBuffer {
    std::vector<uint8_t>& out;
    uint8_t* Data() { return out.data(); }
    [[nodiscard]] std::size_t Capacity() const { return out.size(); }
    void Grow(std::size_t atLeast) { out.resize(atLeast); }
};

struct BlockBuffer {
    InflatedBytes& block;
    std::size_t capacity = 0;
    uint8_t* Data() { return block.data.get(); }
    [[nodiscard]] std::size_t Capacity() const { return capacity; }
    void Grow(std::size_t atLeast) {
        std::unique_ptr<uint8_t[]> bigger(new uint8_t[atLeast]);  // uninitialised on purpose
        if (capacity > 0) std::memcpy(bigger.get(), block.data.get(), capacity);
        block.data = std::move(bigger);
        capacity = atLeast;
    }
};

}  // namespace

std::vector<uint8_t> ZlibHelper::DeCompressBytes(std::span<const uint8_t> compressed, std::size_t limit) {
    std::vector<uint8_t> out;
    VectorBuffer buffer{out};
    out.resize(Inflate(compressed, limit, buffer));
    return out;
}

InflatedBytes ZlibHelper::DeCompressBlock(std::span<const uint8_t> compressed, std::size_t limit) {
    InflatedBytes block;
    BlockBuffer buffer{block};
    block.size = Inflate(compressed, limit, buffer);
    return block;
}

}  // namespace arpg::format

namespace arpg::format {

std::vector<uint8_t> ZlibHelper::CompressBytes(std::span<const uint8_t> bytes, int level) {
    z_stream zs{};
    if (deflateInit(&zs, level) != Z_OK) throw runtime::LoadError(fmt::format("zlib: bad level {}", level));
    struct DeflateEnd {
        z_stream* zs;
        ~DeflateEnd() { deflateEnd(zs); }
    } end{&zs};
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
        if (rc == Z_STREAM_ERROR) throw runtime::LoadError("zlib: deflate failed");
        out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
    }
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
