/*
 * Forwards its calls to the process's current runtime::AssetFolder and holds no state of its own,
 * so after SetRoot later reads, existence checks and Root() go to the new folder.
 */
#include "platform/engine/Resources.h"

namespace arpg::engine {

void Resources::SetRoot(std::filesystem::path root) {
    runtime::AssetFolder::SetCurrent(std::move(root));
}
const std::filesystem::path& Resources::Root() {
    return Folder().Root();
}

std::optional<std::vector<uint8_t>> Resources::ReadBytes(std::string_view path) {
    return Folder().ReadBytes(path);
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
    return Folder().ReadText(path);
}

bool Resources::Exists(std::string_view path) {
    return Folder().Exists(path);
}

}  // namespace arpg::engine
