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
    const std::function<void(const LoadedTable&)>& onLoaded;
};

template <typename T>
void Load(Progress& loaded) {
    auto& table = T::Instance();
    table.LoadData();
    loaded.tables.push_back({table.AddressableName(), table.GetList().size()});
    if (loaded.onLoaded) loaded.onLoaded(loaded.tables.back());
}

}  // namespace

std::vector<LoadedTable> LoadStartupTables(const std::function<void(const LoadedTable&)>& onLoaded) {
    Progress loaded{{}, onLoaded};
    Load<RoleCfgDBModel>(loaded);
    Load<EquipEnhaCfgDBModel>(loaded);
    Load<AwardGroupCfgDBModel>(loaded);
    Load<itemCfgDBModel>(loaded);
    Load<battleParameterDBModel>(loaded);
    Load<buffDBModel>(loaded);
    Load<MonsterCfgDBModel>(loaded);
    Load<equipBaptizeCfgDBModel>(loaded);
    Load<equipCfgDBModel>(loaded);
    Load<profLevelAttrDBModel>(loaded);
    Load<roleLevelExpDBModel>(loaded);
    Load<vipPrivilegeCfgDBModel>(loaded);
    Load<shopCfgDBModel>(loaded);
    Load<mapDBModel>(loaded);
    Load<Skill_CfgDBModel>(loaded);
    Load<SkillLevelUpCfgDBModel>(loaded);
    Load<helpCfgDBModel>(loaded);
    Load<vipWelfareCfgDBModel>(loaded);
    Load<missionDBModel>(loaded);
    Load<BadwordCfgDBModel>(loaded);
    return std::move(loaded.tables);
}

bool CheckStartupTables() {
    bool ok = itemCfgDBModel::Instance().CheckContents();
    for (const auto& group : AwardGroupCfgDBModel::Instance().GetList()) {
        for (const auto& info : group->itemInfos)
            ok = ConfigUtil::check(info.itemType, info.itemId) && ok;
    }
    for (const auto& map : mapDBModel::Instance().GetList())
        ok = map->checkValid() && ok;
    return ok;
}

}  // namespace arpg::gamedata
