#pragma once
// The reward for time away, as the game service reckons it at entry: the offline estimate of
// the player's current map (model::PlayerBattleModule) over the time away, at most
// maxOfflineTime, the period ending at the server's clock. Reads the map and monster
// tables; called on the server's network thread.

#include <cstdint>

#include "model/GamePlayer.h"
#include "model/OfflineAward.h"

namespace arpg::server {

// Seconds away between two server-clock readings (OLE dates), whole seconds, from 0 (a
// clock that went back, as after a restart of a fast clock) up to the longest offline
// time rewarded.
[[nodiscard]] int32_t OfflineSeconds(double fromOle, double toOle);

// The award for `seconds` away (clamped to 0..maxOfflineTime) that end at `nowOle`:
// time = seconds; exp = the estimate's experience over that period (the experience buff
// counting while the state's expTime lies ahead of the simulated kill); cion = the kills
// the estimate counts, regular and boss, times the coinDrop of the map it fought on, as a
// live kill pays; no items and no pieces. Experience and coin are 0 when the estimate
// cannot be made (the estimate logs why) or the period is too short to earn.
[[nodiscard]] model::OfflineAward MakeOfflineAward(int32_t seconds, model::GamePlayer& player, double nowOle);

}  // namespace arpg::server
