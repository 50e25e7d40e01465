#include "server/OfflineAwardRule.h"

#include <algorithm>
#include <cmath>

#include "gamedata/mapDBModel.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Numbers.h"

namespace arpg::server {
namespace {

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

int32_t OfflineSeconds(double fromOle, double toOle) {
    // A date of this century carries the time of day to some microseconds only, so a
    // difference of whole seconds can come out just below them: count whole milliseconds.
    const double seconds = std::nearbyint((toOle - fromOle) * kSecondsPerDay * 1000.0) / 1000.0;
    if (!(seconds > 0)) return 0;  // also NaN
    const double longest = model::SysBasicCfg::getMaxOfflineTime();
    return runtime::ToInt32(std::floor(std::min(seconds, longest)));
}

model::OfflineAward MakeOfflineAward(int32_t seconds, const model::PlayerData& data) {
    model::OfflineAward award;
    award.time = std::clamp(seconds, 0, model::SysBasicCfg::getMaxOfflineTime());
    const auto& maps = gamedata::mapDBModel::Instance();
    const gamedata::mapEntity* map = maps.Get(data.stateEntity.curBattleMap);
    if (!map) map = maps.Get(gamedata::mapEntity::getMinMapId());
    if (!map) return award;
    const int64_t kills = award.time / kSecondsPerOfflineKill;
    award.cion = kills * std::max(map->getCoinDrop(), 0);
    award.exp = kills * std::max(map->getExpDrop(), 0);
    return award;
}

}  // namespace arpg::server
