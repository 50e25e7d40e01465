#pragma once
// The battle on a map: entering a map (100001), the client's spawn reports (100002) and its
// kill reports (100040, answered by a message of the same id with what the kill paid).

#include "server/game/HandlerTable.h"

namespace arpg::server {

void AddMapHandlers(HandlerTable& table);

}  // namespace arpg::server
