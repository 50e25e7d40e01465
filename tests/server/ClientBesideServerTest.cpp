// The client and the bundled server in one process, as in the loopback tests: the client's
// frame loop steps its engine clock and runs its model rules on the main thread while the
// server's thread makes and enters characters. The server must touch nothing the frame
// loop writes; under the thread sanitizer (CI runs this program under it) a shared read
// fails the run.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "framework/ModelWiring.h"
#include "gamedata/RoleTables.h"
#include "model/PlayerData.h"
#include "model/TimeHelper.h"
#include "model/UserData.h"
#include "protocol/GameRequests.h"
#include "server/Protocol.h"
#include "support/HeadlessApp.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace arpg::server {
namespace {

using support::LoopbackPeer;
using support::TextRequest;
using transport::QvNwkPacket;

QvNwkPacket EnterRequest(const std::string& token) {
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN));
    arpg::protocol::WriteTokenCheck(request, {.token = token, .version = 20261231});
    return request;
}

QvNwkPacket CreateRequest(const std::string& name, int32_t profession) {
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(Id(NetProtocol::EVENT_MGS_CREATE_TRIBE));
    arpg::protocol::WriteCreateTribe(request, {.roleId = 0, .name = name, .profession = profession});
    return request;
}

// Logs a store user in, makes its character and enters with it; the result of each step.
struct Made {
    uint32_t created = 0;
    uint32_t entered = 0;
    bool hasRole = false;
};

Made MakeCharacter(support::LoopbackServer& loopback, int index) {
    Made made;
    LoopbackPeer login;
    if (!login.Connect(loopback.LoginPort(), protocol::kNodeLoginServer)) return made;
    auto token = login.Request(TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2),
                                           {"beside-" + std::to_string(index), "d"}));
    if (!token) return made;
    LoopbackPeer game;
    if (!game.Connect(loopback.GamePort(), protocol::kNodeGameServer)) return made;
    const std::string tokenText = token->ReadString();
    if (!game.Request(EnterRequest(tokenText))) return made;
    auto created = game.Request(CreateRequest("Beside" + std::to_string(index), 1 + index % 3));
    if (!created) return made;
    made.created = created->GetPacketResult();
    auto entered = game.Request(EnterRequest(tokenText));
    if (!entered) return made;
    made.entered = entered->GetPacketResult();
    const bool ok = entered->ReadBoolean();
    (void)entered->ReadInt32();   // role id
    (void)entered->ReadDouble();  // advert-free until
    made.hasRole = ok && entered->ReadBoolean();
    return made;
}

TEST(ClientBesideServer, CharactersAreMadeWhileTheClientRunsFrames) {
    support::HeadlessApp app;
    framework::ModelWiring::Install();  // as the client's start-up does
    support::LoopbackServer loopback;   // loads the tables before its thread starts
    model::UserData::ResetForTests();
    model::GamePlayer& local = model::UserData::CreateInstance().NewGamePlayer();

    constexpr int kCharacters = 4;
    Made made[kCharacters];
    std::atomic<bool> done{false};
    std::thread players([&] {
        for (int i = 0; i < kCharacters; ++i)
            made[i] = MakeCharacter(loopback, i);
        done = true;
    });
    int64_t frames = 0;
    while (!done.load()) {
        app.Step();
        ++frames;
        // What the client's rules do each frame: read the model clock and the tables, build state.
        (void)model::TimeHelper::ClientNow();
        (void)local.getPlayerData().getStateEntity();
        (void)gamedata::RoleCfgDBModel::Instance().Get(1);
        [[maybe_unused]] const model::PlayerData scratch;
    }
    players.join();

    EXPECT_GT(frames, 0);
    for (int i = 0; i < kCharacters; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i].created, protocol::kResultOk);
        EXPECT_EQ(made[i].entered, protocol::kResultOk);
        EXPECT_TRUE(made[i].hasRole);
    }
    model::UserData::ResetForTests();
    framework::ModelWiring::Uninstall();
}

}  // namespace
}  // namespace arpg::server
