/*
 * Reads typed fields from a QvBuffer, proving before each read that the bytes are there. The
 * fixed-size reads go through Need, which throws by way of Fail; texts and byte runs look at their
 * count first, and list counts are weighed against the bytes left. The position is the buffer's
 * own read offset, shared with whoever else reads from it. A caller reads the fields in wire order
 * and calls Finish last.
 */
#include "protocol/MessageReader.h"

#include <fmt/format.h>

#include "net/transport/QvNwkPacket.h"
#include "platform/runtime/Assert.h"
#include "protocol/Catalogue.h"

namespace arpg::protocol {

namespace {

// The cast yields null for a buffer that is not a packet; the id is then 0, which no message in
// MessageList.h has.
uint32_t HeaderId(const transport::QvBuffer& buffer) {
    const auto* packet = dynamic_cast<const transport::QvNwkPacket*>(&buffer);
    return packet ? packet->GetPacketID() : 0;
}

}  // namespace

// The text is formatted from the parameters, since the base class is built before id_ and offset_
// are set.
MalformedMessage::MalformedMessage(uint32_t id, int32_t offset, std::string_view what)
    : transport::MalformedPacket(
          fmt::format("message {} ({}) at offset {}: {}", id, MessageName(id), offset, what)),
      id_(id),
      offset_(offset) {}

MessageReader::MessageReader(transport::QvBuffer& buffer) : MessageReader(buffer, HeaderId(buffer)) {}

// Keeps a reference, so the buffer must outlive the reader; reading starts wherever its offset
// stands.
MessageReader::MessageReader(transport::QvBuffer& buffer, uint32_t id) : buffer_(buffer), id_(id) {}

// Worked out afresh from the buffer, so bytes read directly through Buffer() are counted too.
int32_t MessageReader::Remaining() const {
    return buffer_.GetAllDataSize() - buffer_.GetReadOffset();
}

void MessageReader::Fail(std::string_view what) const {
    throw MalformedMessage(id_, Offset(), what);
}

// With 3 bytes left, a 4-byte field throws "i32 needs 4 bytes, 3 left". The total is 64-bit so
// that callers can pass sums that would overflow an int32_t.
void MessageReader::Need(int64_t bytes, std::string_view what) const {
    if (Remaining() < bytes) Fail(fmt::format("{} needs {} bytes, {} left", what, bytes, Remaining()));
}

// As in the reads below, the check comes before the offset moves, so a failure names the start of
// the field.
int8_t MessageReader::ReadInt8() {
    Need(1, "i8");
    return buffer_.ReadInt8();
}

uint8_t MessageReader::ReadUInt8() {
    Need(1, "u8");
    return buffer_.ReadUInt8();
}

int16_t MessageReader::ReadInt16() {
    Need(2, "i16");
    return buffer_.ReadInt16();
}

uint16_t MessageReader::ReadUInt16() {
    Need(2, "u16");
    return buffer_.ReadUInt16();
}

int32_t MessageReader::ReadInt32() {
    Need(4, "i32");
    return buffer_.ReadInt32();
}

uint32_t MessageReader::ReadUInt32() {
    Need(4, "u32");
    return buffer_.ReadUInt32();
}

int64_t MessageReader::ReadInt64() {
    Need(8, "i64");
    return buffer_.ReadInt64();
}

uint64_t MessageReader::ReadUInt64() {
    Need(8, "u64");
    return buffer_.ReadUInt64();
}

float MessageReader::ReadFloat() {
    Need(4, "f32");
    return buffer_.ReadFloat();
}

double MessageReader::ReadDouble() {
    Need(8, "f64");
    return buffer_.ReadDouble();
}

bool MessageReader::ReadBoolean() {
    Need(1, "bool");
    return buffer_.ReadBoolean();
}

std::string MessageReader::ReadString() {
    Need(4, "text count");
    // The count is looked at by position, leaving the offset alone, because the buffer's
    // ReadString reads it again. A two-unit text has count 3 and takes 4 + 2 * 3 = 10 bytes.
    const auto count = static_cast<int32_t>(buffer_.ReadUInt32ByPos(buffer_.GetReadOffset()));
    // A count of 0xFFFFFFFF becomes -1 here; without this test it would skip the length check
    // below.
    if (count < 0) Fail(fmt::format("text count {} is negative", count));
    // 64-bit: a count near 2^31 must not wrap the byte total.
    if (count > 0) Need(4 + 2 * int64_t{count}, "text");
    return buffer_.ReadString();
}

std::vector<uint8_t> MessageReader::ReadBytes() {
    Need(4, "byte count");
    const auto count = static_cast<int32_t>(buffer_.ReadUInt32ByPos(buffer_.GetReadOffset()));
    if (count < 0) Fail(fmt::format("byte count {} is negative", count));
    // The 4 is the count itself, still unread: 5 bytes of data need 9. A count of 0 gives an empty
    // result.
    Need(4 + int64_t{count}, "bytes");
    return buffer_.ReadBytes();
}

int32_t MessageReader::ReadSignedCount(int32_t minEntrySize, std::string_view what) {
    // Every entry takes at least a byte; a smaller size would let a huge count through.
    if (!ARPG_ASSERT(minEntrySize > 0)) minEntrySize = 1;
    const int32_t count = ReadInt32();
    // Three entries of at least 8 bytes need 24, so 20 bytes left fail. This is only a lower
    // bound; longer entries are still checked by their own reads.
    if (count > 0 && int64_t{count} * minEntrySize > Remaining()) {
        // ReadInt32 has already passed the count, so 4 is taken off to name where the count began.
        throw MalformedMessage(
            id_, Offset() - 4,
            fmt::format("{} count {} cannot fit in the {} bytes left", what, count, Remaining()));
    }
    return count;
}

// Zero is accepted and means an empty list. After this a caller can reserve room for the count,
// which the message's own length bounds.
int32_t MessageReader::ReadCount(int32_t minEntrySize, std::string_view what) {
    const int32_t count = ReadSignedCount(minEntrySize, what);
    if (count < 0)
        throw MalformedMessage(id_, Offset() - 4, fmt::format("{} count {} is negative", what, count));
    return count;
}

// Call it after the last field; without it, extra bytes at the end go unnoticed.
void MessageReader::Finish() const {
    if (Remaining() > 0) Fail(fmt::format("{} bytes left over", Remaining()));
}

}  // namespace arpg::protocol
