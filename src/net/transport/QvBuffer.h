#pragma once
// The one binary encoding of the game protocol: a growable byte store with a
// write offset and a read offset that move independently. Owned by one thread
// at a time (built by the sender, or cut on a socket thread and then read only
// by the main thread); it has no lock.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::transport {

// A text or byte-array count below zero: the bytes are not a record of ours.
// Reaches the reader's caller (the dispatcher catches it per event).
class MalformedPacket : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Layout, little-endian, no tags, no padding:
//   i8/u8/bool 1 byte (bool reads true for any non-zero byte), i16/u16 2, i32/u32/f32 4,
//   i64/u64/f64 8 (f32/f64 IEEE-754; dates are f64 days since 1899-12-30),
//   byte array: i32 n, then n bytes,
//   text: i32 N = u + 1 (u = UTF-16 code units), the u units as UTF-16LE, then 00 00.
// The stream's length is the high-water mark of every write; reads are bounded
// by the length, not by the write offset.
class QvBuffer {
public:
    QvBuffer() = default;
    // Empty, with `length` bytes of capacity reserved (negative reserves nothing).
    explicit QvBuffer(int32_t length);
    // Every byte of `v` (its whole length), with both offsets at 0.
    QvBuffer(const QvBuffer& v);
    QvBuffer& operator=(const QvBuffer& v);
    QvBuffer(QvBuffer&& v) noexcept;
    QvBuffer& operator=(QvBuffer&& v) noexcept;
    virtual ~QvBuffer() = default;

    void ResetRead() { m_dataReadOffset = 0; }
    void ResetWrite() { m_dataWriteOffset = 0; }
    void ResetReadWrite() { m_dataReadOffset = m_dataWriteOffset = 0; }
    [[nodiscard]] int32_t GetWriteOffset() const { return m_dataWriteOffset; }
    [[nodiscard]] int32_t GetReadOffset() const { return m_dataReadOffset; }
    // Set only when 0 <= offset <= length; the result says whether it was set.
    bool SetWriteOffset(int32_t offset);
    bool SetReadOffset(int32_t offset);
    bool MoveWriteOffset(int32_t offset);
    bool MoveReadOffset(int32_t offset);
    // Move that offset to the length (the argument of the last two is unused).
    void SetWriteOffsetEnd() { m_dataWriteOffset = GetAllDataSize(); }
    void MoveWriteOffsetEnd(int32_t unused);
    void MoveReadOffsetEnd(int32_t unused);

    [[nodiscard]] int32_t GetCapacity() const { return static_cast<int32_t>(m_data.capacity()); }
    [[nodiscard]] int32_t GetAllDataSize() const { return static_cast<int32_t>(m_data.size()); }
    // The storage itself, GetAllDataSize() bytes long (no copy).
    [[nodiscard]] const uint8_t* GetData() const { return m_data.data(); }
    [[nodiscard]] uint8_t* GetData() { return m_data.data(); }
    [[nodiscard]] std::span<const uint8_t> Bytes() const { return {m_data.data(), m_data.size()}; }
    // Releases the bytes: length, capacity and both offsets become 0.
    void Dispose();

    // Each write overwrites at the write offset, extends past the end, and
    // advances the write offset.
    void Write(int8_t v);
    void Write(uint8_t v);
    void Write(int16_t v);
    void Write(uint16_t v);
    void Write(int32_t v);
    void Write(uint32_t v);
    void Write(int64_t v);
    void Write(uint64_t v);
    void Write(float v);
    void Write(double v);
    void Write(bool v);
    // UTF-8 in, UTF-16LE on the wire (malformed UTF-8 becomes U+FFFD).
    void Write(std::string_view v);
    void Write(const std::string& v) { Write(std::string_view(v)); }
    // Without this a literal would pick Write(bool). A null text is a caller
    // error: throws std::invalid_argument.
    void Write(const char* v);
    // i32 count, then the bytes.
    void WriteBytes(std::span<const uint8_t> tmp);
    // Raw bytes with no count in front.
    void WriteData(std::span<const uint8_t> pData);
    void WriteData(std::span<const uint8_t> pData, int32_t length);
    void WriteData(std::span<const uint8_t> pData, int32_t offset, int32_t length);

    // A fixed-width read past the length gives 0 (false) and moves nothing.
    [[nodiscard]] int8_t ReadInt8();
    [[nodiscard]] uint8_t ReadUInt8();
    [[nodiscard]] int16_t ReadInt16();
    [[nodiscard]] uint16_t ReadUInt16();
    [[nodiscard]] int32_t ReadInt32();
    [[nodiscard]] uint32_t ReadUInt32();
    [[nodiscard]] int64_t ReadInt64();
    [[nodiscard]] uint64_t ReadUInt64();
    [[nodiscard]] float ReadFloat();
    [[nodiscard]] double ReadDouble();
    [[nodiscard]] bool ReadBoolean();
    // Empty when the count is 0 or the bytes are short (the count stays
    // consumed); a negative count throws MalformedPacket.
    [[nodiscard]] std::vector<uint8_t> ReadBytes();
    // UTF-8 out. Empty when the count is 0 or the units are short (only the
    // count is consumed); a negative count throws MalformedPacket.
    [[nodiscard]] std::string ReadString();
    // Up to four bytes at an absolute position, missing bytes as zero; 0 when
    // pos is beyond the length. Moves no offset.
    [[nodiscard]] uint32_t ReadUInt32ByPos(int32_t pos) const;

protected:
    // Writes `bytes` at an absolute position, extending the stream; no offset moves.
    void PutAt(int32_t pos, std::span<const uint8_t> bytes);

private:
    void Put(std::span<const uint8_t> bytes);
    [[nodiscard]] bool Take(void* out, int32_t width);
    template <typename T>
    [[nodiscard]] T ReadFixed();

    std::vector<uint8_t> m_data;
    int32_t m_dataWriteOffset = 0;
    int32_t m_dataReadOffset = 0;
};

}  // namespace arpg::transport
