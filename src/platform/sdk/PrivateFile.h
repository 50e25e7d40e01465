#pragma once
// Small owner-only files of the user data folder (the local store account, the
// credential store and its key): whole-file reads and atomic replacement, so a
// process killed mid-write leaves the old file or the new one, never a mix.
// Any thread, one writer per path.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace arpg::sdk {

enum class ReadStatus { Ok, Missing, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
    std::string error;  // names the file; set when Failed
};

// Files above this size are refused unread: nothing of ours comes near it.
inline constexpr uintmax_t kMaxPrivateFileBytes = 1u << 20;

[[nodiscard]] FileRead ReadPrivateFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path` (mode 0600), flushes it to
// disk and renames it over `path`. Creates the folder (mode 0700) when missing
// and takes group and other access away from it when it is ours.
// Returns an error text naming the file, or nullopt on success.
[[nodiscard]] std::optional<std::string> WritePrivateFile(const std::filesystem::path& path,
                                                          std::string_view bytes);

// Moves an unreadable file out of the way as "<name>.corrupt" (replacing an
// older one), so that a fresh file can be written without destroying it.
[[nodiscard]] std::optional<std::string> SetAside(const std::filesystem::path& path);

// libsodium's one-time set-up; false when the library cannot start.
[[nodiscard]] bool SodiumReady();

}  // namespace arpg::sdk
