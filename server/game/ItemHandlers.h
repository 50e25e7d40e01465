#pragma once
// Items and the shop: buying arena fights, challenge attempts and shop slots (100023) with
// the shop's counts of the day (100027), using the experience item (100030) and the
// battle's potions (100031), the profession change (100035), the rename (100026), gift
// codes (100025) and the player's settings (100029, a message).

#include "server/game/HandlerTable.h"

namespace arpg::server {

void AddItemHandlers(HandlerTable& table);

}  // namespace arpg::server
