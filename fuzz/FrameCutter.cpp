// The frame cutter over raw bytes delivered in pieces: it must never stall,
// read outside its cache, buffer more than one frame plus one piece, or hand
// out a frame whose size disagrees with its length word. The first byte sets
// the piece size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/transport/FrameCutter.h"

using arpg::transport::FrameCutter;
using arpg::transport::QvNwkPacket;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = 1 + data[0] % 64;
    std::span<const uint8_t> rest(data + 1, size - 1);
    FrameCutter cutter;
    while (!rest.empty()) {
        const size_t n = rest.size() < piece ? rest.size() : piece;
        cutter.Append(rest.first(n));
        rest = rest.subspan(n);
        while (true) {
            QvNwkPacket frame;
            const auto status = cutter.Next(frame);
            if (status == FrameCutter::Status::NeedMore) break;
            if (status == FrameCutter::Status::Invalid) {
                if (cutter.Buffered() != 0) std::abort();
                return 0;
            }
            const uint32_t length = frame.GetPacketRealSize();
            if (length != static_cast<uint32_t>(frame.GetRealSize())) std::abort();
            if (length < FrameCutter::kMinFrameSize || length > FrameCutter::kMaxFrameSize) std::abort();
            if (frame.GetReadOffset() != frame.GetDataPos()) std::abort();
            (void)frame.ReadUInt32();
        }
        if (cutter.Buffered() > FrameCutter::kMaxFrameSize + piece) std::abort();
    }
    return 0;
}
