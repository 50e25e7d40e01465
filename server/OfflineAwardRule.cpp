#include "server/OfflineAwardRule.h"

#include <algorithm>
#include <cmath>

#include "gamedata/mapDBModel.h"
#include "model/PlayerBattleModule.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/OleDate.h"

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

model::OfflineAward MakeOfflineAward(int32_t seconds, model::GamePlayer& player, double nowOle) {
    model::OfflineAward award;
    award.time = std::clamp(seconds, 0, model::SysBasicCfg::getMaxOfflineTime());
    const auto now = runtime::DateTimeFromOle(nowOle);
    if (!now) {
        runtime::LogError("game: the server clock {} is no date; player {} earns no offline award", nowOle,
                          player.getId());
        return award;
    }
    // The server knows no battle map but the one the state keeps (the estimate takes the
    // larger of it and the lowest map), and it has no player whose kill time it shortens.
    model::OfflineBattleOptions options;
    options.offlineSeconds = award.time;
    const model::OfflineBattleEstimate estimate =
        model::PlayerBattleModule::EstimateOffline(player, options, *now);
    award.exp = estimate.exp;
    const int32_t mapId =
        std::max(gamedata::mapEntity::getMinMapId(), player.getPlayerData().stateEntity.curBattleMap);
    if (const gamedata::mapEntity* map = gamedata::mapDBModel::Instance().Get(mapId)) {
        const int64_t kills = int64_t{estimate.kills} + estimate.bossKills;
        award.cion = kills * std::max(map->getCoinDrop(), 0);
    }
    return award;
}

}  // namespace arpg::server
