/*
 * Plays the client's side of account set-up over loopback connections: LoginToken trades an
 * account name for a token at the login port, and MakeCharacter presents that token at the game
 * port before it asks for a character. Each function uses a local peer of its own, so callers keep
 * no connection.
 */
#include "support/LoopbackAccounts.h"

#include <gtest/gtest.h>

#include <utility>

#include "protocol/GameRequests.h"
#include "server/Protocol.h"
#include "support/LoopbackPeer.h"

namespace arpg::support {

std::string LoginToken(LoopbackServer& server, const std::string& account) {
    LoopbackPeer login;
    // EXPECT rather than ASSERT, whose early return needs a void function; after a failure the
    // code runs on and ends with an empty token.
    EXPECT_TRUE(login.Connect(server.LoginPort(), server::protocol::kNodeLoginServer));
    auto token = login.Request(TextRequest(
        server::Id(server::NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {account, "device-1"}));
    EXPECT_TRUE(token.has_value());
    return token ? token->ReadString() : std::string();
}

int32_t MakeCharacter(LoopbackServer& server, const std::string& account, const std::string& name,
                      int32_t profession) {
    LoopbackPeer game;
    if (!game.Connect(server.GamePort(), server::protocol::kNodeGameServer)) {
        ADD_FAILURE() << "no game connection";
        return 0;
    }
    transport::QvNwkPacket enter(transport::NPT_REQUEST);
    enter.SetPacketID(server::Id(server::GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN));
    // The token is fetched while the game connection is already open, through a second peer inside
    // LoginToken.
    protocol::WriteTokenCheck(enter, {.token = LoginToken(server, account), .version = 20261231});
    // Any answer passes here, whatever its result code; the creation below does check its result.
    if (!game.Request(std::move(enter))) {
        ADD_FAILURE() << "no answer to the token check";
        return 0;
    }
    transport::QvNwkPacket create(transport::NPT_REQUEST);
    create.SetPacketID(server::Id(server::NetProtocol::EVENT_MGS_CREATE_TRIBE));
    protocol::WriteCreateTribe(create, {.roleId = 0, .name = name, .profession = profession});
    auto made = game.Request(std::move(create));
    // The result is tested before the body is read, since the player id is taken only from a
    // successful answer.
    if (!made || made->GetPacketResult() != server::protocol::kResultOk) {
        ADD_FAILURE() << "the character was not made";
        return 0;
    }
    return made->ReadInt32();
}

}  // namespace arpg::support
