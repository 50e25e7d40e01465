/*
 * Turns a scene id into its name by indexing SceneKey, refusing ids outside the table.
 */
#include "framework/SceneEnum.h"

#include <iterator>

#include "platform/runtime/Log.h"

namespace arpg::framework {

std::optional<std::string_view> SceneEnum::GetKey(int32_t id) {
    if (id < 0 || id >= int32_t(std::size(SceneKey))) {
        runtime::LogError("scene table: no scene with id {}", id);
        return std::nullopt;
    }
    // The id is the index: 1 gives 1.Scene-Init.
    return SceneKey[id];
}

}  // namespace arpg::framework
