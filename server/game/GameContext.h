#pragma once
// What the game service's handlers act on: the stores, the clock, the server's own random
// source and the open sessions by channel. Owned by the GameService; its network thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

#include "model/EquipEntity.h"
#include "model/SeededRandomSource.h"
#include "server/AccountStore.h"
#include "server/PlayerStore.h"
#include "server/ServerClock.h"

namespace arpg::server {

// The map a session's player fights on and what the server has seen of that fight. Kept in
// memory only: a new connection enters its map again and starts a fresh count.
struct MapVisit {
    int32_t map = 0;  // 0 until a map was entered
    int32_t difficulty = 0;
    std::map<int32_t, int32_t> spawns;  // reported spawns not yet killed, by monster id
    int32_t killsTowardBoss = 0;
    double lastKillSeconds = 0;  // server seconds of the last paid kill
    bool killedBefore = false;
};

struct Session {
    int64_t accountId = 0;
    int32_t playerId = 0;  // 0 until the account's character entered
    MapVisit visit;
    // The last refine rolled (60007) and not yet kept (60008). Kept in memory only, as the
    // client keeps its preview on the screen: a new connection has none to keep.
    std::optional<model::EquipEntity> refinePreview = std::nullopt;
};

struct GameContext {
    AccountStore& store;
    PlayerStore& players;
    const ServerClock& clock;
    uint32_t serverId = 0;
    // Every roll the server makes draws from here, never from the client's generator.
    model::SeededRandomSource& random;
    std::unordered_map<int32_t, Session> sessions;

    // The channel's session, or null before its token check.
    [[nodiscard]] Session* SessionOf(int32_t channel);
    // Notes when the session's player left, so that the next entry counts the time away.
    void EndSession(const Session& session);
};

}  // namespace arpg::server
