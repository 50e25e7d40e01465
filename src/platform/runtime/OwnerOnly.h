#pragma once
// Owner-only folders and files for what identifies the player and the account
// (the user data folder with the prefs, the local store account and the
// credential store): folders made 0700, and no group or other access left on
// the folders and files that exist (a 0644 file becomes 0600). Only what belongs to this
// process's user is tightened; a folder or file of another user is left as it
// is, with a warning in the log. Any thread.

#include <filesystem>
#include <optional>
#include <string>

namespace arpg::runtime {

// Creates the missing levels of `folder` as 0700 and takes group and other
// access away from an existing folder of ours. Returns an error text naming the
// folder, or nullopt.
[[nodiscard]] std::optional<std::string> MakeOwnerOnlyFolder(const std::filesystem::path& folder);

// Takes group and other access away from an existing file of ours; a missing
// file is no error. Returns an error text naming the file, or nullopt.
[[nodiscard]] std::optional<std::string> MakeOwnerOnlyFile(const std::filesystem::path& file);

}  // namespace arpg::runtime
