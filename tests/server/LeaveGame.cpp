#include "server/LeaveGame.h"

#include <chrono>
#include <thread>

#include "server/PlayerStore.h"

namespace arpg::server {

bool LeaveGame(support::LoopbackServer& loopback, support::LoopbackPeer& peer, int32_t playerId) {
    const double entered = loopback.Players().AwardsOf(playerId).lastSeenOle;
    // The leave must be told from the entry: both write the time to the same field.
    loopback.AdvanceClock(1.0);
    if (!peer.Sockets().CloseChannel(peer.LastChannel())) return false;
    const auto deadline = std::chrono::steady_clock::now() + support::kWait;
    while (loopback.Players().AwardsOf(playerId).lastSeenOle <= entered) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // The server's network thread notes the close; nothing here can wake on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace arpg::server
