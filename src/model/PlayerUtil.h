#pragma once
// Role-level rules on attribute sets: the role's totals, the secondary stats derived from the four primary
// stats, fight power, and a random split of a number. Stateless; main thread.

#include <cstdint>
#include <vector>

#include "model/RoleAttribute.h"

namespace arpg::model {

class GamePlayer;
class RoleEntity;

class PlayerUtil {
public:
    // Recomputes the role's totals in place and returns them: the base set, each worn piece's
    // own set (found in the player's bag), the enhancement of each part, then the derived stats
    // for the profession of the role's RoleCfg row. Without a player no piece is found.
    static RoleAttribute& refreshAttribute(GamePlayer* player, RoleEntity& role);
    // Adds the stats derived from STRENGHT, AGILITY, INTELLECT and STAMINA (read once at the start),
    // then the max-life bonus and the percentage bonuses, all in 32-bit float truncated toward zero.
    // Profession counts modulo 1000 (monsters and mercenaries as their base one). The player and
    // role play no part; callers may pass null.
    static void updateSecondaryAttribute(const GamePlayer* player, const RoleEntity* role,
                                         RoleAttribute& attribute, int32_t profession);
    // 32-bit fight power, summed left to right in float.
    [[nodiscard]] static int32_t calcFightValue(const RoleAttribute& attribute);
    // `pert` parts (1 to 4) of totalCount; another pert gives an empty list, a failing draw the
    // parts built so far.
    [[nodiscard]] static std::vector<int32_t> randomRoleSecondlyAttr(int32_t totalCount, int32_t pert);
};

}  // namespace arpg::model
