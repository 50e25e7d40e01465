#pragma once
// The rank lists and the arena: the level rank list (80001), the arena rank list (80004),
// the opponents on offer (91001), an arena fight's start (91002) and end (91003).

#include "server/game/HandlerTable.h"

namespace arpg::server {

void AddArenaHandlers(HandlerTable& table);

}  // namespace arpg::server
