#pragma once
// The one reader of untrusted message bytes, over a QvBuffer at its read offset. Every
// read checks first that its whole field is there; a short read, a count the remaining
// bytes cannot hold, or bytes left over at Finish throw MalformedMessage naming the
// message id and the offset, so the caller drops that one message and keeps nothing it
// half read. Owned by the thread reading the message.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/transport/QvBuffer.h"

namespace arpg::protocol {

// The bytes are not the message they claim to be. A MalformedPacket, so every handler
// that drops a malformed packet drops this one too.
class MalformedMessage : public transport::MalformedPacket {
public:
    MalformedMessage(uint32_t id, int32_t offset, std::string_view what);

    [[nodiscard]] uint32_t Id() const { return id_; }
    [[nodiscard]] int32_t Offset() const { return offset_; }

private:
    uint32_t id_;
    int32_t offset_;
};

class MessageReader {
public:
    // Failures name `id`, or, when the buffer is a packet, its header id.
    explicit MessageReader(transport::QvBuffer& buffer);
    MessageReader(transport::QvBuffer& buffer, uint32_t id);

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
    // A text (i32 N = units + 1, the units, a two-byte terminator). A count of 0 reads as
    // an empty text, as the lenient reader has it; a negative count fails.
    [[nodiscard]] std::string ReadString();
    // i32 n, then n bytes.
    [[nodiscard]] std::vector<uint8_t> ReadBytes();

    // A list count of entries at least `minEntrySize` (1 or more) bytes long each: a negative count,
    // or more entries than the remaining bytes can hold, fails. `what` names the list.
    [[nodiscard]] int32_t ReadCount(int32_t minEntrySize, std::string_view what);
    // The same for the lists whose negative count means something (an empty list with a
    // flag): a negative count is given back as it is.
    [[nodiscard]] int32_t ReadSignedCount(int32_t minEntrySize, std::string_view what);

    // The message is read whole: bytes left over fail it.
    void Finish() const;

    [[nodiscard]] int32_t Remaining() const;
    [[nodiscard]] int32_t Offset() const { return buffer_.GetReadOffset(); }
    [[nodiscard]] uint32_t MessageId() const { return id_; }
    // For the records that read their own parts from the same bytes.
    [[nodiscard]] transport::QvBuffer& Buffer() { return buffer_; }
    // Throws MalformedMessage for this message at the current offset.
    [[noreturn]] void Fail(std::string_view what) const;

private:
    void Need(int64_t bytes, std::string_view what) const;

    transport::QvBuffer& buffer_;
    uint32_t id_;
};

}  // namespace arpg::protocol
