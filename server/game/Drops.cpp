#include "server/game/Drops.h"

#include <algorithm>

#include "gamedata/ItemTables.h"
#include "model/AwardUtil.h"
#include "platform/runtime/Log.h"

namespace arpg::server {
namespace {

// A group entry's count is a number of picks; the tables give 1, and no entry may loop long.
constexpr int32_t kMostPicks = 100;

}  // namespace

void RollDrops(const model::DropItems& list, model::AwardItems& awards, model::RandomSource& random) {
    for (const model::DropItems::Item& item : list.calcDrop(random)) {
        if (item.id != 0) {
            awards.addItem(item);
            continue;
        }
        const int32_t picks = std::clamp(item.count, 0, kMostPicks);
        for (int32_t i = 0; i < picks; ++i) {
            const auto picked =
                model::AwardUtil::randomDrop(gamedata::AwardGroupCfgDBModel::Instance(), item.type, random);
            if (!picked) {
                runtime::LogWarn("drop: award group {} gives nothing; left out", item.type);
                break;
            }
            awards.addItem(*picked);
        }
    }
}

}  // namespace arpg::server
