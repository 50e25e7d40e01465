/*
 * Checks that enough bytes remain before each read is passed to the buffer. A failed check throws
 * before that field is consumed, and the message gives the offset where it starts.
 */
#include "model/RecordReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace arpg::model {

void RecordReader::Need(int32_t bytes, const char* what) const {
    if (Remaining() < bytes) {
        throw transport::MalformedPacket(
            fmt::format("record ends early: {} needs {} bytes at offset {}, {} left", what, bytes,
                        buffer_.GetReadOffset(), Remaining()));
    }
}

int32_t RecordReader::ReadInt32() {
    Need(4, "i32");
    return buffer_.ReadInt32();
}

int64_t RecordReader::ReadInt64() {
    Need(8, "i64");
    return buffer_.ReadInt64();
}

double RecordReader::ReadDouble() {
    Need(8, "f64");
    return buffer_.ReadDouble();
}

bool RecordReader::ReadBoolean() {
    Need(1, "bool");
    return buffer_.ReadBoolean();
}

std::string RecordReader::ReadString() {
    Need(4, "text count");
    const auto count = static_cast<int32_t>(buffer_.ReadUInt32ByPos(buffer_.GetReadOffset()));
    // The count is peeked at, since ReadString reads it again. The cap keeps 4 + 2N within 32
    // bits: the largest N used gives 2147483646.
    if (count < 0) throw transport::MalformedPacket(fmt::format("text count {} is negative", count));
    // N = units + 1, then the units and a two-byte terminator: 4 + 2N bytes in all.
    if (count > 0) Need(4 + 2 * std::min(count, (INT32_MAX - 4) / 2), "text");
    return buffer_.ReadString();
}

int32_t RecordReader::ReadCount(int32_t minEntrySize, const char* what) {
    const int32_t count = ReadInt32();
    if (count < 0) throw transport::MalformedPacket(fmt::format("{} count {} is negative", what, count));
    // Dividing avoids the overflow that count × minEntrySize could cause. With 10 bytes left and
    // entries of 4, a count of 3 fails because 10 / 4 is 2.
    if (minEntrySize > 0 && count > Remaining() / minEntrySize) {
        throw transport::MalformedPacket(
            fmt::format("{} count {} cannot fit in the {} bytes left", what, count, Remaining()));
    }
    return count;
}

}  // namespace arpg::model
