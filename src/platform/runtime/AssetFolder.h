#pragma once
// A read-only folder of the app's resources (table files under "Data/", text assets,
// layouts). Resource paths are relative and may not climb out of the root. A folder is an
// immutable value: any thread may read through its own one. The process also has a current
// folder, the client's, which the engine's resource accessor and the tables' plain load use;
// it is set on the main thread at start, and the server never reads it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace arpg::runtime {

class AssetFolder {
public:
    explicit AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // $ARPG_ASSETS, else "assets" in the working folder.
    [[nodiscard]] static std::filesystem::path DefaultRoot();
    // The client's folder; DefaultRoot until SetCurrent.
    [[nodiscard]] static const AssetFolder& Current();
    static void SetCurrent(std::filesystem::path root);

    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
    // The file a resource path names below the root; nullopt for an empty or absolute path
    // or one that climbs out ("a/../../etc").
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    // The raw bytes of a resource; nullopt when the path names no readable file.
    [[nodiscard]] std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path) const;
    [[nodiscard]] std::optional<std::string> ReadText(std::string_view path) const;
    [[nodiscard]] bool Exists(std::string_view path) const;

private:
    std::filesystem::path root_;
};

}  // namespace arpg::runtime
