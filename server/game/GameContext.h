#pragma once
// What the game service's handlers act on: the stores, the clock, the server's own random
// source and the open sessions by channel. Owned by the GameService; its network thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/EquipEntity.h"
#include "model/SeededRandomSource.h"
#include "server/AccountStore.h"
#include "server/GiftCodes.h"
#include "server/MailStore.h"
#include "server/PlayerStore.h"
#include "server/ServerClock.h"

namespace arpg::server {

// The map a session's player fights on and what the server has seen of that fight. Kept in
// memory only: a new connection enters its map again and starts a fresh count.
struct MapVisit {
    int32_t map = 0;  // 0 until a map was entered
    int32_t difficulty = 0;
    std::map<int32_t, int32_t> spawns;  // reported spawns not yet killed, by monster id
    bool passed = false;                // the player has passed the map: its boss waits for its count
    int32_t killsSinceBoss = 0;         // paid kills since the last boss placed (or the entry)
    int32_t killsBeforeBoss = 0;        // the count when the last boss was placed
    // Monster kills the spawn pace allows at creditSeconds (server seconds): the field's
    // monsters at the entry, one more each spawn interval, never more than the field holds.
    double killCredit = 0;
    double creditSeconds = 0;
};

struct Session {
    int64_t accountId = 0;
    int32_t playerId = 0;  // 0 until the account's character entered
    MapVisit visit;
    // The last refine rolled (60007) for each piece, by piece id, until it is kept (60008)
    // or a later refine of that piece replaces it. Kept in memory only, as the client keeps
    // its preview on the screen: a new connection has none to keep.
    std::map<int64_t, model::EquipEntity> refinePreviews{};
    // The client version its token check named: records sent to it are written for it.
    int32_t clientVersion = PlayerStore::kRecordVersion;
    int32_t startedFloor = 0;                 // the challenge floor being fought; 0: none
    std::vector<int32_t> offeredOpponents{};  // player ids of the last arena list
    int32_t arenaOpponent = 0;                // the player fought in the arena; 0: none
};

struct GameContext {
    AccountStore& store;
    PlayerStore& players;
    const ServerClock& clock;
    uint32_t serverId = 0;
    // Every roll the server makes draws from here, never from the client's generator.
    model::SeededRandomSource& random;
    std::unordered_map<int32_t, Session> sessions;
    MailStore& mails;
    GiftCodes giftCodes;  // from the server's configuration
    // Server seconds of each player's last potion, by player id, then by item id.
    std::unordered_map<int32_t, std::map<int32_t, double>> potionUses;

    // The channel's session, or null before its token check.
    [[nodiscard]] Session* SessionOf(int32_t channel);
    // Notes when the session's player left, so that the next entry counts the time away.
    void EndSession(const Session& session);
};

}  // namespace arpg::server
