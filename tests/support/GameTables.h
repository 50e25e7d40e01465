#pragma once
// The config tables and game constants as the client has them after its start-up,
// for tests of screens and flows that read the role, item or equipment tables.
// Header only: the tests that include it link the game libraries.

#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/SysBasicCfg.h"

namespace arpg::support {

// Forgets any tables loaded before, then loads the build's startup tables.
inline void LoadGameTables() {
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
    model::SysBasicCfg::Init();
    (void)gamedata::LoadStartupTables();
    model::SysBasicCfg::ClientInit();
}

inline void ResetGameTables() {
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
}

}  // namespace arpg::support
