#pragma once
// Fixtures of the network tests: a clean world with a stepped clock, and a scripted
// peer on loopback (a listener of our own transport) that plays the login or the game
// server, answering only what a test tells it to.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ServerInfo.h"
#include "net/transport/NetworkEvent.h"
#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNetworkManager.h"

namespace arpg::net {
class CommonNetwork;
class NetworkDispatcher;
}  // namespace arpg::net

namespace arpg::nettest {

// A server on 127.0.0.1 with a free port. Everything it receives waits in Received().
class ScriptedPeer {
public:
    explicit ScriptedPeer(uint32_t nodeType);
    ~ScriptedPeer();

    [[nodiscard]] int32_t Port() const { return port_; }
    // Moves what has arrived so far into Received() and Connections().
    void Collect();
    // Waits (bounded, real time) until a packet with that id has arrived; null on time-out.
    const transport::NetworkEvent* WaitFor(uint32_t id,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(3));
    // Waits until `count` channels have connected in all.
    bool WaitForConnections(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(3));
    [[nodiscard]] size_t CountOf(uint32_t id);
    // Waits (bounded) until `count` packets with that id have arrived; gives how many did.
    size_t WaitForCount(uint32_t id, size_t count,
                        std::chrono::milliseconds timeout = std::chrono::seconds(3));
    [[nodiscard]] std::vector<transport::NetworkEvent>& Received() { return received_; }
    [[nodiscard]] size_t Connections() const { return connects_; }
    [[nodiscard]] size_t Disconnections() const { return disconnects_; }
    [[nodiscard]] int32_t LastChannel() const { return lastChannel_; }

    // Acknowledges `request` with result 0 (or `result`) and a payload written by `fill`.
    void Answer(const transport::QvNwkPacket& request,
                const std::function<void(transport::QvNwkPacket&)>& fill, uint32_t result = 0);
    void Close(int32_t channel) { sockets_->CloseChannel(channel); }
    transport::QvNetworkManager& Sockets() { return *sockets_; }

private:
    transport::NetworkEventQueue queue_;
    std::unique_ptr<transport::QvNetworkManager> sockets_;
    int32_t port_ = 0;
    std::vector<transport::NetworkEvent> received_;
    size_t connects_ = 0;
    size_t disconnects_ = 0;
    int32_t lastChannel_ = 0;
};

// A clean world, stepped clock at a fixed date, empty account and server state.
class NetWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One headless frame of `dt` seconds.
    static void Frame(float dt = 1.0f / 30.0f);
    // Frames worth `seconds` of stepped time.
    static void Advance(double seconds, float dt = 1.0f / 30.0f);
    // Runs short frames (the clock barely moves) until `done` holds, waiting on the
    // dispatcher's queue in between; false when `timeout` of real time passes first.
    static bool PumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = std::chrono::seconds(3));

    // The connection controller (which makes the dispatcher), woken and started.
    net::CommonNetwork& MakeController();
    static net::NetworkDispatcher& Hub();
    // A server list entry for a peer.
    static net::ServerInfo::ServerPtr ServerAt(int32_t port, uint32_t id = 7, std::string ip = "127.0.0.1");
    // Points the login endpoint of the release server type at `port`.
    static void UseLoginPort(int32_t port);
};

}  // namespace arpg::nettest
