#pragma once
// The piece a panel was opened for, looked up again by its unique id each time the panel
// uses it, so that a piece sold, smelted or moved meanwhile is found where it now is, or
// not at all. Stateless; main thread only.

#include <cstdint>

namespace arpg::model {
class EquipEntity;
}

namespace arpg::screens {

// The logged-in player's bag piece, else storage piece, with that id; null for none or 0.
[[nodiscard]] model::EquipEntity* HeldPiece(int64_t id);

}  // namespace arpg::screens
