#include "net/transport/FrameCutter.h"

#include <algorithm>

namespace arpg::transport {

namespace {

// Fewer buffered bytes than this are never cut, even when they already hold a
// length word.
constexpr std::size_t kCutThreshold = 5;

}  // namespace

namespace {

// A length word that can start a frame, or 0.
std::size_t UsableLength(uint32_t length) {
    return length >= FrameCutter::kMinFrameSize && length <= FrameCutter::kMaxFrameSize ? length : 0;
}

}  // namespace

std::size_t FrameCutter::PendingLength(std::span<const uint8_t> incoming) const {
    const std::size_t buffered = Buffered();
    if (buffered + incoming.size() < 4) return 0;
    uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const uint8_t byte = i < buffered ? cache_[readPos_ + i] : incoming[i - buffered];
        length |= uint32_t{byte} << (8 * i);
    }
    return UsableLength(length);
}

std::size_t FrameCutter::HeldAfterAppend(std::span<const uint8_t> bytes) const {
    if (invalid_) return 0;
    const std::size_t need = Buffered() + bytes.size();
    if (need <= cache_.capacity()) return cache_.capacity();
    // The frame's whole length once it is known, so it grows once and not by doubling.
    return std::max(need, PendingLength(bytes));
}

void FrameCutter::Append(std::span<const uint8_t> bytes) {
    if (invalid_) return;
    const std::size_t want = HeldAfterAppend(bytes);
    Compact();
    if (want > cache_.capacity()) cache_.reserve(want);
    cache_.insert(cache_.end(), bytes.begin(), bytes.end());
}

void FrameCutter::Release() {
    std::vector<uint8_t>().swap(cache_);
    readPos_ = 0;
}

void FrameCutter::Compact() {
    if (readPos_ == 0) return;
    cache_.erase(cache_.begin(), cache_.begin() + static_cast<std::ptrdiff_t>(readPos_));
    readPos_ = 0;
}

// A cache sized for a large frame that has been cut shrinks back, so memory a
// stalled or idle channel keeps is what it has actually sent.
void FrameCutter::GiveBackSpare() {
    const std::size_t keep = std::max({kKeptCapacity, Buffered(), PendingLength({})});
    if (cache_.capacity() <= keep) return;
    std::vector<uint8_t> smaller;
    if (Buffered() > 0) {
        smaller.reserve(std::max(Buffered(), PendingLength({})));
        smaller.assign(cache_.begin() + static_cast<std::ptrdiff_t>(readPos_), cache_.end());
    }
    cache_.swap(smaller);
    readPos_ = 0;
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
                GiveBackSpare();
            }
            return Status::Frame;
        }
    }
    // A partial frame is left: move it to the front so the cache holds at most
    // one frame plus the bytes of one receive.
    Compact();
    GiveBackSpare();
    return Status::NeedMore;
}

}  // namespace arpg::transport
