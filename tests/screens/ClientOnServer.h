#pragma once
// The client's own dispatcher and parsers against the bundled server in-process on
// loopback: an account with a character made on a connection of its own, its stored
// record changed as a test or benchmark needs, then entered by the client as after a
// reconnection. The tables must be loaded first (a headless battle does it). Failures are
// kept as text (the account helpers also record them as test failures). `frame` runs one
// frame of the client (the engine's own step unless a test steps its clock itself). Main
// thread only.

#include <functional>
#include <memory>
#include <string>

#include "model/GamePlayer.h"
#include "model/UserData.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/Loop.h"
#include "platform/engine/World.h"
#include "server/PlayerStore.h"
#include "support/ClientHub.h"
#include "support/LoopbackAccounts.h"
#include "support/LoopbackServer.h"

namespace arpg::screens {

class ClientOnServer {
public:
    ClientOnServer(
        std::string account, std::string name, int32_t profession,
        std::function<void()> frame = [] { engine::Loop::Frame(); })
        : frame_(std::move(frame)), account_(std::move(account)) {
        playerId = support::MakeCharacter(server, account_, name, profession);
        if (playerId == 0) error = "no character";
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
        if (!support::ConnectHub(*hub, server.GamePort(), frame_)) {
            error = "the client did not connect";
            return false;
        }
        if (!support::EnterWithToken(*hub, support::LoginToken(server, account_), playerId, frame_)) {
            error = "the client did not read its player";
            return false;
        }
        return true;
    }

    // Frames, each followed by a short wait for the network, until `done` or the wall bound.
    bool PumpUntil(const std::function<bool()>& done) { return support::PumpHub(*hub, done, frame_); }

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
    std::function<void()> frame_;
    std::string account_;
};

}  // namespace arpg::screens
