/*
 * Defines the static player state with its starting values and hands ResetAll to a reset hook that
 * restores them. The starting values stand both in the definitions and in ResetAll, so a change to
 * one, or a new member, has to be made in both places. The arrays come from Zeros, and
 * SavePlayerPosition records where the player is and in which scene.
 */
#include "kit/GlobalStatus.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::kit {

engine::Ref<engine::GameObject> GlobalStatus::mainPlayer;
bool GlobalStatus::freezeAll = false;
bool GlobalStatus::freezePlayer = false;
bool GlobalStatus::freezeCam = false;
bool GlobalStatus::menuOn = false;
int32_t GlobalStatus::saveSlot = 0;
std::string GlobalStatus::characterName;
int32_t GlobalStatus::characterId = 0;
int32_t GlobalStatus::level = 1;
int32_t GlobalStatus::atk = 0;
int32_t GlobalStatus::def = 0;
int32_t GlobalStatus::matk = 0;
int32_t GlobalStatus::mdef = 0;
int32_t GlobalStatus::exp = 0;
int32_t GlobalStatus::maxExp = 100;
int32_t GlobalStatus::maxHealth = 100;
int32_t GlobalStatus::maxMana = 100;
int32_t GlobalStatus::statusPoint = 0;
int32_t GlobalStatus::skillPoint = 0;
// Health and mana start full, equal to maxHealth and maxMana above.
int32_t GlobalStatus::health = 100;
int32_t GlobalStatus::mana = 100;
int32_t GlobalStatus::cash = 0;
// Zeros uses nothing but its argument, so it can run while the statics are still being
// initialised. Each call makes a separate array, so slots and quantities never start out sharing
// one.
SharedInts GlobalStatus::itemSlot = GlobalStatus::Zeros(kItemSlots);
SharedInts GlobalStatus::itemQuantity = GlobalStatus::Zeros(kItemSlots);
SharedInts GlobalStatus::equipment = GlobalStatus::Zeros(kEquipmentSlots);
int32_t GlobalStatus::weaponEquip = 0;
int32_t GlobalStatus::subWeaponEquip = 0;
int32_t GlobalStatus::armorEquip = 0;
int32_t GlobalStatus::hatEquip = 0;
int32_t GlobalStatus::glovesEquip = 0;
int32_t GlobalStatus::bootsEquip = 0;
int32_t GlobalStatus::accessoryEquip = 0;
// The lengths 8, 8, 30, 20 and 5 are repeated as literals in ResetAll and must stay equal there.
SharedInts GlobalStatus::shottcutId = GlobalStatus::Zeros(8);
SharedInts GlobalStatus::shottcutType = GlobalStatus::Zeros(8);
SharedInts GlobalStatus::skillListSlot = GlobalStatus::Zeros(30);
SharedInts GlobalStatus::questProgress = GlobalStatus::Zeros(20);
SharedInts GlobalStatus::questSlot = GlobalStatus::Zeros(5);
engine::Vec3 GlobalStatus::savePosition;
std::string GlobalStatus::savePointMap;

namespace {

// The process keeps this state across scenes; only the engine context's reset (tests)
// puts every member back to its first value.
void ResetAll() {
    GlobalStatus::mainPlayer.Reset();
    GlobalStatus::freezeAll = GlobalStatus::freezePlayer = GlobalStatus::freezeCam = false;
    GlobalStatus::menuOn = false;
    GlobalStatus::saveSlot = 0;
    GlobalStatus::characterName.clear();
    GlobalStatus::characterId = 0;
    GlobalStatus::level = 1;
    GlobalStatus::atk = GlobalStatus::def = GlobalStatus::matk = GlobalStatus::mdef = 0;
    GlobalStatus::exp = 0;
    GlobalStatus::maxExp = 100;
    GlobalStatus::maxHealth = GlobalStatus::maxMana = 100;
    GlobalStatus::statusPoint = GlobalStatus::skillPoint = 0;
    GlobalStatus::health = GlobalStatus::mana = 100;
    GlobalStatus::cash = 0;
    // The pointers get new arrays instead of having the old ones zeroed. Whoever still holds an
    // old array keeps its contents and no longer shares changes with this state.
    GlobalStatus::itemSlot = GlobalStatus::Zeros(GlobalStatus::kItemSlots);
    GlobalStatus::itemQuantity = GlobalStatus::Zeros(GlobalStatus::kItemSlots);
    GlobalStatus::equipment = GlobalStatus::Zeros(GlobalStatus::kEquipmentSlots);
    GlobalStatus::weaponEquip = GlobalStatus::subWeaponEquip = GlobalStatus::armorEquip = 0;
    GlobalStatus::hatEquip = GlobalStatus::glovesEquip = GlobalStatus::bootsEquip = 0;
    GlobalStatus::accessoryEquip = 0;
    GlobalStatus::shottcutId = GlobalStatus::Zeros(8);
    GlobalStatus::shottcutType = GlobalStatus::Zeros(8);
    GlobalStatus::skillListSlot = GlobalStatus::Zeros(30);
    GlobalStatus::questProgress = GlobalStatus::Zeros(20);
    GlobalStatus::questSlot = GlobalStatus::Zeros(5);
    GlobalStatus::savePosition = {};
    GlobalStatus::savePointMap.clear();
}

// Defined below the members, so their initialisers in this file have run before the hook is
// constructed.
const runtime::ResetHook kReset{ResetAll};

}  // namespace

// The result is never null; a count of 0 gives an empty array.
SharedInts GlobalStatus::Zeros(size_t count) {
    return std::make_shared<std::vector<int32_t>>(count, 0);
}

// Position and scene name are written together because a position only has meaning within its
// scene. The name is that of the scene current at the time of the call; it is not taken from the
// player object.
void GlobalStatus::SavePlayerPosition(const engine::GameObject& player) {
    savePosition = player.GetTransform().Position();
    savePointMap = engine::Scenes::Current();
}

}  // namespace arpg::kit
