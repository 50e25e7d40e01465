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
    // Memory a cache keeps between frames; more, left by a large frame, is given back
    // once that frame is cut, so an idle channel holds no more than this.
    static constexpr std::size_t kKeptCapacity = 16 * 1024;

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

    // Memory the cache holds. A frame whose length word has arrived is given its
    // whole size at once, so a stalled peer's cost is known from its first bytes.
    [[nodiscard]] std::size_t Held() const { return cache_.capacity(); }
    // What Held() becomes once `bytes` are appended: a channel checks it against a
    // limit before it takes them.
    [[nodiscard]] std::size_t HeldAfterAppend(std::span<const uint8_t> bytes) const;
    // Frees the cache (the channel is closing).
    void Release();

private:
    // The length word of the frame at the read position, read across the buffered
    // bytes and then `incoming`, when it is there and within the limits; 0 otherwise.
    [[nodiscard]] std::size_t PendingLength(std::span<const uint8_t> incoming) const;
    void Compact();
    void GiveBackSpare();

    std::vector<uint8_t> cache_;
    std::size_t readPos_ = 0;
    bool invalid_ = false;
    uint32_t invalidLength_ = 0;
};

}  // namespace arpg::transport
