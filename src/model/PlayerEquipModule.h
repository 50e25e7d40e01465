#pragma once
// The client's side of wearing and selling equipment: applies a successful wear reply to the
// logged-in player and previews the refine stones a sale would lose. Stateless; main thread.

#include <cstdint>

namespace arpg::model {

class GamePlayer;

class PlayerEquipModule {
public:
    // type 1 wears the bag piece, 2 takes it off, 3 wears it in place of the worn one; each
    // refused case shows its toast and leaves the model unchanged. True when applied.
    static bool onEquipDressRole(int64_t id, int32_t roleId, int32_t type);
    // The refine stones that selling would lose: one piece (id > 0), pieces of other
    // professions (quality -2), all (-1) or one quality (1..5); locked and worn pieces and the
    // storage never count, nor pieces that return their stones.
    [[nodiscard]] static int32_t onEquipSell(int64_t id, int32_t quality, GamePlayer& player);
};

}  // namespace arpg::model
