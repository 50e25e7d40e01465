#pragma once
// The client's network hub pointed at a game server of ours on 127.0.0.1 (a scripted
// LoopbackPeer or the in-process LoopbackServer). Header only: the tests that include it
// link the game libraries.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "model/GamePlayer.h"
#include "model/UserData.h"
#include "net/AccountInfo.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "support/LoopbackPeer.h"

namespace arpg::support {

// Runs `frame` (one frame of the caller's loop), each followed by a short wait on the hub's
// queue, until `done`; false when it does not hold within kWait.
inline bool PumpHub(net::NetworkDispatcher& hub, const std::function<bool()>& done,
                    const std::function<void()>& frame) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
        hub.EventQueue().WaitForEvents(std::chrono::milliseconds(1));
    }
    return true;
}

// Makes 127.0.0.1:port the current game server and connects `hub` to it, pumping until the
// connection is up; false when it is not up within kWait.
inline bool ConnectHub(net::NetworkDispatcher& hub, int32_t port, const std::function<void()>& frame) {
    auto server = std::make_shared<net::GameServerInfo>();
    server->ID = 1;
    server->Name = "本地服";
    server->IP = "127.0.0.1";
    server->Port = port;
    server->State = 2;
    net::ServerInfo::SetGameServerCurrent(server);
    if (!hub.ConnectGameServer(server, false)) return false;
    return PumpHub(
        hub, [&hub] { return hub.HasGameConnection(); }, frame);
}

// Sends the token check of `token` on the connected hub and pumps until the player model
// holds player `playerId`.
inline bool EnterWithToken(net::NetworkDispatcher& hub, const std::string& token, int32_t playerId,
                           const std::function<void()>& frame) {
    net::AccountInfo::Token = token;
    if (!hub.SubmitValidateLoginToken(net::AccountInfo::Token, false, false)) return false;
    return PumpHub(
        hub,
        [playerId] {
            auto* user = model::UserData::Instance();
            return user && user->GamePlayer && user->GamePlayer->getId() == playerId;
        },
        frame);
}

}  // namespace arpg::support
