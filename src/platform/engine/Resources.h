#pragma once
// The client's read-only access to the app's resources below the assets folder (table
// files under "Data/", text assets, layouts): the process's current runtime::AssetFolder.
// Main thread; the root is set once at start.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/AssetFolder.h"

namespace arpg::engine {

class Resources {
public:
    // The assets folder. Defaults to $ARPG_ASSETS, else "assets" in the working folder.
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();
    [[nodiscard]] static const runtime::AssetFolder& Folder() { return runtime::AssetFolder::Current(); }

    // The raw bytes of a text resource; nullopt when the path names none.
    // Paths are relative and may not climb out of the root.
    [[nodiscard]] static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path);
    [[nodiscard]] static std::optional<std::string> ReadText(std::string_view path);
    [[nodiscard]] static bool Exists(std::string_view path);
};

}  // namespace arpg::engine
