#pragma once
// Smelting and skills: smelting pieces into smelt value (100036), the forge that turns smelt
// value into new pieces (100037), its offer (100038) and the offer's refresh (100039), and
// raising a learned skill one level (3000002).

#include "server/game/HandlerTable.h"

namespace arpg::server {

void AddSmeltHandlers(HandlerTable& table);

}  // namespace arpg::server
