#pragma once
// Cuts a channel's received byte stream into packets by their length word.
// Owned by one channel and touched only by its receive completions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/transport/QvNwkPacket.h"

namespace arpg::transport {

class FrameCutter {
public:
    // Largest frame a channel buffers; a longer length word closes the channel,
    // so the cache never grows past one frame plus one receive.
    static constexpr uint32_t kMaxFrameSize = 1u << 20;
    // Every kind carries at least the 20 bytes up to the character id;
    // requests and acknowledgements 28.
    static constexpr uint32_t kMinFrameSize = QvNwkPacket::_HeadSizeForMsg;

    enum class Status {
        Frame,     // `frame` holds the next packet, read offset at its payload
        NeedMore,  // no whole frame buffered yet
        Invalid,   // the length word cannot start a frame; the stream is lost
    };

    void Append(std::span<const uint8_t> bytes);
    // Cuts the next frame. Once Invalid, it stays Invalid and buffers nothing more.
    [[nodiscard]] Status Next(QvNwkPacket& frame);
    // The offending length word after Invalid.
    [[nodiscard]] uint32_t InvalidLength() const { return invalidLength_; }
    [[nodiscard]] std::size_t Buffered() const { return cache_.size() - readPos_; }

private:
    std::vector<uint8_t> cache_;
    std::size_t readPos_ = 0;
    bool invalid_ = false;
    uint32_t invalidLength_ = 0;
};

}  // namespace arpg::transport
