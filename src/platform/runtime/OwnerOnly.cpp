#include "platform/runtime/OwnerOnly.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>

#include "platform/runtime/Log.h"

namespace arpg::runtime {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kGroupAndOther = 0077;
constexpr mode_t kOwnerBits = 0700;

std::string Describe(const std::filesystem::path& path, std::string_view what, int err) {
    return fmt::format("{}: {}: {}", path.string(), what, std::strerror(err));
}

// Takes group and other access away from an existing entry of ours, keeping what
// the owner has; another user's is left alone.
std::optional<std::string> Tighten(const std::filesystem::path& path, const struct stat& st) {
    if ((st.st_mode & kGroupAndOther) == 0) return std::nullopt;
    if (st.st_uid != ::geteuid()) {
        LogWarn("{}: belongs to another user; its permissions are left as they are", path.string());
        return std::nullopt;
    }
    if (::chmod(path.c_str(), st.st_mode & kOwnerBits) != 0)
        return Describe(path, "cannot restrict to its owner", errno);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MakeOwnerOnlyFolder(const std::filesystem::path& folder) {
    const std::filesystem::path target = folder.empty() ? "." : folder;
    // Level by level, so every folder this call makes is owner-only from the start.
    std::filesystem::path level;
    for (const auto& part : target) {
        level /= part;
        if (::mkdir(level.c_str(), kFolderMode) == 0) {
            // The umask may have taken bits away that the owner needs.
            if (::chmod(level.c_str(), kFolderMode) != 0)
                return Describe(level, "cannot set its permissions", errno);
        } else if (errno != EEXIST) {
            return Describe(level, "cannot create the folder", errno);
        }
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return Describe(target, "cannot read the folder", errno);
    if (!S_ISDIR(st.st_mode)) return fmt::format("{}: not a folder", target.string());
    return Tighten(target, st);
}

std::optional<std::string> MakeOwnerOnlyFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return Describe(file, "cannot read the file", errno);
    }
    if (!S_ISREG(st.st_mode)) return fmt::format("{}: not a regular file", file.string());
    return Tighten(file, st);
}

}  // namespace arpg::runtime
