#pragma once
// The node types exchanged in the handshake: this client and the two kinds of server.

#include <cstdint>

namespace arpg::protocol {

struct NodeType {
    static constexpr uint32_t GameClient = 73;
    static constexpr uint32_t GameServer = 100;
    static constexpr uint32_t LoginServer = 101;
};

}  // namespace arpg::protocol
