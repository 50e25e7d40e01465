#pragma once
// Strict reading of a request payload. The shared buffer's reads are lenient by
// design (a short read gives zeros and empty texts); a server must not act on a
// request it only half received, so every read here first checks that the whole
// field is present and the first failure sticks. Owned by the thread handling
// the packet.

#include <cstdint>
#include <optional>
#include <string>

#include "net/transport/QvBuffer.h"

namespace arpg::server {

class PayloadReader {
public:
    // Reads from the buffer's current read offset (the payload start of a packet).
    explicit PayloadReader(transport::QvBuffer& buffer) : buffer_(buffer) {}

    [[nodiscard]] int32_t Int32();
    [[nodiscard]] uint32_t UInt32();
    [[nodiscard]] bool Boolean();
    // A text whose count is below 1 or whose units run past the end fails.
    [[nodiscard]] std::string Text();

    // Whether every read so far found its whole field; the values of reads after
    // the first failure are zeros and empty texts.
    [[nodiscard]] bool Ok() const { return ok_; }

private:
    [[nodiscard]] bool Has(int64_t bytes);

    transport::QvBuffer& buffer_;
    bool ok_ = true;
};

}  // namespace arpg::server
