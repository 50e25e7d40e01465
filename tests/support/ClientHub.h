#pragma once
// The client's network hub pointed at a game server of ours on 127.0.0.1 (a scripted
// LoopbackPeer or the in-process LoopbackServer). Header only: the tests that include it
// link the game libraries.

#include <chrono>
#include <functional>
#include <memory>

#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "support/LoopbackPeer.h"

namespace arpg::support {

// Makes 127.0.0.1:port the current game server and connects `hub` to it, running `frame`
// (one frame of the caller's loop) and waiting on the hub's queue until the connection is
// up; false when it is not up within kWait.
inline bool ConnectHub(net::NetworkDispatcher& hub, int32_t port, const std::function<void()>& frame) {
    auto server = std::make_shared<net::GameServerInfo>();
    server->ID = 1;
    server->Name = "本地服";
    server->IP = "127.0.0.1";
    server->Port = port;
    server->State = 2;
    net::ServerInfo::SetGameServerCurrent(server);
    if (!hub.ConnectGameServer(server, false)) return false;
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (!hub.HasGameConnection()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
        hub.EventQueue().WaitForEvents(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace arpg::support
