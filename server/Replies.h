#pragma once
// The server's side of the reply layouts shared by both services: the
// acknowledgement header, the game-server list and the notice list.

#include <cstdint>
#include <string>
#include <vector>

#include "net/transport/QvNwkPacket.h"
#include "protocol/LoginReplies.h"
#include "server/AccountStore.h"

namespace arpg::server {

// One entry of the game-server list.
struct GameServerEntry {
    uint32_t id = 0;
    std::string name;
    std::string ip;  // numeric IPv4: the client connects to it without a name lookup
    int32_t port = 0;
    uint8_t state = 2;  // 2: the client may choose it as its current server
    uint32_t version = 0;
};

// An acknowledgement of `request`: its id, token, user id and character id, the
// given result code, and the write offset at the payload.
[[nodiscard]] transport::QvNwkPacket MakeAck(const transport::QvNwkPacket& request, uint32_t result);

// The server's list and notices as the protocol's records, for its one writer of each.
[[nodiscard]] arpg::protocol::ServerListRecord ServerListOf(const std::vector<GameServerEntry>& servers,
                                                            uint32_t recentId);
[[nodiscard]] arpg::protocol::NoticeListRecord NoticeListOf(const std::vector<Notice>& notices);

}  // namespace arpg::server
