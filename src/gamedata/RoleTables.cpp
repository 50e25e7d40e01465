/*
 * Derives what the role tables need beyond their raw columns. The Init of a row turns its columns
 * into a skill id list or an attribute set, while the Init of a table runs ColumnDBModel::Init()
 * first and then walks m_List to build the profession and level index or to find the highest
 * level. getProfLevelAttr answers from that index alone, so it finds nothing before the table has
 * loaded.
 */
#include "gamedata/RoleTables.h"

#include <algorithm>
#include <utility>

#include "model/Const.h"

namespace arpg::gamedata {

using model::Const;

void RoleCfgEntity::Init() {
    skillIds.clear();
    if (skills.empty()) return;
    ForEachPart(skills, ',', [&](std::string_view part) {
        int32_t id = StrictInt(Trim(part), "skills");
        // Zero and negative ids are dropped: "1001, 0,1002" gives 1001 and 1002, with Trim taking
        // the space off before StrictInt sees the part.
        if (id > 0) skillIds.push_back(id);
    });
}

void profLevelAttrEntity::Init() {
    const model::RoleAttribute::Entry values[] = {{Const::attr::STRENGHT, strenght},
                                                  {Const::attr::AGILITY, agility},
                                                  {Const::attr::INTELLECT, intellect},
                                                  {Const::attr::STAMINA, stamina},
                                                  {Const::attr::HP, hp},
                                                  {Const::attr::MP, mp},
                                                  {Const::attr::MINDMG, minDmg},
                                                  {Const::attr::MAXDMG, maxDmg},
                                                  {Const::attr::ARMOR, armor},
                                                  {Const::attr::PHYDEF, phyDef},
                                                  {Const::attr::MAGDEF, magDef},
                                                  {Const::attr::HIT, hit},
                                                  {Const::attr::CRITICAL, critical},
                                                  {Const::attr::DODGE, dodge},
                                                  {Const::attr::RESILIENCE, resilience},
                                                  {Const::attr::RECOVERMP, recoverMp}};
    // Cleared first so that no value from an earlier run stays in the set.
    attribute.clear();
    attribute.addAll(values);
}

void profLevelAttrDBModel::Init() {
    ColumnDBModel::Init();
    byLevel_.Reserve(byLevel_.size() + m_List.size());
    for (const auto& row : m_List)
        byLevel_.Add(row->profession, row->level, row);
    // Get searches by halves and relies on this sort. Of two rows for profession 1, level 5, the
    // later one in m_List stays.
    byLevel_.Build();
}

const profLevelAttrEntity* profLevelAttrDBModel::getProfLevelAttr(int32_t prof, int32_t level) const {
    return byLevel_.Get(prof, level);
}

void roleLevelExpDBModel::Init() {
    ColumnDBModel::Init();
    // Reset first, so a reload with fewer levels does not keep the old maximum.
    MaxLevel = 0;
    for (const auto& row : m_List)
        MaxLevel = std::max(MaxLevel, row->Id);
}

}  // namespace arpg::gamedata
