/*
 * Draws one entry from an award group: KelmRand picks an index by weight, and the entry at that
 * index is returned as a copy.
 */
#include "model/AwardUtil.h"

#include "gamedata/ItemTables.h"
#include "model/KelmRand.h"

namespace arpg::model {

std::optional<ItemInfo> AwardUtil::randomDrop(const gamedata::AwardGroupCfgDBModel& table, int32_t dropId,
                                              RandomSource& source) {
    const auto* group = table.Get(dropId);
    if (!group) return std::nullopt;
    const auto& infos = group->getItemInfos();
    const int32_t index = KelmRand::PickIndex(group->getItemWeights(), source);
    // The index comes from the weights but addresses the entries, so it is checked against both
    // ends.
    if (index < 0 || static_cast<std::size_t>(index) >= infos.size()) return std::nullopt;
    return infos[static_cast<std::size_t>(index)].clone();
}

std::optional<ItemInfo> AwardUtil::randomDrop(int32_t dropId) {
    return randomDrop(gamedata::AwardGroupCfgDBModel::Instance(), dropId, RandomSource::Run());
}

}  // namespace arpg::model
