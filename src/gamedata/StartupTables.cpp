/*
 * Runs the start-up loads one after another and gathers a name and row count for each, then offers
 * a separate check of references between the loaded tables. Each load goes through the Load
 * template, which fills the table's shared instance and reports it. CheckStartupTables reads those
 * same instances, so it has to run after the loads.
 */
#include "gamedata/StartupTables.h"

#include <utility>

#include "gamedata/ConfigUtil.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/SmallTables.h"
#include "gamedata/mapDBModel.h"

namespace arpg::gamedata {

namespace {

// The tables loaded so far and who hears of each one as it loads.
struct Progress {
    std::vector<LoadedTable> tables;
    // A reference, not a copy: the caller's function must outlive the Progress, which it does as
    // both end with the LoadStartupTables call.
    const std::function<void(const LoadedTable&)>& onLoaded;
};

// The entry is added after LoadData returns, so a table whose load throws is neither listed nor
// reported.
template <typename T>
void Load(Progress& loaded, const runtime::AssetFolder& assets) {
    auto& table = T::Instance();
    table.LoadData(assets);
    loaded.tables.push_back({table.AddressableName(), table.GetList().size()});
    // An empty std::function would throw when called, hence the test. The reference handed over
    // may dangle after the next push_back, so a listener that keeps the entry must copy it.
    if (loaded.onLoaded) loaded.onLoaded(loaded.tables.back());
}

}  // namespace

std::vector<LoadedTable> LoadStartupTables(const std::function<void(const LoadedTable&)>& onLoaded) {
    return LoadStartupTables(runtime::AssetFolder::Current(), onLoaded);
}

std::vector<LoadedTable> LoadStartupTables(const runtime::AssetFolder& assets,
                                           const std::function<void(const LoadedTable&)>& onLoaded) {
    // A new table belongs below every table it looks up while loading.
    Progress loaded{{}, onLoaded};
    Load<RoleCfgDBModel>(loaded, assets);
    Load<EquipEnhaCfgDBModel>(loaded, assets);
    Load<AwardGroupCfgDBModel>(loaded, assets);
    Load<itemCfgDBModel>(loaded, assets);
    Load<battleParameterDBModel>(loaded, assets);
    Load<buffDBModel>(loaded, assets);
    Load<MonsterCfgDBModel>(loaded, assets);
    Load<equipBaptizeCfgDBModel>(loaded, assets);
    Load<equipCfgDBModel>(loaded, assets);
    Load<profLevelAttrDBModel>(loaded, assets);
    Load<roleLevelExpDBModel>(loaded, assets);
    Load<vipPrivilegeCfgDBModel>(loaded, assets);
    Load<shopCfgDBModel>(loaded, assets);
    Load<mapDBModel>(loaded, assets);
    Load<Skill_CfgDBModel>(loaded, assets);
    Load<SkillLevelUpCfgDBModel>(loaded, assets);
    Load<helpCfgDBModel>(loaded, assets);
    Load<vipWelfareCfgDBModel>(loaded, assets);
    Load<missionDBModel>(loaded, assets);
    Load<BadwordCfgDBModel>(loaded, assets);
    // A member of a local is not moved on return by itself; without std::move the vector would be
    // copied.
    return std::move(loaded.tables);
}

bool CheckStartupTables() {
    bool ok = itemCfgDBModel::Instance().CheckContents();
    for (const auto& group : AwardGroupCfgDBModel::Instance().GetList()) {
        // The check stands left of && so that it still runs, and logs, after an earlier miss; with
        // ok first, the first miss would end the checking.
        for (const auto& info : group->itemInfos)
            ok = ConfigUtil::check(info.itemType, info.itemId) && ok;
    }
    for (const auto& map : mapDBModel::Instance().GetList())
        ok = map->checkValid() && ok;
    return ok;
}

}  // namespace arpg::gamedata
