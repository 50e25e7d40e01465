#include "gamedata/RoleTables.h"

#include <algorithm>

#include "model/Const.h"

namespace arpg::gamedata {

using model::Const;

void RoleCfgEntity::Init() {
    skillIds.clear();
    if (skills.empty()) return;
    for (auto part : Split(skills, ',')) {
        int32_t id = StrictInt(Trim(part), "skills");
        if (id > 0) skillIds.push_back(id);
    }
}

void profLevelAttrEntity::Init() {
    attribute = model::RoleAttribute();
    attribute.add(Const::attr::STRENGHT, int64_t{strenght});
    attribute.add(Const::attr::AGILITY, int64_t{agility});
    attribute.add(Const::attr::INTELLECT, int64_t{intellect});
    attribute.add(Const::attr::STAMINA, int64_t{stamina});
    attribute.add(Const::attr::HP, int64_t{hp});
    attribute.add(Const::attr::MP, int64_t{mp});
    attribute.add(Const::attr::MINDMG, int64_t{minDmg});
    attribute.add(Const::attr::MAXDMG, int64_t{maxDmg});
    attribute.add(Const::attr::ARMOR, int64_t{armor});
    attribute.add(Const::attr::PHYDEF, int64_t{phyDef});
    attribute.add(Const::attr::MAGDEF, int64_t{magDef});
    attribute.add(Const::attr::HIT, int64_t{hit});
    attribute.add(Const::attr::CRITICAL, int64_t{critical});
    attribute.add(Const::attr::DODGE, int64_t{dodge});
    attribute.add(Const::attr::RESILIENCE, int64_t{resilience});
    attribute.add(Const::attr::RECOVERMP, int64_t{recoverMp});
}

void profLevelAttrDBModel::Init() {
    ColumnDBModel::Init();
    for (const auto& row : m_List)
        Datas[row->profession][row->level] = row.get();
}

const profLevelAttrEntity* profLevelAttrDBModel::getProfLevelAttr(int32_t prof, int32_t level) const {
    auto byProf = Datas.find(prof);
    if (byProf == Datas.end()) return nullptr;
    auto byLevel = byProf->second.find(level);
    return byLevel == byProf->second.end() ? nullptr : byLevel->second;
}

void roleLevelExpDBModel::Init() {
    ColumnDBModel::Init();
    MaxLevel = 0;
    for (const auto& row : m_List)
        MaxLevel = std::max(MaxLevel, row->Id);
}

}  // namespace arpg::gamedata
