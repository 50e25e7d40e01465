#pragma once
// Message ids of the login server and of the older game-server vocabulary; the numbers
// live in the protocol's catalogue. Where a number also has a GameProtocol name, that
// one is in force.

#include <cstdint>

#include "protocol/MessageIds.h"

namespace arpg::net {

using protocol::Id;
using protocol::NetProtocol;

// Server kinds that nothing reads; kept with the vocabulary.
struct ServerType {
    static constexpr uint32_t QV_ST_MOBILELOGIN = 200;
    static constexpr uint32_t QV_ST_MOBILEGAME = 300;
};

}  // namespace arpg::net
