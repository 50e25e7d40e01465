/*
 * Maps relative resource paths to files below a root and reads them whole. Reads and existence
 * checks both go through Resolve, so its path rules hold for each, and failure comes back as
 * nullopt or false.
 */
#include "platform/runtime/AssetFolder.h"

#include <cstdlib>
#include <fstream>

namespace arpg::runtime {

namespace {

AssetFolder& CurrentSlot() {
    // Built on first use. SetCurrent assigns into this same object, so a reference held from
    // Current() shows the new root.
    static AssetFolder current(AssetFolder::DefaultRoot());
    return current;
}

}  // namespace

std::filesystem::path AssetFolder::DefaultRoot() {
    const char* env = std::getenv("ARPG_ASSETS");
    // An empty ARPG_ASSETS counts as unset.
    return std::filesystem::path(env && *env ? env : "assets");
}

const AssetFolder& AssetFolder::Current() {
    return CurrentSlot();
}

void AssetFolder::SetCurrent(std::filesystem::path root) {
    CurrentSlot() = AssetFolder(std::move(root));
}

std::optional<std::filesystem::path> AssetFolder::Resolve(std::string_view path) const {
    std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute()) return std::nullopt;
    // Depth below the root so far. "a/../../etc" normalizes to "../etc", whose first part takes it
    // to -1 and is refused.
    int depth = 0;
    for (const auto& part : rel.lexically_normal()) {
        if (part == "..") {
            if (--depth < 0) return std::nullopt;
        } else if (part != ".") {
            ++depth;
        }
    }
    return root_ / rel;
}

std::optional<std::vector<uint8_t>> AssetFolder::ReadBytes(std::string_view path) const {
    auto full = Resolve(path);
    if (!full) return std::nullopt;
    // With an error code the check reports failure as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*full, ec)) return std::nullopt;
    std::ifstream in(*full, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file; a file that changes size meanwhile reads what is there.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    // An empty file gives an empty vector, not nullopt.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> AssetFolder::ReadText(std::string_view path) const {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool AssetFolder::Exists(std::string_view path) const {
    auto full = Resolve(path);
    std::error_code ec;
    return full && std::filesystem::is_regular_file(*full, ec);
}

}  // namespace arpg::runtime
