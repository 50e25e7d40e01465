#pragma once
// The baseline of the table benchmarks: a packed file read whole (one open, one read) and
// inflated with bare zlib into one buffer that is allocated once and never zero-filled, so
// the baseline pays for reading and inflating and nothing else. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arpg::support {

class BareInflate {
public:
    // `room` bounds the inflated size of one file.
    explicit BareInflate(std::size_t room = std::size_t(16) << 20);

    // The inflated size of the file; throws std::runtime_error when it cannot be read or
    // zlib reports anything but a complete stream.
    std::size_t ReadAndInflate(const std::string& path);

private:
    std::size_t room_;
    std::unique_ptr<uint8_t[]> out_;
    std::vector<uint8_t> packed_;
};

}  // namespace arpg::support
