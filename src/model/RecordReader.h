#pragma once
// Strict reads of server records out of a packet: every field must be there.
// A short or malformed record throws transport::MalformedPacket naming what was
// being read, so a reply never leaves a half-filled model behind. Main thread.

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"

namespace arpg::model {

class RecordReader {
public:
    explicit RecordReader(transport::QvBuffer& buffer) : buffer_(buffer) {}

    [[nodiscard]] int32_t ReadInt32();
    [[nodiscard]] int64_t ReadInt64();
    [[nodiscard]] double ReadDouble();
    [[nodiscard]] bool ReadBoolean();
    [[nodiscard]] std::string ReadString();
    // A list count: negative, or more entries than the remaining bytes could hold
    // at `minEntrySize` bytes each, is malformed.
    [[nodiscard]] int32_t ReadCount(int32_t minEntrySize, const char* what);

    [[nodiscard]] int32_t Remaining() const { return buffer_.GetAllDataSize() - buffer_.GetReadOffset(); }
    [[nodiscard]] transport::QvBuffer& Buffer() { return buffer_; }

private:
    void Need(int32_t bytes, const char* what) const;

    transport::QvBuffer& buffer_;
};

}  // namespace arpg::model
