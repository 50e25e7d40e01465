#pragma once
// The fixture of the network tests: a clean world with a stepped clock. The scripted
// login or game server they talk to is a support::LoopbackPeer.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "net/ServerInfo.h"
#include "support/LoopbackPeer.h"

namespace arpg::net {
class CommonNetwork;
class NetworkDispatcher;
}  // namespace arpg::net

namespace arpg::nettest {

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
