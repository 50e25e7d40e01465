#pragma once
// The estimate of idle fighting on the player's current map: seconds per kill and experience per
// minute over the offline period, shown on the main screen and paid by the offline award. Reads
// the player model and the tables, changes nothing. Stateless; main thread (or the server's
// owner of the player).

#include <cstdint>
#include <optional>
#include <vector>

#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/DateTime.h"

namespace arpg::model {

// What the caller knows that the model does not keep.
struct OfflineBattleOptions {
    // The battle's current map; 0 or less stands for the smallest map id. The state's map
    // wins when it is larger.
    int32_t battleMapId = 0;
    // Players whose kill time is held at fastKillSeconds at most (never below 2 s): a setting
    // of the client (or the server), empty unless configured.
    std::vector<int32_t> fastKillPlayerIds;
    double fastKillSeconds = static_cast<double>(2.2f);
    // The idle period, seconds, held within 0 .. maxOfflineTime; below 300 nothing is earned.
    int32_t offlineSeconds = SysBasicCfg::maxOfflineTime;
};

// The parts of one estimate; every figure is 0 when none could be made.
struct OfflineBattleEstimate {
    double secondsPerKill = 0;
    int32_t kills = 0;      // regular kills the period allows
    int32_t bossKills = 0;  // after the fight-power cut on a map not yet passed
    int64_t exp = 0;        // over the whole period
    int64_t expPerMinute = 0;
};

class PlayerBattleModule {
public:
    using Options = OfflineBattleOptions;
    using Estimate = OfflineBattleEstimate;

    // Average seconds per kill on the current map: 2.0 without a map row. Null, with a log line,
    // when it cannot be estimated: a map without monsters, a player without a skill above level
    // 0, no damage, or a result that is not a finite number.
    [[nodiscard]] static std::optional<double> ClaclTime(GamePlayer& player, const Options& options = {});

    // Experience per minute (of the idle period's minutes) over the idle period that ends at `now` (the clock
    // of the game service: double experience counts while the state's expTime is later than the simulated
    // kill). 0 when no estimate can be made.
    [[nodiscard]] static int64_t calcOfflineBattle(GamePlayer& player, const Options& options,
                                                   const runtime::DateTime& now);
    // As above with the model clock's local time as now.
    [[nodiscard]] static int64_t calcOfflineBattle(GamePlayer& player, const Options& options = {});

    // The whole estimate behind calcOfflineBattle.
    [[nodiscard]] static Estimate EstimateOffline(GamePlayer& player, const Options& options,
                                                  const runtime::DateTime& now);
};

}  // namespace arpg::model
