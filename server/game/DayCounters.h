#pragma once
// The daily reset of a player's counters on the server's clock. The model's own reset
// (StateEntity::Flush) follows the device's clock, which the server must not trust, so every
// handler that reads or spends a daily counter runs this first, inside its one change.

#include "model/StateEntity.h"

namespace arpg::server {

// When the server day (its clock's day of the year, 1..366) differs from the state's
// ADFlushDay, starts the new day as the model's reset does: ADFlushDay := that day; adverts
// watched and sell-rate refreshes 0; arena fights and challenge attempts back to their free
// allowance, none bought. Only the day of the year is compared, as the record carries no
// year. True when it reset, so that the caller stores the change.
bool StartServerDay(model::StateEntity& state, double nowOle);

}  // namespace arpg::server
