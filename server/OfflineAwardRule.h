#pragma once
// The reward for time away, as the game service reckons it at entry: one regular kill's
// coin and experience of the player's current map for every whole minute away, over at
// most a day. Reads the map table; called on the server's network thread.

#include <cstdint>

#include "model/OfflineAward.h"
#include "model/PlayerData.h"

namespace arpg::server {

inline constexpr int32_t kSecondsPerOfflineKill = 60;

// Seconds away between two server-clock readings (OLE dates), whole seconds, from 0 (a
// clock that went back, as after a restart of a fast clock) up to the longest offline
// time rewarded.
[[nodiscard]] int32_t OfflineSeconds(double fromOle, double toOle);

// The award for `seconds` away (clamped to 0..a day) on the player's current map, or on
// the lowest map when that one is unknown: time = seconds, cion = minutes × the map's
// coinDrop, exp = minutes × its expDrop, no items and no pieces. Zeros without a map row.
[[nodiscard]] model::OfflineAward MakeOfflineAward(int32_t seconds, const model::PlayerData& data);

}  // namespace arpg::server
