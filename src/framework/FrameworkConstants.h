#pragma once
// The framework's constant tables: named vectors, animation constants, the
// default game configuration and the tag table.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/engine/Vec.h"

namespace arpg::framework {

class Vector {
public:
    static constexpr engine::Vec3 Vector3One{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec3 Vector3Zero{0.0f, 0.0f, 0.0f};
    // Far outside every scene: where hidden things are parked.
    static constexpr engine::Vec3 Vector3Null{10000.0f, 10000.0f, 10000.0f};
    static constexpr engine::Vec3 Vector3PunchScale{0.1f, 0.1f, 0.1f};
    static constexpr engine::Vec3 Vector3Right{1.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 Vector3Up{0.0f, 1.0f, 0.0f};
    static constexpr engine::Vec3 Vector3Half{0.5f, 0.5f, 0.5f};
};

// Animation and timing constants; nothing reads the float values yet (seconds,
// volumes 0-1).
class VariablesEnums {
public:
    static constexpr engine::Vec3 AnimationShakeLength{0.1f, 0.1f, 0.1f};
    static constexpr float AnimationDurationFade = 0.25f;
    static constexpr float FillAmountDurationFade = 0.5f;
    static constexpr float AnimationDurationShake = 0.2f;
    static constexpr float VolumeMusicPlayer = 1.0f;
    static constexpr float VolumeSoundPlayer = 1.0f;
    static constexpr float WaitForSeconds = 1.0f;
    static constexpr float WaitForHalfSeconds = 0.5f;
    static constexpr float WaitForDoubleFrame = 2.0f / 60.0f;
};

// The default game configuration, as a new one is made.
struct GameConfig {
    int32_t max_weapons_level = 30;
    int32_t max_armor_level = 30;
    int32_t max_shield_level = 16;
    int32_t max_trinket_level = 6;
    int32_t maximum_item_craft = 5;
    float max_time_craft = 6.0f;
    int32_t max_weapons_in_inventory = 4;
    int32_t max_shield_in_inventory = 4;
    int32_t max_trinket_in_inventory = 4;
    int32_t max_armor_in_inventory = 4;
    int32_t default_item_craft_level = 1;
    int32_t max_enemy_each_lvl = 10;
    int32_t min_gold_drop = 1;
    int32_t max_gold_drop = 3;
    float rate_drop_gold = 0.25f;
    float rate_def_to_effect_dmg = 0.7f;
};

class TagEnum {
public:
    enum class TagId : int32_t { Enemy = 0, Player = 1 };
    static constexpr std::string_view TagKey[] = {"Enemy", "Player"};

    // The tag of `id`; nullopt outside the table.
    [[nodiscard]] static constexpr std::optional<std::string_view> GetKey(int32_t id) {
        if (id < 0 || id >= int32_t(std::size(TagKey))) return std::nullopt;
        return TagKey[id];
    }
};

}  // namespace arpg::framework
