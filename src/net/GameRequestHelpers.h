#pragma once
// What the senders and parsers of the game requests share: building and sending one
// game-server packet, and finding the logged-in player a reply applies to. Main thread.

#include <cstdint>

#include "net/NetworkDispatcher.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg::model {
class GamePlayer;
}

namespace arpg::net {

// A packet of `kind` and `id` whose payload `write(QvBuffer&)` writes, sent through the
// request path after the game-connection check; false when nothing was sent (no network
// hub, or no game connection, which starts the reconnection).
template <typename Write>
bool SubmitGame(transport::QvNwkPacketType kind, uint32_t id, const Write& write) {
    auto* hub = NetworkDispatcher::Instance();
    if (!hub) return false;
    transport::QvNwkPacket packet(kind);
    packet.SetPacketID(id);
    write(packet);
    return hub->SubmitRequestToGameServer(packet);
}

// The logged-in player; null, with a log line naming the reply's id, before the first
// login reply.
[[nodiscard]] model::GamePlayer* ReplyPlayer(uint32_t id);

}  // namespace arpg::net
