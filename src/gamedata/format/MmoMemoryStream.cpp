/*
 * Converts fixed-width little-endian numbers, byte arrays and strings to and from raw bytes.
 * Numbers wider than one byte pass through ReadLittle or WriteLittle, so byte order is settled in
 * those two places and the signed and floating types only reinterpret the bits. Reading moves pos_
 * over the borrowed data_, while writing appends to out_ and touches neither, so written bytes
 * can't be read back through the same stream.
 */
#include "gamedata/format/MmoMemoryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/runtime/LoadError.h"
#include "platform/runtime/Text.h"

namespace arpg::format {

uint64_t MmoMemoryStream::ReadLittle(int width) {
    const auto w = static_cast<std::size_t>(width);
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // pos_ may already lie past the end, so it is compared first; otherwise the unsigned
        // subtraction would wrap to a huge count.
        if (pos_ <= data_.size() && data_.size() - pos_ >= w) {
            std::memcpy(&v, data_.data() + pos_, w);
            pos_ += w;
            return v;
        }
    }
    // Each missing byte counts as 0 but still moves pos_: a 4-byte read with only 0x34 0x12 left
    // gives 0x1234 and ends two past the data.
    for (std::size_t i = 0; i < w; ++i) {
        uint64_t b = pos_ < data_.size() ? data_[pos_] : 0;
        v |= b << (8 * i);
        ++pos_;
    }
    return v;
}

int16_t MmoMemoryStream::ReadShort() {
    return static_cast<int16_t>(ReadLittle(2));
}
uint16_t MmoMemoryStream::ReadUShort() {
    return static_cast<uint16_t>(ReadLittle(2));
}
int32_t MmoMemoryStream::ReadInt() {
    return static_cast<int32_t>(ReadLittle(4));
}
uint32_t MmoMemoryStream::ReadUInt() {
    return static_cast<uint32_t>(ReadLittle(4));
}
int64_t MmoMemoryStream::ReadLong() {
    return static_cast<int64_t>(ReadLittle(8));
}
uint64_t MmoMemoryStream::ReadULong() {
    return ReadLittle(8);
}
float MmoMemoryStream::ReadFloat() {
    return std::bit_cast<float>(ReadUInt());
}
double MmoMemoryStream::ReadDouble() {
    return std::bit_cast<double>(ReadULong());
}

// At the end this leaves pos_ where it is, unlike the number reads. A byte other than 1 reads as
// false.
bool MmoMemoryStream::ReadBool() {
    if (pos_ >= data_.size()) return false;
    return data_[pos_++] == 1;
}

std::vector<uint8_t> MmoMemoryStream::ReadBytes() {
    const int32_t n = ReadInt();
    if (n <= 0) return {};
    const std::size_t want = static_cast<std::size_t>(n);
    const std::size_t have = std::min(want, Remaining());
    // Missing bytes read as zeros, but a length field far beyond the data is not
    // allowed to make us allocate for it: past 64 KiB of padding only the bytes
    // that exist come back.
    constexpr std::size_t kMaxPadding = 65536;
    std::vector<uint8_t> out(want - have <= kMaxPadding ? want : have);
    if (have > 0) std::memcpy(out.data(), data_.data() + pos_, have);
    // Skips the declared length whatever came back: a length of 10 with 4 bytes left returns those
    // 4 and six zeros, and moves pos_ by 10.
    pos_ += want;
    return out;
}

std::string MmoMemoryStream::ReadUtf8String() {
    uint16_t n = ReadUShort();
    if (n == 0) return {};
    std::size_t have = Remaining();
    if (n <= have) {
        const std::string_view bytes(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return runtime::SanitizeUtf8(bytes);
    }
    // A 16-bit length limits the padding to 65,535 bytes, so the cap of ReadBytes isn't needed
    // here.
    std::string out(n, '\0');
    if (have > 0) std::memcpy(out.data(), data_.data() + pos_, have);
    pos_ += n;
    return runtime::SanitizeUtf8(out);
}

void MmoMemoryStream::WriteLittle(uint64_t v, int width) {
    for (int i = 0; i < width; ++i)
        out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void MmoMemoryStream::WriteShort(int16_t v) {
    WriteLittle(static_cast<uint16_t>(v), 2);
}
void MmoMemoryStream::WriteUShort(uint16_t v) {
    WriteLittle(v, 2);
}
void MmoMemoryStream::WriteInt(int32_t v) {
    WriteLittle(static_cast<uint32_t>(v), 4);
}
void MmoMemoryStream::WriteUInt(uint32_t v) {
    WriteLittle(v, 4);
}
void MmoMemoryStream::WriteLong(int64_t v) {
    WriteLittle(static_cast<uint64_t>(v), 8);
}
void MmoMemoryStream::WriteULong(uint64_t v) {
    WriteLittle(v, 8);
}
void MmoMemoryStream::WriteFloat(float v) {
    WriteLittle(std::bit_cast<uint32_t>(v), 4);
}
void MmoMemoryStream::WriteDouble(double v) {
    WriteLittle(std::bit_cast<uint64_t>(v), 8);
}
void MmoMemoryStream::WriteBool(bool v) {
    out_.push_back(v ? 1 : 0);
}

void MmoMemoryStream::WriteUtf8String(std::string_view text) {
    // The prefix holds 16 bits; without this test a size of 65,536 would be written as 0.
    if (text.size() >= 65536) throw runtime::LoadError("字符串超出范围");
    WriteUShort(static_cast<uint16_t>(text.size()));
    out_.insert(out_.end(), text.begin(), text.end());
}

}  // namespace arpg::format
