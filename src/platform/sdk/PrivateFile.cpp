#include "platform/sdk/PrivateFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>

#include "platform/runtime/OwnerOnly.h"

namespace arpg::sdk {

namespace {

std::string Describe(const std::filesystem::path& path, std::string_view what, int err) {
    return fmt::format("{}: {}: {}", path.string(), what, std::strerror(err));
}

// Closes the descriptor on every path out.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileRead ReadPrivateFile(const std::filesystem::path& path) {
    FileRead out;
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) {
        if (errno == ENOENT) {
            out.status = ReadStatus::Missing;
        } else {
            out.error = Describe(path, "cannot open", errno);
        }
        return out;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        out.error = Describe(path, "cannot read its size", errno);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = fmt::format("{}: not a regular file", path.string());
        return out;
    }
    if (uintmax_t(st.st_size) > kMaxPrivateFileBytes) {
        out.error = fmt::format("{}: {} bytes, more than a file of ours can hold", path.string(), st.st_size);
        return out;
    }
    out.bytes.resize(size_t(st.st_size));
    size_t got = 0;
    while (got < out.bytes.size()) {
        const ssize_t n = ::read(f.fd, out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = Describe(path, "read failed", errno);
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;  // shrank while we read: take what is there
        got += size_t(n);
    }
    out.bytes.resize(got);
    out.status = ReadStatus::Ok;
    return out;
}

std::optional<std::string> WritePrivateFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
    if (auto error = runtime::MakeOwnerOnlyFolder(dir)) return error;
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        Fd f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
        if (f.fd < 0) return Describe(temp, "cannot create", errno);
        // The mode above only applies to a new file; a left-over temp keeps its own.
        if (::fchmod(f.fd, 0600) != 0) return Describe(temp, "cannot restrict to its owner", errno);
        size_t put = 0;
        while (put < bytes.size()) {
            const ssize_t n = ::write(f.fd, bytes.data() + put, bytes.size() - put);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                const std::string error = Describe(temp, "write failed", errno);
                ::unlink(temp.c_str());
                return error;
            }
            put += size_t(n);
        }
        if (::fsync(f.fd) != 0) {
            const std::string error = Describe(temp, "flush failed", errno);
            ::unlink(temp.c_str());
            return error;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string error = Describe(path, "cannot replace", errno);
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself reaches the disk with the folder's entry.
    Fd d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
    return std::nullopt;
}

std::optional<std::string> SetAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    if (::rename(path.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
        return Describe(path, "cannot move aside", errno);
    }
    return std::nullopt;
}

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace arpg::sdk
