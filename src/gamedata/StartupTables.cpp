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
void Load(std::vector<LoadedTable>& loaded, const runtime::AssetFolder& assets) {
    auto& table = T::Instance();
    table.LoadData(assets);
    loaded.push_back({table.AddressableName(), table.GetList().size()});
}

}  // namespace

std::vector<LoadedTable> LoadStartupTables() {
    return LoadStartupTables(runtime::AssetFolder::Current());
}

std::vector<LoadedTable> LoadStartupTables(const runtime::AssetFolder& assets) {
    std::vector<LoadedTable> loaded;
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
