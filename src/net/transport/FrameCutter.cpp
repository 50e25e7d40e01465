#include "net/transport/FrameCutter.h"

namespace arpg::transport {

namespace {

// Fewer buffered bytes than this are never cut, even when they already hold a
// length word.
constexpr std::size_t kCutThreshold = 5;

}  // namespace

void FrameCutter::Append(std::span<const uint8_t> bytes) {
    if (invalid_) return;
    cache_.insert(cache_.end(), bytes.begin(), bytes.end());
}

FrameCutter::Status FrameCutter::Next(QvNwkPacket& frame) {
    if (invalid_) return Status::Invalid;
    const std::size_t avail = cache_.size() - readPos_;
    const uint8_t* at = cache_.data() + readPos_;
    if (avail >= kCutThreshold) {
        const uint32_t length =
            uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
        if (length < kMinFrameSize || length > kMaxFrameSize) {
            invalid_ = true;
            invalidLength_ = length;
            std::vector<uint8_t>().swap(cache_);
            readPos_ = 0;
            return Status::Invalid;
        }
        if (avail >= length) {
            const uint8_t kind = at[QvNwkPacket::_FlagPos + 3];
            if ((kind == NPT_REQUEST || kind == NPT_ACK) && length < uint32_t{QvNwkPacket::_HeadSize}) {
                invalid_ = true;
                invalidLength_ = length;
                std::vector<uint8_t>().swap(cache_);
                readPos_ = 0;
                return Status::Invalid;
            }
            frame = QvNwkPacket();
            frame.WriteData(std::span<const uint8_t>(at, length));
            (void)frame.SetReadOffset(frame.GetDataPos());
            readPos_ += length;
            if (readPos_ == cache_.size()) {
                cache_.clear();
                readPos_ = 0;
            }
            return Status::Frame;
        }
    }
    // A partial frame is left: move it to the front so the cache holds at most
    // one frame plus the bytes of one receive.
    if (readPos_ > 0) {
        cache_.erase(cache_.begin(), cache_.begin() + static_cast<std::ptrdiff_t>(readPos_));
        readPos_ = 0;
    }
    return Status::NeedMore;
}

}  // namespace arpg::transport
