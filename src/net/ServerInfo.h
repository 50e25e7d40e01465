#pragma once
// The game-server list of the last login reply and the current server. Process-wide,
// main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "net/GameServerInfo.h"
#include "net/Multicast.h"

namespace arpg::net {

class ServerInfo {
public:
    using ServerPtr = std::shared_ptr<const GameServerInfo>;

    [[nodiscard]] static const std::vector<ServerPtr>& Servers();
    // Replaces the list and raises OnServersUpdate.
    static void SetServers(std::vector<ServerPtr> servers);
    [[nodiscard]] static const std::vector<uint32_t>& RecentServers();
    // Replaces the recent list and raises OnRecentServersUpdate.
    static void SetRecentServers(std::vector<uint32_t> ids);

    // The server the next game connection goes to; null when none is chosen.
    [[nodiscard]] static ServerPtr GameServerCurrent();
    static void SetGameServerCurrent(ServerPtr server);

    // The first server whose Name equals `name`, else null.
    [[nodiscard]] static ServerPtr FindServer(std::string_view name);

    static Multicast<>& OnServersUpdate();
    static Multicast<>& OnRecentServersUpdate();

    // Empties the lists, the current server and the subscribers.
    static void ResetForTests();
};

}  // namespace arpg::net
