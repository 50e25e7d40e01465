#pragma once
// Rewarded adverts and the offline award: settling a watched advert for diamonds (100024)
// and claiming the award for the time away, once, plain or doubled (100028).

#include "server/game/HandlerTable.h"

namespace arpg::server {

// The least time between two settled adverts, on the server clock: the shortest wait the
// client itself keeps after an advert before it offers the next.
inline constexpr double kAdvertCooldownSeconds = 5.0;

void AddAdvertHandlers(HandlerTable& table);

}  // namespace arpg::server
