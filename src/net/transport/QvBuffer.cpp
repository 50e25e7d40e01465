/*
 * Encodes values by copying their in-memory bytes at the write offset and decodes them by copying
 * bytes out at the read offset. Writes go through Put, which stores with PutAt and then advances;
 * fixed-width reads go through Take, which checks the length before it copies. Byte arrays and
 * text are built on top of these, with an i32 count in front that their readers check themselves.
 */
#include "net/transport/QvBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/runtime/Text.h"

namespace arpg::transport {

// AsBytes and Take copy values in the host's own byte order, which matches the wire format only on
// a little-endian machine.
static_assert(std::endian::native == std::endian::little, "the wire is little-endian; add byte swaps");

QvBuffer::QvBuffer(int32_t length) {
    if (length > 0) m_data.reserve(static_cast<std::size_t>(length));
}

// Only the bytes are copied and both offsets start at 0, so a copy of a half-read buffer reads
// from its first byte, and a write to the copy overwrites from byte 0 unless its write offset is
// moved first. A move keeps the offsets.
QvBuffer::QvBuffer(const QvBuffer& v) : m_data(v.m_data) {}

QvBuffer& QvBuffer::operator=(const QvBuffer& v) {
    if (this != &v) {
        m_data = v.m_data;
        m_dataWriteOffset = 0;
        m_dataReadOffset = 0;
    }
    return *this;
}

QvBuffer::QvBuffer(QvBuffer&& v) noexcept
    : m_data(std::move(v.m_data)),
      m_dataWriteOffset(v.m_dataWriteOffset),
      m_dataReadOffset(v.m_dataReadOffset) {
    // A moved-from vector has unspecified contents, so it is cleared to agree with the zero
    // offsets set below.
    v.m_data.clear();
    v.m_dataWriteOffset = 0;
    v.m_dataReadOffset = 0;
}

QvBuffer& QvBuffer::operator=(QvBuffer&& v) noexcept {
    if (this != &v) {
        m_data = std::move(v.m_data);
        m_dataWriteOffset = v.m_dataWriteOffset;
        m_dataReadOffset = v.m_dataReadOffset;
        v.m_data.clear();
        v.m_dataWriteOffset = 0;
        v.m_dataReadOffset = 0;
    }
    return *this;
}

// Negative offsets are refused too: moving an offset back past 0 would make
// every later read and write index before the storage.
bool QvBuffer::SetWriteOffset(int32_t offset) {
    if (offset < 0 || offset > GetAllDataSize()) return false;
    m_dataWriteOffset = offset;
    return true;
}

bool QvBuffer::SetReadOffset(int32_t offset) {
    if (offset < 0 || offset > GetAllDataSize()) return false;
    m_dataReadOffset = offset;
    return true;
}

bool QvBuffer::MoveWriteOffset(int32_t offset) {
    // The sum is 64-bit: an offset near 2^31 plus a large step would overflow an int32_t before
    // the range test could refuse it.
    const int64_t target = int64_t{m_dataWriteOffset} + offset;
    if (target < 0 || target > GetAllDataSize()) return false;
    m_dataWriteOffset = static_cast<int32_t>(target);
    return true;
}

bool QvBuffer::MoveReadOffset(int32_t offset) {
    const int64_t target = int64_t{m_dataReadOffset} + offset;
    if (target < 0 || target > GetAllDataSize()) return false;
    m_dataReadOffset = static_cast<int32_t>(target);
    return true;
}

void QvBuffer::MoveWriteOffsetEnd(int32_t /*unused*/) {
    m_dataWriteOffset = GetAllDataSize();
}

void QvBuffer::MoveReadOffsetEnd(int32_t /*unused*/) {
    m_dataReadOffset = GetAllDataSize();
}

void QvBuffer::Dispose() {
    // Swapping with a new vector frees the storage; clear() would keep the capacity.
    std::vector<uint8_t>().swap(m_data);
    m_dataWriteOffset = 0;
    m_dataReadOffset = 0;
}

void QvBuffer::PutAt(int32_t pos, std::span<const uint8_t> bytes) {
    if (pos < 0 || bytes.empty()) return;
    const std::size_t end = static_cast<std::size_t>(pos) + bytes.size();
    if (end > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("QvBuffer: more than 2 GiB");
    }
    // Growing fills any gap with zeros: with length 4, writing 2 bytes at position 8 gives length
    // 10 and zero bytes at 4 to 7. A write that ends inside the stream leaves the length alone.
    if (end > m_data.size()) m_data.resize(end);
    std::memcpy(m_data.data() + pos, bytes.data(), bytes.size());
}

void QvBuffer::Put(std::span<const uint8_t> bytes) {
    PutAt(m_dataWriteOffset, bytes);
    // Advanced after PutAt, so a write refused with length_error leaves the offset where it was.
    m_dataWriteOffset += static_cast<int32_t>(bytes.size());
}

namespace {

template <typename T>
std::span<const uint8_t> AsBytes(const T& v) {
    return {reinterpret_cast<const uint8_t*>(&v), sizeof(T)};
}

}  // namespace

void QvBuffer::Write(int8_t v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(uint8_t v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(int16_t v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(uint16_t v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(int32_t v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(uint32_t v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(int64_t v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(uint64_t v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(float v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(double v) {
    Put(AsBytes(v));
}
void QvBuffer::Write(bool v) {
    Write(static_cast<uint8_t>(v ? 1 : 0));
}

void QvBuffer::Write(std::string_view v) {
    const std::u16string units = runtime::Utf8ToUtf16(v);
    // The count includes the terminator: "hi" is written as 3, then 68 00 69 00, then 00 00, 10
    // bytes in all. Empty text is written as 1 and 00 00, 6 bytes.
    Write(static_cast<int32_t>(units.size() + 1));
    Put({reinterpret_cast<const uint8_t*>(units.data()), units.size() * 2});
    Write(static_cast<uint16_t>(0));
}

void QvBuffer::Write(const char* v) {
    if (v == nullptr) throw std::invalid_argument("QvBuffer::Write: null text");
    Write(std::string_view(v));
}

void QvBuffer::WriteBytes(std::span<const uint8_t> tmp) {
    Write(static_cast<int32_t>(tmp.size()));
    Put(tmp);
}

void QvBuffer::WriteData(std::span<const uint8_t> pData) {
    Put(pData);
}

void QvBuffer::WriteData(std::span<const uint8_t> pData, int32_t length) {
    WriteData(pData, 0, length);
}

// A range outside the source is a caller error: throws rather than reading
// past the source.
void QvBuffer::WriteData(std::span<const uint8_t> pData, int32_t offset, int32_t length) {
    // The negative tests come first because the casts would turn a negative value into a huge one.
    // Adding as size_t keeps offset + length from overflowing an int32_t.
    if (offset < 0 || length < 0 ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > pData.size()) {
        throw std::out_of_range("QvBuffer::WriteData: range outside the source");
    }
    Put(pData.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
}

bool QvBuffer::Take(void* out, int32_t width) {
    // All or nothing: with 3 bytes left, a 4-byte read fails and those 3 bytes stay readable by a
    // narrower read.
    if (int64_t{GetAllDataSize()} < int64_t{m_dataReadOffset} + width) return false;
    std::memcpy(out, m_data.data() + m_dataReadOffset, static_cast<std::size_t>(width));
    m_dataReadOffset += width;
    return true;
}

template <typename T>
T QvBuffer::ReadFixed() {
    T v{};
    if (!Take(&v, static_cast<int32_t>(sizeof(T)))) return T{};
    return v;
}

int8_t QvBuffer::ReadInt8() {
    return ReadFixed<int8_t>();
}
uint8_t QvBuffer::ReadUInt8() {
    return ReadFixed<uint8_t>();
}
int16_t QvBuffer::ReadInt16() {
    return ReadFixed<int16_t>();
}
uint16_t QvBuffer::ReadUInt16() {
    return ReadFixed<uint16_t>();
}
int32_t QvBuffer::ReadInt32() {
    return ReadFixed<int32_t>();
}
uint32_t QvBuffer::ReadUInt32() {
    return ReadFixed<uint32_t>();
}
int64_t QvBuffer::ReadInt64() {
    return ReadFixed<int64_t>();
}
uint64_t QvBuffer::ReadUInt64() {
    return ReadFixed<uint64_t>();
}
float QvBuffer::ReadFloat() {
    return ReadFixed<float>();
}
double QvBuffer::ReadDouble() {
    return ReadFixed<double>();
}

bool QvBuffer::ReadBoolean() {
    uint8_t b = 0;
    return Take(&b, 1) && b != 0;
}

std::vector<uint8_t> QvBuffer::ReadBytes() {
    const int32_t n = ReadInt32();
    if (n < 0) throw MalformedPacket("byte array with a negative count");
    // Tested before the vector is built, so a count larger than the bytes present allocates
    // nothing.
    if (n == 0 || int64_t{GetAllDataSize()} < int64_t{m_dataReadOffset} + n) return {};
    std::vector<uint8_t> out(m_data.begin() + m_dataReadOffset, m_data.begin() + m_dataReadOffset + n);
    m_dataReadOffset += n;
    return out;
}

std::string QvBuffer::ReadString() {
    const int32_t count = ReadInt32();
    if (count < 0) throw MalformedPacket("text with a negative count");
    if (count == 0) return {};
    // 64-bit so that a count near 2^31 cannot wrap the byte total.
    const int64_t bytes = int64_t{2} * count;
    if (int64_t{GetAllDataSize()} < int64_t{m_dataReadOffset} + bytes) return {};
    // A count of 3 means 2 units of text and the terminator: 2 units are copied while the offset
    // moves 6 bytes, past the terminator. A count of 1 gives empty text and still moves 2 bytes.
    const std::size_t units = static_cast<std::size_t>(count - 1);
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), m_data.data() + m_dataReadOffset, units * 2);
    m_dataReadOffset += static_cast<int32_t>(bytes);
    return runtime::Utf16ToUtf8(text);
}

uint32_t QvBuffer::ReadUInt32ByPos(int32_t pos) const {
    if (pos < 0 || GetAllDataSize() < pos) return 0;
    uint32_t v = 0;
    // With length 6 and pos 4 only 2 bytes are there: 34 12 gives 0x1234, the upper half staying
    // zero. With pos equal to the length none are there and the result is 0.
    const int32_t avail = std::min(4, GetAllDataSize() - pos);
    for (int32_t i = 0; i < avail; ++i)
        v |= uint32_t{m_data[static_cast<std::size_t>(pos + i)]} << (8 * i);
    return v;
}

}  // namespace arpg::transport
