#pragma once
// Equipment rules on pieces and on the player's bag and storage: a piece's own attribute
// set, the bag and storage counters and the full test, the auto-sell and auto-smelt tests,
// scores and ids for new pieces. Stateless; main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/EquipEntity.h"
#include "model/RoleAttribute.h"

namespace arpg::gamedata {
struct equipCfgEntity;
}

namespace arpg::model {

class GamePlayer;

class EquipUtil {
public:
    // Rebuilds the piece's cached set: the primary and secondary slots as they are (any id,
    // so an empty slot leaves an entry 0), then each refine slot through its refine row.
    // Null when the piece is null or its equipment row is missing.
    static RoleAttribute* refreshAttribute(EquipEntity* piece);

    // "used/size" of the storage and of the bag; the bag leaves worn pieces out.
    [[nodiscard]] static std::string getStorageCountInfo(GamePlayer& player);
    [[nodiscard]] static std::string getBagCountInfo(GamePlayer& player);
    // The bag is full when it has no empty place: the same count of pieces as the counter,
    // worn pieces left out.
    [[nodiscard]] static bool checkEquipCapacity(GamePlayer& player);
    [[nodiscard]] static int32_t getEmptyEquipSlotCount(GamePlayer& player);
    // The pieces in the bag that take a place: the bag list less the pieces the main role wears.
    [[nodiscard]] static int32_t getBagUsedCount(const GamePlayer& player);

    // The service's rules for new drops, after the player's auto-sell settings.
    [[nodiscard]] static bool checkAutoSellEquip(GamePlayer& player, const gamedata::equipCfgEntity* row);
    [[nodiscard]] static bool checkAutoRoingLianEquip(GamePlayer& player,
                                                      const gamedata::equipCfgEntity* row);
    // (p1 + p2) × 2 + the four secondary values.
    [[nodiscard]] static int64_t calcEquipScore(const EquipEntity& piece);
    // Gives each piece in order the next id of the player's counter that no piece held in
    // the bag or the storage has. Always true.
    static bool createEquipsSync(const std::vector<EquipEntity*>& pieces, GamePlayer& player);

    // Refine maths shared by the attribute and the display text. v × limit is a 32-bit
    // product, × 0.01 in float.
    [[nodiscard]] static float refinePercent(int32_t value, int32_t limit);
    // Rounded half to even, at least 1.
    [[nodiscard]] static int32_t refineDamage(int32_t value, int32_t maxVal);
    // The ceiling, from 1 to maxVal.
    [[nodiscard]] static int32_t refineWearLevel(int32_t value, int32_t maxVal);
};

}  // namespace arpg::model
