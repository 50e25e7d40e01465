/*
 * XORs buffers with the repeating table key and converts between bytes and Base64. Xor handles
 * whole blocks by 64-bit words and the rest by bytes, with the same result as a plain byte loop.
 * The text versions of the Base64 calls wrap the byte versions, and decoding adds a UTF-8 check.
 */
#include "gamedata/format/SecurityUtil.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "gamedata/format/TableKey.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Text.h"

namespace arpg::format {

namespace {

// The key repeated to a multiple of 8 bytes (22 × 32 = 704), so each block of the buffer
// XORs with one straight run of it, a 64-bit word at a time.
constexpr std::size_t kKeyRepeats = 32;
// Must stay a multiple of both the key length and 8: the first lets each block start again at key
// byte 0, the second lets the word loop end exactly at the block's edge.
constexpr std::size_t kBlock = kTableKey.size() * kKeyRepeats;

constexpr std::array<uint8_t, kBlock> RepeatedKey() {
    std::array<uint8_t, kBlock> out{};
    for (std::size_t i = 0; i < kBlock; ++i)
        out[i] = kTableKey[i % kTableKey.size()];
    return out;
}
constexpr std::array<uint8_t, kBlock> kRepeatedKey = RepeatedKey();

}  // namespace

std::span<uint8_t> SecurityUtil::Xor(std::span<uint8_t> buffer) {
    uint8_t* p = buffer.data();
    std::size_t left = buffer.size();
    while (left >= kBlock) {
        for (std::size_t i = 0; i < kBlock; i += 8) {
            uint64_t word;
            uint64_t key;
            // Copying through memcpy allows a buffer of any alignment. Both words load in the same
            // byte order, so the result doesn't depend on the host's.
            std::memcpy(&word, p + i, 8);
            std::memcpy(&key, kRepeatedKey.data() + i, 8);
            word ^= key;
            std::memcpy(p + i, &word, 8);
        }
        p += kBlock;
        left -= kBlock;
    }
    // Fewer than kBlock bytes remain, starting at key byte 0. In a 1000-byte buffer this covers
    // the last 296.
    for (std::size_t i = 0; i < left; ++i)
        p[i] ^= kRepeatedKey[i];
    return buffer;
}

}  // namespace arpg::format

namespace arpg::format {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string SecurityUtil::EncodeBase64Bytes(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits from the top, and missing ones stay 0. The single byte 0x4D
        // gives sextets 19 and 16, then two pads: "TQ==".
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> SecurityUtil::DecodeBase64Bytes(std::string_view text) {
    if (text.size() % 4 != 0) throw runtime::LoadError("not Base64: length is not a multiple of 4");
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int s[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + std::size_t(k)];
            // '=' counts only as the third or fourth character of the last group. Once one is
            // seen, anything but another '=' throws, so "TQ=A" is refused.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                s[k] = 0;
                ++pad;
            } else if (pad > 0 || (s[k] = Sextet(c)) < 0) {
                throw runtime::LoadError("not Base64: unexpected character");
            }
        }
        uint32_t v = uint32_t(s[0]) << 18 | uint32_t(s[1]) << 12 | uint32_t(s[2]) << 6 | uint32_t(s[3]);
        // Each pad drops one output byte: "TQ==" rebuilds 0x4D0000 and yields just 0x4D.
        out.push_back(uint8_t(v >> 16));
        if (pad < 2) out.push_back(uint8_t(v >> 8));
        if (pad < 1) out.push_back(uint8_t(v));
    }
    return out;
}

std::string SecurityUtil::EncodeBase64(std::string_view text) {
    return EncodeBase64Bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Malformed Base64 still throws from DecodeBase64Bytes; only the UTF-8 check falls back to
// returning the input.
std::string SecurityUtil::DecodeBase64(std::string_view text) {
    const auto bytes = DecodeBase64Bytes(text);
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Bytes that are not UTF-8 leave the text as it was.
    if (runtime::SanitizeUtf8(raw) != raw) return std::string(text);
    return std::string(raw);
}

}  // namespace arpg::format
