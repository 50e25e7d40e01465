// Login, registration, server list, notices, token check and time sync against the
// bundled server on loopback.

#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "battle/GameManage2d.h"
#include "framework/UIMessage.h"
#include "net/AccountInfo.h"
#include "net/CommonNetwork.h"
#include "net/NetworkDispatcher.h"
#include "net/transport/QvNetworkManager.h"
#include "platform/engine/World.h"
#include "platform/ui/TextField.h"
#include "screens/Login.h"
#include "support/LoopbackServer.h"

namespace arpg::net {
namespace {

using transport::QvNwkPacket;

// Runs the real client objects against a server in the same process. Tests start an action on the
// controller, then pump frames until a visible result appears, most often a filled token.
class AgainstServer : public nettest::NetWorld {
protected:
    void SetUp() override {
        NetWorld::SetUp();
        // The server comes before UseLoginPort because the port is asked of the running server,
        // not fixed in the test.
        server = std::make_unique<support::LoopbackServer>();
        UseLoginPort(server->LoginPort());
        toast = &engine::World::Create("toast").Add<framework::UIMessage>();
        login = &engine::World::Create("login").Add<screens::Login>();
        controller = &MakeController();
        // Every successful login overwrites token, so a test that logs in twice has to clear it in
        // between.
        CommonNetwork::OnLoginSucess().Subscribe([this](const std::string& t) { token = t; });
    }
    void TearDown() override {
        // The client side is taken down while the server still exists; the server goes last.
        NetWorld::TearDown();
        server.reset();
    }
    std::string ToastText() const {
        // The text field may still be null while a test is polling, and that counts as an empty
        // toast.
        return toast->text_message ? toast->text_message->Text() : std::string();
    }

    std::unique_ptr<support::LoopbackServer> server;
    framework::UIMessage* toast = nullptr;
    screens::Login* login = nullptr;
    CommonNetwork* controller = nullptr;
    std::string token;
};

TEST_F(AgainstServer, StoreUserLoginGivesATokenAndTheServerList) {
    controller->LoginAccount("store-user-1", "device-1");
    ASSERT_TRUE(PumpUntil([&] { return !token.empty(); }));
    EXPECT_EQ(AccountInfo::Token, token);
    ASSERT_FALSE(ServerInfo::Servers().empty());
    // The current server is dereferenced next, so a null one has to end the test here.
    ASSERT_NE(ServerInfo::GameServerCurrent(), nullptr);
    EXPECT_EQ(ServerInfo::GameServerCurrent()->Port, server->GamePort());
    EXPECT_EQ(login->ShownServers().size(), ServerInfo::Servers().size());
    EXPECT_EQ(controller->CurGameServers.size(), ServerInfo::Servers().size());
}

TEST_F(AgainstServer, NamedRegistrationLogsInAndRemembersTheAccount) {
    // RegNewAccount(false) takes no name or password, so the pair to register is put in the cache
    // beforehand.
    AccountInfo::CacheAccountInfo("hero01", "pw-hero-01");
    controller->RegNewAccount(false);
    ASSERT_TRUE(PumpUntil([&] { return !token.empty(); }));
    EXPECT_EQ(AccountInfo::Option().Username(), "hero01");
    EXPECT_EQ(AccountInfo::Option().Password(), "pw-hero-01");
}

TEST_F(AgainstServer, WrongPasswordShowsTheServersErrorText) {
    AccountInfo::CacheAccountInfo("hero02", "right-pw");
    controller->RegNewAccount(false);
    ASSERT_TRUE(PumpUntil([&] { return !token.empty(); }));
    // Registration has already filled the token. Left in place, it would make the final check fail
    // even though the wrong password was refused.
    token.clear();
    AccountInfo::CacheAccountInfo("hero02", "wrong-pw");
    controller->LoginAccount();
    ASSERT_TRUE(PumpUntil([&] { return ToastText() == "密码不正确"; })) << ToastText();
    EXPECT_TRUE(token.empty());
}

TEST_F(AgainstServer, RandomRegistrationCachesTheNewAccount) {
    // An empty optional means the event has not fired, which empty strings could not tell apart
    // from a bad result.
    std::optional<std::tuple<std::string, std::string, bool>> created;
    Hub().OnCreateAccount.Subscribe(
        [&](const std::string& n, const std::string& p, bool random) { created.emplace(n, p, random); });
    controller->RegNewAccount(true);
    ASSERT_TRUE(PumpUntil([&] { return created.has_value(); }));
    EXPECT_TRUE(std::get<2>(*created));
    EXPECT_FALSE(std::get<0>(*created).empty());
    EXPECT_EQ(AccountInfo::CacheName, std::get<0>(*created));
    EXPECT_EQ(AccountInfo::CachePassword, std::get<1>(*created));
}

TEST_F(AgainstServer, NoticesArriveOnTheLoginConnection) {
    std::optional<bool> onlyNotify;
    Hub().OnGetBoardCastMsg.Subscribe([&](std::vector<BoardCastItemInfo>, bool only) { onlyNotify = only; });
    // The request goes out from the confirm handler because it needs the login connection to be
    // up. Both handlers are subscribed before LoginAccount so that neither event can be missed.
    Hub().OnConnectLoginServerConfirm.Subscribe([] { Hub().SubmitGetBoardCastMsgList(0, false); });
    controller->LoginAccount("store-user-2", "device-2");
    ASSERT_TRUE(PumpUntil([&] { return onlyNotify.has_value(); }));
    EXPECT_FALSE(*onlyNotify);
}

TEST_F(AgainstServer, GameServiceAcceptsTheTokenAndAnswersTheTimeSync) {
    std::vector<std::pair<int32_t, uint32_t>> errors;
    Hub().OnError.Subscribe([&](int32_t code, uint32_t id) { errors.emplace_back(code, id); });
    controller->LoginAccount("store-user-3", "device-3");
    ASSERT_TRUE(PumpUntil([&] { return !token.empty(); }));
    ASSERT_TRUE(Hub().ConnectGameServer(ServerInfo::GameServerCurrent(), false));
    ASSERT_TRUE(PumpUntil([] { return Hub().HasGameConnection(); }));
    // Without this step the pending count could be 0 simply because the request had not been sent
    // yet, and the wait below would pass without an answer.
    Advance(0.2);  // the enter-game request waits 0.1 s
    // Answered (its pending request is gone) with result 0: the token was taken.
    ASSERT_TRUE(PumpUntil([] { return Hub().Sockets()->PendingRequestCount() == 0; }));
    // One more frame, so that an error raised just after the answer is still collected.
    Frame(0.001f);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Hub().HasLoginConnection());  // closed once the game connection came up
    EXPECT_EQ(controller->CurConnectState, ConnectState::ConnectToGame);

    Hub().SubmitSyncDateTime();
    // The wait takes 0.0 to mean not yet synchronised. Day 36526 in OLE dates is 2000-01-01,
    // counted from 1899-12-30, and the tolerance of 1/24 day allows one hour.
    ASSERT_TRUE(PumpUntil([] { return battle::GameManage2d::CurDateTimeOA != 0.0; }));
    // The fixture's server clock starts on 2000-01-01 and is stepped by the test only.
    EXPECT_NEAR(battle::GameManage2d::CurDateTimeOA, 36526.0, 1.0 / 24.0);
}

}  // namespace
}  // namespace arpg::net
