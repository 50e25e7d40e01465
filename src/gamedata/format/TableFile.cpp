/*
 * Loads a file below the asset root into one buffer sized from the open descriptor. The path is
 * checked as text before anything is opened, and a failure at any step gives nullopt, while an
 * empty file gives an empty vector.
 */
#include "gamedata/format/TableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace arpg::format {

namespace {

// Relative, with no ".." part: the same paths the resource loader accepts for tables.
bool StaysInsideRoot(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Only a whole part counts: "a/../b" is refused, but "a..b" passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::vector<uint8_t>> TableFile::Read(const runtime::AssetFolder& assets,
                                                    std::string_view path) {
    if (!StaysInsideRoot(path)) return std::nullopt;
    std::string full = assets.Root().native();
    if (!full.empty() && full.back() != '/') full += '/';
    full += path;
    Descriptor file{::open(full.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return std::nullopt;
    struct stat info {};
    // Asking the descriptor, not the path, ties the size to the very file being read. A directory
    // can be opened read-only too, so the type is tested here.
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // read may deliver less than asked or be interrupted by a signal, so it repeats until the
    // buffer is full or the file ends.
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;  // shorter than it was a moment ago
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace arpg::format
