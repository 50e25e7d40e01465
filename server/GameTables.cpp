#include "server/GameTables.h"

#include <mutex>
#include <vector>

#include "framework/IllegalWordsDetection.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SmallTables.h"
#include "gamedata/StartupTables.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Log.h"

namespace arpg::server {

void GameTables::Load(const runtime::AssetFolder& assets) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // The role table loads first and the bad-word table last: a non-empty last table
    // means a whole start-up load ran, here or in a client of the same process.
    if (!gamedata::BadwordCfgDBModel::Instance().GetList().empty() &&
        !gamedata::RoleCfgDBModel::Instance().GetList().empty()) {
        return;
    }
    model::SysBasicCfg::Init();
    std::vector<gamedata::LoadedTable> loaded;
    try {
        loaded = gamedata::LoadStartupTables(assets);
    } catch (const runtime::LoadError& e) {
        // The table's path is relative: say which assets folder it was looked for in.
        throw runtime::LoadError(assets.Root().string() + ": " + e.what());
    }
    framework::IllegalWordsDetection::Init();
    runtime::LogInfo("game: {} config tables loaded from {}", loaded.size(), assets.Root().string());
}

}  // namespace arpg::server
