/*
 * Reads a packed file whole into a reused byte vector and inflates it with one zlib call into a
 * buffer sized at construction. A failed open, stat, read or inflate throws with the path in its
 * message.
 */
#include "support/BareInflate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <stdexcept>

namespace arpg::support {

// Plain new[] leaves the bytes uninitialised, where std::make_unique would zero them.
BareInflate::BareInflate(std::size_t room) : room_(room), out_(new uint8_t[room]) {}

std::size_t BareInflate::ReadAndInflate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot stat " + path);
    }
    packed_.resize(std::size_t(info.st_size));
    std::size_t got = 0;
    while (got < packed_.size()) {
        const ssize_t n = ::read(fd, packed_.data() + got, packed_.size() - got);
        // An error and an early end both stop here and surface as the short read below.
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    if (got != packed_.size()) throw std::runtime_error("short read of " + path);
    // In-out for zlib: the capacity goes in, the inflated size comes out. A file larger than room_
    // fails with Z_BUF_ERROR.
    uLongf size = uLongf(room_);
    const int rc = uncompress(out_.get(), &size, packed_.data(), uLong(packed_.size()));
    if (rc != Z_OK)
        throw std::runtime_error("inflate of " + path + " failed with zlib code " + std::to_string(rc));
    return std::size_t(size);
}

}  // namespace arpg::support
