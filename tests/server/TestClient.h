#pragma once
// A bare protocol client for the server tests: one channel to one service, with
// every wait bounded. Owned by one test thread.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNetworkManager.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg::server::test {

inline constexpr std::chrono::seconds kWait{10};

class TestClient {
public:
    TestClient();
    // Connects to 127.0.0.1:port as a game client; false when the handshake does
    // not complete within kWait.
    [[nodiscard]] bool Connect(int32_t port, uint32_t remoteType);
    // Sends the request and waits for its acknowledgement; null on time-out or
    // when the channel is gone.
    [[nodiscard]] std::optional<transport::QvNwkPacket> Request(transport::QvNwkPacket request);
    // Sends without waiting for the answer.
    bool Send(transport::QvNwkPacket request);
    bool SendMsg(const transport::QvNwkPacket& message);
    // Waits until the server closes the channel; false when it is still open after kWait.
    [[nodiscard]] bool WaitForDisconnect();

private:
    transport::NetworkEventQueue queue_;
    transport::QvNetworkManager manager_;
    int32_t channel_ = 0;
    bool disconnected_ = false;
};

// A request of the given id with text fields, in order.
[[nodiscard]] transport::QvNwkPacket TextRequest(uint32_t id, const std::vector<std::string>& texts);
// The token check (10000) a client of `version` sends; `hasData` is its last flag.
[[nodiscard]] transport::QvNwkPacket EnterRequest(const std::string& token, int32_t version, bool hasData);
// Character creation for an account without one.
[[nodiscard]] transport::QvNwkPacket CreateRequest(const std::string& name, int32_t profession);

struct ServerListEntry {
    uint32_t id = 0;
    std::string name;
    std::string ip;
    int32_t port = 0;
    uint8_t state = 0;
    uint32_t version = 0;
};
struct ServerList {
    std::vector<ServerListEntry> servers;
    uint32_t recentId = 0;
};
// Reads a server list the way the client does.
[[nodiscard]] ServerList ReadServerList(transport::QvBuffer& in);

}  // namespace arpg::server::test
