#pragma once
// Loads the twenty config tables of start-up in their binding order: later tables look
// up earlier ones while they build their indexes (equipment needs RoleCfg and
// equipBaptizeCfg, maps need AwardGroupCfg and equipCfg, shops need itemCfg).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/AssetFolder.h"

namespace arpg::gamedata {

struct LoadedTable {
    std::string name;
    std::size_t rows = 0;
};

// Loads each table once, in order, from `assets` (the client's current folder unless
// given); the first failure throws runtime::LoadError and leaves the later tables
// unloaded. `onLoaded` hears of each table as soon as it has loaded, before the next one
// is read, so a failed start-up still reports the tables that did load. Returns each
// table's name and row count.
std::vector<LoadedTable> LoadStartupTables(const std::function<void(const LoadedTable&)>& onLoaded = {});
std::vector<LoadedTable> LoadStartupTables(const runtime::AssetFolder& assets,
                                           const std::function<void(const LoadedTable&)>& onLoaded = {});

// The config-string checks over the loaded set: box contents, award groups and maps name
// only rows that exist. Each miss is logged; true when there is none.
[[nodiscard]] bool CheckStartupTables();

}  // namespace arpg::gamedata
