// Reads of every kind over raw bytes: no read may crash, read out of bounds or
// move an offset outside the stream. The first byte picks the first read, and
// so on round the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/transport/QvBuffer.h"

using arpg::transport::MalformedPacket;
using arpg::transport::QvBuffer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to pick a read with, and step % size below would divide by zero.
    if (size == 0) return 0;
    QvBuffer buffer;
    buffer.WriteData(std::span<const uint8_t>(data, size));
    // A fixed 64 steps bounds the work for any input size. With three bytes, step 3 wraps round to
    // data[0].
    for (size_t step = 0; step < 64; ++step) {
        const int32_t before = buffer.GetReadOffset();
        // The pick is taken from the input itself and not through the buffer, so the sequence of
        // reads does not depend on how far the offset has moved.
        const uint8_t pick = data[step % size];
        try {
            switch (pick % 16) {
                case 0:
                    (void)buffer.ReadInt8();
                    break;
                case 1:
                    (void)buffer.ReadUInt8();
                    break;
                case 2:
                    (void)buffer.ReadInt16();
                    break;
                case 3:
                    (void)buffer.ReadUInt16();
                    break;
                case 4:
                    (void)buffer.ReadInt32();
                    break;
                case 5:
                    (void)buffer.ReadUInt32();
                    break;
                case 6:
                    (void)buffer.ReadInt64();
                    break;
                case 7:
                    (void)buffer.ReadUInt64();
                    break;
                case 8:
                    (void)buffer.ReadFloat();
                    break;
                case 9:
                    (void)buffer.ReadDouble();
                    break;
                case 10:
                    (void)buffer.ReadBoolean();
                    break;
                case 11:
                    (void)buffer.ReadBytes();
                    break;
                case 12:
                    (void)buffer.ReadString();
                    break;
                case 13:
                    (void)buffer.ReadUInt32ByPos(static_cast<int32_t>(pick) - 8);
                    break;
                case 14:
                    (void)buffer.MoveReadOffset(static_cast<int8_t>(pick));
                    break;
                default:
                    (void)buffer.SetReadOffset(static_cast<int32_t>(pick));
                    break;
            }
        } catch (const MalformedPacket&) {
            // A negative count: the reader's caller drops the packet.
        }
        // Checked after the catch, so a read that threw must also leave the offset within the
        // stream. Standing exactly at the end is allowed.
        const int32_t after = buffer.GetReadOffset();
        if (after < 0 || after > buffer.GetAllDataSize()) std::abort();
        // Picks 0 to 10 are the fixed-size reads, which may stay put but not go back. The others
        // are left out, since a move or a set may lower the offset.
        if (pick % 16 < 11 && after < before) std::abort();
    }
    return 0;
}
