#pragma once
// What the equipment screens ask of the player model before they offer a piece: whether
// the main role may wear it now, and which piece it wears on a part. Shared by the icon's
// red dot, the bag's better-piece dots and one-key equip, and the selection popup.
// Stateless; main thread only. The logged-in player they are asked of is CurrentPlayer().

#include <cstdint>

#include "screens/HeldItems.h"

namespace arpg::gamedata {
struct equipCfgEntity;
}

namespace arpg::screens {

// The piece's equipment row when the role may wear it now: the row exists, is for any
// profession or the role's, and its level less the role's level less the piece's
// wear-level bonus (attribute 2016, the piece's attributes built first when it has none)
// is 0 or below. Null otherwise.
[[nodiscard]] const gamedata::equipCfgEntity* WearableRow(model::EquipEntity& piece,
                                                          const model::RoleEntity& role);

// The piece the main role wears on `part`, or null when the part is empty. A worn id
// that names no bag piece is kept in the model (the server owns it) and the part counts
// as empty; with `logMissing` a line naming the part and the id is logged.
[[nodiscard]] model::EquipEntity* WornPiece(model::PlayerData& data, int32_t part, bool logMissing = true);

}  // namespace arpg::screens
