/*
 * Groups skills by profession and indexes upgrade costs by skill and level once the rows are in.
 * Both indexes hold pointers to the rows in m_List, not copies, so they are good only as long as
 * those rows live.
 */
#include "gamedata/SkillTables.h"

#include <algorithm>

namespace arpg::gamedata {

void Skill_CfgDBModel::Init() {
    ColumnDBModel::Init();
    for (const auto& row : m_List)
        jobSkills[row->Job].push_back(row);
}

const std::vector<const Skill_CfgEntity*>* Skill_CfgDBModel::GetJobSkills(int32_t job) const {
    // find instead of [] keeps an unknown job from gaining an empty list.
    auto it = jobSkills.find(job);
    return it == jobSkills.end() ? nullptr : &it->second;
}

void SkillLevelUpCfgEntity::Init() {
    itemIds.clear();
    itemCounts.clear();
    if (NeedItem.empty()) return;
    // One more piece than separators: "101:5|102:3" has one "|", so room for two.
    const auto pieces = static_cast<size_t>(std::count(NeedItem.begin(), NeedItem.end(), '|')) + 1;
    itemIds.reserve(pieces);
    itemCounts.reserve(pieces);
    ForEachPart(NeedItem, '|', [&](std::string_view piece) {
        const SmallSplit<2> parts(piece, ':');
        // Both vectors grow together or not at all, so itemIds[i] always belongs to itemCounts[i];
        // the example gives {101, 102} and {5, 3}.
        if (parts.size() != 2) return;
        itemIds.push_back(StrictInt(parts[0], "NeedItem"));
        itemCounts.push_back(StrictInt(parts[1], "NeedItem"));
    });
}

void SkillLevelUpCfgDBModel::Init() {
    ColumnDBModel::Init();
    byLevel_.Reserve(byLevel_.size() + m_List.size());
    for (const auto& row : m_List) {
        byLevel_.Add(row->SkillID, row->Level, row);
        // The maximum over all skills together, not per skill.
        if (row->Level > MaxLv) MaxLv = row->Level;
    }
    byLevel_.Build();
}

const SkillLevelUpCfgEntity* SkillLevelUpCfgDBModel::GetSkillLevelUpCfgEntity(int32_t skillId,
                                                                              int32_t lv) const {
    return byLevel_.Get(skillId, lv);
}

}  // namespace arpg::gamedata
