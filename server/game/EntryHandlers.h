#pragma once
// Entering the game: the token check that opens a session and hands over the player
// (10000), character creation (0x64000002), the heartbeat clock (100032/100033), the
// notice board and the client's one-way leave and pause reports.

#include "server/game/HandlerTable.h"

namespace arpg::server {

void AddEntryHandlers(HandlerTable& table);

}  // namespace arpg::server
