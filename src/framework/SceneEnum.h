#pragma once
// The small table of scene names the scene-change service loads by id.

#include <cstdint>
#include <optional>
#include <string_view>

namespace arpg::framework {

class SceneEnum {
public:
    enum class SceneId : int32_t { Scene_Dev = 0, Scene_Init = 1, Scene_Loading = 2, Scene_Empty = 3 };

    static constexpr std::string_view SceneKey[] = {"3.Scene-Dev", "1.Scene-Init", "2.Scene-Loading",
                                                    "4.Scene-Empty"};

    // The scene name of `id`; an id outside the table is logged and gives nullopt.
    [[nodiscard]] static std::optional<std::string_view> GetKey(int32_t id);
    [[nodiscard]] static std::optional<std::string_view> GetKey(SceneId id) { return GetKey(int32_t(id)); }
};

}  // namespace arpg::framework
