#pragma once
// One game server of the login server's list; the record travels through the protocol's codec.

#include "protocol/GameServerInfo.h"

namespace arpg::net {

using protocol::GameServerInfo;

}  // namespace arpg::net
