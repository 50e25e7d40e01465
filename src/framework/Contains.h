#pragma once
// The client preferences kept in the engine's preference store: the live
// effect-sound switch and the sound manager's keys. Every read goes to the
// store (no cache). A bool is stored as int 1/0 and reads true only for 1.
// Main thread only.

#include <cstdint>

namespace arpg::framework {

class Contains {
public:
    [[nodiscard]] static bool IsSoundOn();  // "IsSoundOn", default 1
    static void SetIsSoundOn(bool on);
    [[nodiscard]] static bool IsMusicOn();  // "IsMusicOn", default 1
    static void SetIsMusicOn(bool on);
    [[nodiscard]] static float SoundMount();  // "SoundMount", default 1.0 (effect volume 0-1)
    static void SetSoundMount(float volume);
    [[nodiscard]] static float MusicMount();  // "MusicMount", default 1.0
    static void SetMusicMount(float volume);
    [[nodiscard]] static bool IsBatteryOn();  // "IsBatteryOn", default 0
    static void SetIsBatteryOn(bool on);
    [[nodiscard]] static bool IsNotificationOn();  // "IsNotificationOn", default 1
    static void SetIsNotificationOn(bool on);

    // Values nothing reads, kept for the classes that name them.
    static constexpr float value_boost_gold = 0.0f;
    static constexpr float value_boost_def = 1.0f;
    static constexpr float value_boost_dmg = 1.0f;
    static constexpr float value_boost_rate_drop_gold = 1.0f;
    static constexpr bool is_never_miss = false;
    static constexpr int32_t time_to_push = 36000;
    static constexpr int32_t Inventory_armor_quantity = 0;
    static constexpr int32_t Inventory_weapon_quantity = 0;
    static constexpr int32_t Inventory_shield_quantity = 0;
    static constexpr int32_t Inventory_trinket_quantity = 0;
    static constexpr int32_t Inventory_armor_quantity_added = 0;
    static constexpr int32_t Inventory_weapon_quantity_added = 0;
    static constexpr int32_t Inventory_shield_quantity_added = 0;
    static constexpr int32_t Inventory_trinket_quantity_added = 0;
    static constexpr float time_craft_reduced = 0.0f;
};

}  // namespace arpg::framework
