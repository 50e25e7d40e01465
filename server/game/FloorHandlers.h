#pragma once
// The challenge floors: starting a floor (100004), its end once won (100005, paid with the
// floor's first-clear drops and what a win drops) and sweeping floors already passed (100006).

#include "server/game/HandlerTable.h"

namespace arpg::server {

void AddFloorHandlers(HandlerTable& table);

}  // namespace arpg::server
