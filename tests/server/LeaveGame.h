#pragma once
// Leaving the game as a client does: the channel closes and the server notes the time, from
// which the next entry counts the time away (the offline award's tests).

#include <cstdint>

#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace arpg::server {

// Moves the stepped clock on by one second in the game, closes `peer`'s channel and waits
// (at most support::kWait) until the server has noted that the player left. False when it
// did not.
[[nodiscard]] bool LeaveGame(support::LoopbackServer& loopback, support::LoopbackPeer& peer,
                             int32_t playerId);

}  // namespace arpg::server
