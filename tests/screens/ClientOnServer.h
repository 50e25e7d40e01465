#pragma once
// The client's own dispatcher and parsers against the bundled server in-process on
// loopback: an account with a character made on a connection of its own, its stored
// record changed as a test or benchmark needs, then entered by the client as after a
// reconnection. The tables must be loaded first (a headless battle does it). Failures are
// kept as text, so benchmarks can use it as well as tests. Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "model/GamePlayer.h"
#include "model/UserData.h"
#include "net/AccountInfo.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "platform/engine/Loop.h"
#include "platform/engine/World.h"
#include "protocol/GameRequests.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace arpg::screens {

class ClientOnServer {
public:
    ClientOnServer(std::string account, std::string name, int32_t profession) : account_(std::move(account)) {
        support::LoopbackPeer game;
        if (!game.Connect(server.GamePort(), server::protocol::kNodeGameServer)) {
            error = "no game connection";
            return;
        }
        transport::QvNwkPacket enter(transport::NPT_REQUEST);
        enter.SetPacketID(server::Id(server::GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN));
        protocol::WriteTokenCheck(enter, {.token = Token(), .version = 20261231});
        if (!game.Request(std::move(enter))) {
            error = "no token check";
            return;
        }
        transport::QvNwkPacket create(transport::NPT_REQUEST);
        create.SetPacketID(server::Id(server::NetProtocol::EVENT_MGS_CREATE_TRIBE));
        protocol::WriteCreateTribe(create, {.roleId = 0, .name = std::move(name), .profession = profession});
        auto made = game.Request(std::move(create));
        if (!made || made->GetPacketResult() != server::protocol::kResultOk) {
            error = "no character";
            return;
        }
        playerId = made->ReadInt32();
    }

    [[nodiscard]] bool Ok() const { return error.empty(); }

    // Changes the stored player before the client enters.
    bool Change(const std::function<void(model::GamePlayer&)>& change) {
        const bool saved = server.Players().Change(playerId, [&](model::GamePlayer& player) {
            change(player);
            return true;
        }) == server::ChangeStatus::Saved;
        if (!saved) error = "the stored player did not change";
        return saved;
    }

    // The client's dispatcher on the game port; true once it holds the stored player.
    bool Enter() {
        hub = &engine::World::Create("NetworkDispatcher").Add<net::NetworkDispatcher>();
        hub->SetVersionText("2026.12.31");
        auto info = std::make_shared<net::GameServerInfo>();
        info->ID = 1;
        info->Name = "本地服";
        info->IP = support::LoopbackServer::Address();
        info->Port = server.GamePort();
        info->State = 2;
        net::ServerInfo::SetGameServerCurrent(info);
        if (!hub->ConnectGameServer(info, false) || !PumpUntil([&] { return hub->HasGameConnection(); })) {
            error = "the client did not connect";
            return false;
        }
        net::AccountInfo::Token = Token();
        if (!hub->SubmitValidateLoginToken(net::AccountInfo::Token, false, false) || !PumpUntil([&] {
                auto* user = model::UserData::Instance();
                return user && user->GamePlayer && user->GamePlayer->getId() == playerId;
            })) {
            error = "the client did not read its player";
            return false;
        }
        return true;
    }

    // Frames, each followed by a short wait for the network, until `done` or the wall bound.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + support::kWait;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Loop::Frame();
            hub->EventQueue().WaitForEvents(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::unique_ptr<model::GamePlayer> Stored() {
        const auto stored = server.Players().PlayerById(playerId);
        return stored ? server::PlayerStore::DecodePlayer(stored->record) : nullptr;
    }
    static model::GamePlayer& Client() { return *model::UserData::Instance()->GamePlayer; }

    support::LoopbackServer server;
    net::NetworkDispatcher* hub = nullptr;
    int32_t playerId = 0;
    std::string error;

private:
    // A token of the account from the login service.
    std::string Token() {
        support::LoopbackPeer login;
        if (!login.Connect(server.LoginPort(), server::protocol::kNodeLoginServer)) return {};
        auto token = login.Request(support::TextRequest(
            server::Id(server::NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {account_, "device-1"}));
        return token ? token->ReadString() : std::string();
    }

    std::string account_;
};

}  // namespace arpg::screens
