#pragma once
// The bot players a fresh database starts with, so that the rank lists and the arena have
// someone in them: a few characters of every profession, levels 20 to 55, each wearing a
// piece of the equipment table on every part and knowing the skills its level allows, so a
// copy of one can fight. Made once at server start, before any thread of the server runs.
//
// A bot's account has an id below 1 (-1, -2, ...) and no name, no password and a store user
// id longer than any login accepts (AccountStore::kMaxStoreUserIdBytes), so no login can
// ever reach it, and no token is ever issued for it.

#include <cstddef>
#include <string>

#include "server/Fwd.h"

namespace arpg::server {

inline constexpr std::size_t kBotCount = 6;

// Seeds the bots into the database at `dbPath` (whose schema AccountStore made) when it is
// fresh: no account of a login (id above 0) exists. A start that finds some bot missing in a
// fresh database (one that stopped while seeding) makes the rest; a database someone logged
// into is never seeded. The config tables must be loaded. Gives the number of bots made;
// a database error is logged and gives 0 (the server runs without them).
std::size_t SeedBotPlayers(const std::string& dbPath, PlayerStore& players, double nowOle);

}  // namespace arpg::server
