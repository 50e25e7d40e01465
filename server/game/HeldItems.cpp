/*
 * Reads an item's count so that a missing and an empty stack look alike.
 */
#include "server/game/HeldItems.h"

namespace arpg::server {

int64_t HeldCount(const model::PlayerData& data, int32_t itemId) {
    const model::ItemEntity* stack = data.getItemByItemId(itemId);
    return stack ? stack->itemCount : 0;
}

}  // namespace arpg::server
