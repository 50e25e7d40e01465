#pragma once
// Message ids of the game server, by the names in force; the numbers live in the
// protocol's catalogue.

#include "protocol/MessageIds.h"

namespace arpg::net {

using protocol::GameProtocol;
using protocol::Id;

}  // namespace arpg::net
