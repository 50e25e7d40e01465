#include "gamedata/StartupTables.h"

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

template <typename T>
void Load(std::vector<LoadedTable>& loaded) {
    auto& table = T::Instance();
    table.LoadData();
    loaded.push_back({table.AddressableName(), table.GetList().size()});
}

}  // namespace

std::vector<LoadedTable> LoadStartupTables() {
    std::vector<LoadedTable> loaded;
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
    return loaded;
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
