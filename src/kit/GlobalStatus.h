#pragma once
// The kit's global player state: the freeze flags that stop the player, companions,
// enemies and camera while an event or a window runs, the main player object, and the
// copy of the player that the save slots store. Static members only, set once when the
// process first touches them and kept across scene changes; main thread only.
//
// The item, quantity, equipment and learned-skill arrays are shared owners: the save
// and load steps hand the very arrays over between this state and the player's
// inventory, so a change through either side is seen by the other until one side is
// given a new array.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec.h"

namespace arpg::kit {

// One shared array of ints.
using SharedInts = std::shared_ptr<std::vector<int32_t>>;

class GlobalStatus {
public:
    GlobalStatus() = delete;

    // Null until the attack controller, a respawn or an event sets it; reads null once
    // that object is destroyed.
    static engine::Ref<engine::GameObject> mainPlayer;

    static bool freezeAll;     // everything stands still (kit events and windows raise it)
    static bool freezePlayer;  // the player alone; nothing raises it, its readers test it
    static bool freezeCam;     // the follow camera stops following
    static bool menuOn;        // one of the kit's windows is open

    static int32_t saveSlot;  // 0, 1 or 2
    static std::string characterName;
    static int32_t characterId;
    static int32_t level;
    static int32_t atk;
    static int32_t def;
    static int32_t matk;
    static int32_t mdef;
    static int32_t exp;
    static int32_t maxExp;
    static int32_t maxHealth;
    static int32_t maxMana;
    static int32_t statusPoint;
    static int32_t skillPoint;
    static int32_t health;
    static int32_t mana;
    static int32_t cash;

    // Lengths of the inventory's live arrays, which these are handed over with.
    static constexpr size_t kItemSlots = 16;
    static constexpr size_t kEquipmentSlots = 8;

    static SharedInts itemSlot;      // item id per slot, 0 = empty
    static SharedInts itemQuantity;  // the stack size of the slot with the same index
    static SharedInts equipment;     // carried equipment ids, 0 = empty

    // Worn equipment ids, 0 = none.
    static int32_t weaponEquip;
    static int32_t subWeaponEquip;
    static int32_t armorEquip;
    static int32_t hatEquip;
    static int32_t glovesEquip;
    static int32_t bootsEquip;
    static int32_t accessoryEquip;

    static SharedInts shottcutId;     // 8: the shortcut bar's ids
    static SharedInts shottcutType;   // 8: and kinds
    static SharedInts skillListSlot;  // 30: learned skill ids, 0 = free
    static SharedInts questProgress;  // 20: progress per quest id
    static SharedInts questSlot;      // 5: accepted quest ids, 0 = free

    static engine::Vec3 savePosition;  // respawn and load position
    static std::string savePointMap;   // scene of the respawn point, "" for none

    // savePosition = the object's position; savePointMap = the active scene's name.
    static void SavePlayerPosition(const engine::GameObject& player);

    // A new array of `count` zeros.
    [[nodiscard]] static SharedInts Zeros(size_t count);
};

}  // namespace arpg::kit
