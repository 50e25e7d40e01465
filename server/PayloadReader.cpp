/*
 * Puts a size check in front of each read of the shared buffer: Has compares the bytes left with
 * what the field needs, and its first shortfall blocks the reads after it.
 */
#include "server/PayloadReader.h"

namespace arpg::server {

bool PayloadReader::Has(int64_t bytes) {
    if (!ok_) return false;
    const int64_t left = int64_t{buffer_.GetAllDataSize()} - buffer_.GetReadOffset();
    if (bytes < 0 || left < bytes) ok_ = false;
    return ok_;
}

int32_t PayloadReader::Int32() {
    return Has(4) ? buffer_.ReadInt32() : 0;
}

uint32_t PayloadReader::UInt32() {
    return Has(4) ? buffer_.ReadUInt32() : 0;
}

bool PayloadReader::Boolean() {
    return Has(1) ? buffer_.ReadBoolean() : false;
}

std::string PayloadReader::Text() {
    if (!Has(4)) return {};
    // The count N covers the units and the two-byte terminator: 2N bytes follow.
    const auto count = static_cast<int32_t>(buffer_.ReadUInt32ByPos(buffer_.GetReadOffset()));
    if (count < 1) {
        ok_ = false;
        return {};
    }
    // A count of 3 needs 4 + 6 = 10 bytes; 64-bit arithmetic keeps a huge count from overflowing.
    if (!Has(4 + 2 * int64_t{count})) return {};
    return buffer_.ReadString();
}

}  // namespace arpg::server
