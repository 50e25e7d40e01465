#pragma once
// A bare peer of our own transport on 127.0.0.1 for the network and server tests: it
// either listens (playing the login or the game server, answering only what a test tells
// it to) or connects (playing a client of the in-process server). Every wait is bounded
// by real time. Owned by one test thread; its socket threads only fill its queue.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/transport/NetworkEvent.h"
#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNetworkManager.h"
#include "net/transport/QvNwkPacket.h"
#include "protocol/LoginReplies.h"

namespace arpg::support {

// The bound of every wait: a test that fails waits this long, one that passes does not.
inline constexpr std::chrono::milliseconds kWait{10'000};

class LoopbackPeer {
public:
    // A client: connect it with Connect.
    LoopbackPeer();
    // A server of node type `listenAs` on a free port; throws when no port can be had.
    explicit LoopbackPeer(uint32_t listenAs);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // --- as a server ---
    [[nodiscard]] int32_t Port() const { return port_; }
    // Acknowledges `request` with result 0 (or `result`) and a payload written by `fill`.
    void Answer(const transport::QvNwkPacket& request,
                const std::function<void(transport::QvNwkPacket&)>& fill, uint32_t result = 0);
    void Close(int32_t channel) { sockets_->CloseChannel(channel); }

    // --- as a client ---
    // Connects to 127.0.0.1:port as a game client; false when the handshake does not
    // complete within kWait.
    [[nodiscard]] bool Connect(int32_t port, uint32_t remoteType);
    // Sends the request and waits for its acknowledgement (read offset at its payload);
    // null on time-out or when the channel is gone.
    [[nodiscard]] std::optional<transport::QvNwkPacket> Request(transport::QvNwkPacket request);
    // Sends without waiting for the answer.
    bool Send(transport::QvNwkPacket request);
    bool SendMsg(const transport::QvNwkPacket& message);
    // Waits until the other side closes the connected channel.
    [[nodiscard]] bool WaitForDisconnect(std::chrono::milliseconds timeout = kWait);

    // --- what arrived ---
    // Moves what has arrived so far into Received() and the counts.
    void Collect();
    // Waits until a packet with that id has arrived; null on time-out.
    const transport::NetworkEvent* WaitFor(uint32_t id, std::chrono::milliseconds timeout = kWait);
    // Waits until `count` channels have connected in all.
    bool WaitForConnections(size_t count, std::chrono::milliseconds timeout = kWait);
    [[nodiscard]] size_t CountOf(uint32_t id);
    // Waits until `count` packets with that id have arrived; gives how many did.
    size_t WaitForCount(uint32_t id, size_t count, std::chrono::milliseconds timeout = kWait);
    [[nodiscard]] std::vector<transport::NetworkEvent>& Received() { return received_; }
    [[nodiscard]] size_t Connections() const { return connects_; }
    [[nodiscard]] size_t Disconnections() const { return disconnects_; }
    [[nodiscard]] int32_t LastChannel() const { return lastChannel_; }
    transport::QvNetworkManager& Sockets() { return *sockets_; }

private:
    // Collects and waits on the queue until `done` holds; false when `timeout` passes first.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    transport::NetworkEventQueue queue_;
    std::unique_ptr<transport::QvNetworkManager> sockets_;
    int32_t port_ = 0;
    std::vector<transport::NetworkEvent> received_;
    size_t connects_ = 0;
    size_t disconnects_ = 0;
    int32_t lastChannel_ = 0;
    // As a client: the connected channel, and whether it failed or closed.
    int32_t channel_ = 0;
    bool connectFailed_ = false;
    bool channelClosed_ = false;
};

// A request of the given id with text fields, in order.
[[nodiscard]] transport::QvNwkPacket TextRequest(uint32_t id, const std::vector<std::string>& texts);
// Reads a server list, the rest of the reply, through the protocol's codec.
[[nodiscard]] protocol::ServerListRecord ReadServerList(transport::QvBuffer& in);

}  // namespace arpg::support
