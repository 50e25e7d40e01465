#pragma once
// The game service's dispatch: which handler answers which packet kind and message id. Each
// area of the game adds its handlers from its own file (Add...Handlers); the service looks
// a packet up here and knows nothing of the areas.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "net/transport/QvNwkPacket.h"
#include "server/game/GameContext.h"

namespace arpg::server {

// Reads its request whole with the protocol's readers (a short or long one throws
// protocol::MalformedMessage, and the service drops the client) and gives the packet to
// send back, if any.
using GameHandler = std::optional<transport::QvNwkPacket> (*)(GameContext& game,
                                                              transport::QvNwkPacket& packet);

// Whether a handler may run before the channel proved a token. Without one, a request is
// answered OnlineUserNotExists and a message is ignored, so an Account handler always
// finds the channel's session (GameContext::SessionOf is not null).
enum class SessionNeed : uint8_t { None, Account };

struct HandlerEntry {
    uint8_t kind = transport::NPT_REQUEST;  // NPT_REQUEST or NPT_MESSAGE
    uint32_t id = 0;
    SessionNeed need = SessionNeed::Account;
    GameHandler handle = nullptr;
};

class HandlerTable {
public:
    // Throws std::logic_error when a kind and id already has a handler: two areas must
    // never answer the same message.
    void Add(std::span<const HandlerEntry> entries);
    [[nodiscard]] const HandlerEntry* Find(uint8_t kind, uint32_t id) const;

private:
    std::unordered_map<uint64_t, HandlerEntry> entries_;  // by kind << 32 | id
};

}  // namespace arpg::server
