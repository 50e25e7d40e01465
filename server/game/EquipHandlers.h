#pragma once
// The equipment requests: wear and take off (20001), refine and keep the refine (60007,
// 60008), lock (100019), storage (100018), sale (100013), baptize (100021), enhance
// (100022), bag and storage extensions (100010, 100011) and the sale-rate refresh
// (3000001). Each reply opens with the text the client shows; a refusal is that text alone
// (the sale, the extensions and the refresh go on with the balances as they are) and
// changes nothing.

#include "server/game/HandlerTable.h"

namespace arpg::server {

void AddEquipHandlers(HandlerTable& table);

}  // namespace arpg::server
