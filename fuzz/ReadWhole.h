#pragma once
// The fuzz targets' way through a codec reader: the record, then the end of the message,
// as the parsers and the server's handlers read them. A refusal as malformed is an answer;
// anything else escaping the reader, or a crash, is a find.

#include <cstdint>
#include <span>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"

namespace arpg::fuzz {

template <typename Reader>
void ReadWhole(Reader reader, std::span<const uint8_t> bytes) {
    transport::QvBuffer buf;
    buf.WriteData(bytes);
    protocol::MessageReader in(buf, 0);
    try {
        (void)reader(in);
        in.Finish();
    } catch (const transport::MalformedPacket&) {
    }
}

}  // namespace arpg::fuzz
