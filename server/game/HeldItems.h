#pragma once
// What a player holds of an item, as the game handlers check it before they take a cost.
// Stateless.

#include <cstdint>

#include "model/PlayerData.h"

namespace arpg::server {

// The count of the player's stack of `itemId`; 0 when there is none.
[[nodiscard]] int64_t HeldCount(const model::PlayerData& data, int32_t itemId);

}  // namespace arpg::server
