#pragma once
// The config tables the game service reads (roles, skills, items, maps, the bad-word list)
// and the word filter built from them, loaded once per process by the server's owner before
// the server's threads start, and only read after. The tables are process-wide and shared
// with a client living in the same process (tests): whoever loads first wins and the other
// reads the same rows.

#include "platform/runtime/AssetFolder.h"

namespace arpg::server {

class GameTables {
public:
    // Loads the start-up tables from `assets` and builds the word filter unless the tables
    // are loaded already. Throws runtime::LoadError naming the folder and the table that
    // failed; the tables loaded before it stay, so the process should stop (a second try
    // fails on their rows).
    static void Load(const runtime::AssetFolder& assets);
};

}  // namespace arpg::server
