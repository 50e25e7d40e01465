#pragma once
// One notice-board entry of the login server; the record travels through the protocol's codec.

#include "protocol/BoardCastItemInfo.h"

namespace arpg::net {

using protocol::BoardCastItemInfo;
using protocol::BoardCastType;

}  // namespace arpg::net
