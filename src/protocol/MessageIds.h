#pragma once
// The game's two enumerations of message ids, expanded from MessageList.h. GameProtocol
// holds the game server's names in force; NetProtocol the login server, the game
// server's connection control and the older vocabulary, whose names for numbers that
// have a game name are aliases of that name.

#include <cstdint>

#include "protocol/MessageList.h"

namespace arpg::protocol {

#define ARPG_ENUMERATOR(name, id, kind, server, parser) name = id,

enum class GameProtocol : uint32_t { ARPG_GAME_MESSAGES(ARPG_ENUMERATOR) };

#define ARPG_ALIAS(name, inForce) name = static_cast<uint32_t>(GameProtocol::inForce),

enum class NetProtocol : uint32_t { ARPG_NET_MESSAGES(ARPG_ENUMERATOR) ARPG_NET_ALIASES(ARPG_ALIAS) };

#undef ARPG_ALIAS
#undef ARPG_ENUMERATOR

// The number that travels in the header (offset 8).
[[nodiscard]] constexpr uint32_t Id(GameProtocol p) {
    return static_cast<uint32_t>(p);
}
[[nodiscard]] constexpr uint32_t Id(NetProtocol p) {
    return static_cast<uint32_t>(p);
}

}  // namespace arpg::protocol
