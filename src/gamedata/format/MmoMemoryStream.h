#pragma once
// A little-endian memory stream over bytes: the reads of the table loader (bytes
// missing at the end read as 0) and their exact write counterparts.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::format {

class MmoMemoryStream {
public:
    MmoMemoryStream() = default;  // empty, growing, for writing
    explicit MmoMemoryStream(std::span<const uint8_t> data) : data_(data) {}

    [[nodiscard]] int16_t ReadShort();
    [[nodiscard]] uint16_t ReadUShort();
    [[nodiscard]] int32_t ReadInt();
    [[nodiscard]] uint32_t ReadUInt();
    [[nodiscard]] int64_t ReadLong();
    [[nodiscard]] uint64_t ReadULong();
    [[nodiscard]] float ReadFloat();
    [[nodiscard]] double ReadDouble();
    [[nodiscard]] bool ReadBool();
    [[nodiscard]] std::vector<uint8_t> ReadBytes();
    // A uint16 byte length, then that many UTF-8 bytes (missing ones read as 0); malformed
    // sequences become U+FFFD.
    [[nodiscard]] std::string ReadUtf8String();

    void WriteShort(int16_t v);
    void WriteUShort(uint16_t v);
    void WriteInt(int32_t v);
    void WriteUInt(uint32_t v);
    void WriteLong(int64_t v);
    void WriteULong(uint64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBool(bool v);
    // Throws LoadError("字符串超出范围") for 65,536 bytes or more, appending nothing.
    void WriteUtf8String(std::string_view text);

    [[nodiscard]] std::size_t Position() const { return pos_; }
    [[nodiscard]] std::size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    [[nodiscard]] const std::vector<uint8_t>& Written() const { return out_; }

private:
    uint64_t ReadLittle(int width);
    void WriteLittle(uint64_t v, int width);

    std::span<const uint8_t> data_;
    std::size_t pos_ = 0;
    std::vector<uint8_t> out_;
};

}  // namespace arpg::format
