#pragma once
// The config tables the game service reads (roles, skills, items, maps, the bad-word
// list), loaded once per process. The tables are process-wide and shared with a client
// living in the same process (end-to-end tests): whoever loads first wins and the other
// reads the same rows. Safe from any thread; loading itself is serialised.

#include <filesystem>

namespace arpg::server {

class GameTables {
public:
    // Loads the start-up tables and builds the word filter from the bad-word table unless
    // the tables are loaded already. An empty `assetsDir` keeps the resource root as it
    // is ($ARPG_ASSETS or ./assets); another one becomes the root before loading.
    // Throws runtime::LoadError naming the table that failed; the tables loaded before it
    // stay, so the process should stop (a second try fails on their rows).
    static void Ensure(const std::filesystem::path& assetsDir);
};

}  // namespace arpg::server
