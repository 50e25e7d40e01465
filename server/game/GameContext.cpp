#include "server/game/GameContext.h"

#include "platform/runtime/Log.h"

namespace arpg::server {

Session* GameContext::SessionOf(int32_t channel) {
    const auto found = sessions.find(channel);
    return found == sessions.end() ? nullptr : &found->second;
}

void GameContext::EndSession(const Session& session) {
    if (session.playerId == 0) return;
    // Called outside any request: a database failure is logged here, never thrown into
    // the network loop. The next entry then counts from the previous mark.
    try {
        players.MarkLeft(session.playerId, clock.NowOle());
    } catch (const std::exception& e) {
        runtime::LogError("game: could not note that player {} left: {}", session.playerId, e.what());
    }
}

}  // namespace arpg::server
