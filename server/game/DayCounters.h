#pragma once
// The daily reset of a player's counters on the server's clock. The model's own reset
// (StateEntity::Flush, getEquipSmeltRefesh) follows the device's clock, which the server must
// not trust, so every handler that reads or spends a daily counter runs this first, inside its
// one change. Every server day starts at the same moment: midnight of the clock's local date.

#include <cstdint>
#include <optional>

#include "model/StateEntity.h"

namespace arpg::server {

// One day of the server clock, under the two keys the records count days by.
struct ServerDay {
    int32_t oleDay = 0;     // whole days of the OLE date (36526 is 2000-01-01): the shop's key
    int32_t dayOfYear = 0;  // 1..366: the state record's key, which carries no year
};

// The day `nowOle` falls on; nullopt when it is no date.
[[nodiscard]] std::optional<ServerDay> ServerDayAt(double nowOle);

// Starts the server day in the state as the model's resets do, each counter on its own key.
// When ADFlushDay differs from the day of the year: ADFlushDay := that day; adverts watched
// and sell-rate refreshes 0; arena fights and challenge attempts back to their free
// allowance, none bought. When equipSmeltRefeshDay differs: that day, and the forge's free
// refreshes back to INIT_EQUIP_SMELT_REFRESH. True when anything reset, so that the caller
// stores the change; false, changing nothing, when `nowOle` is no date.
bool StartServerDay(model::StateEntity& state, double nowOle);

}  // namespace arpg::server
