/*
 * Drives the connection controller through its login, registration and game-server paths against
 * scripted peers on local sockets. Each test calls the controller or the hub, pumps frames until
 * the sockets have caught up, and then checks three sides: the packets the peer received, the
 * controller's state, and the text on the tip, popup or toast. Time moves only when a test
 * advances it, so the retry delay of about a second has to be stepped over explicitly. Account and
 * server details are static state that the controller reads when a connection comes up, so a test
 * sets them before it connects.
 */
#include "net/CommonNetwork.h"

#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "framework/UIMessage.h"
#include "net/AccountInfo.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/World.h"
#include "platform/ui/TextField.h"
#include "screens/UIIErrorInfoPanel.h"
#include "screens/UITipPanel.h"

namespace arpg::net {
namespace {

using namespace std::chrono_literals;
using transport::QvNwkPacket;

class Controller : public nettest::NetWorld {
protected:
    void SetUp() override {
        NetWorld::SetUp();
        tip = &engine::World::Create("tip").Add<screens::UITipPanel>();
        popup = &engine::World::Create("popup").Add<screens::UIIErrorInfoPanel>();
        toast = &engine::World::Create("toast").Add<framework::UIMessage>();
        controller = &MakeController();
    }

    // A toast without its text widget yields a marker text instead of a crash, so the failed
    // comparison names the cause.
    std::string ToastText() const {
        return toast->text_message ? toast->text_message->Text() : std::string("(no toast widget)");
    }

    // Settles the sockets: what the peer will have received by now.
    static void Settle(support::LoopbackPeer& peer) { (void)peer.WaitFor(0xFFFFFFFF, 150ms); }

    // Connects the game server at `peer` and lets the enter-game request go out.
    void EnterGame(support::LoopbackPeer& peer) {
        // A reconnection dials the current server and does nothing when none is set, so the tests
        // that lose the connection depend on this line as much as on the connect below it.
        ServerInfo::SetGameServerCurrent(ServerAt(peer.Port()));
        ASSERT_TRUE(Hub().ConnectGameServer(ServerInfo::GameServerCurrent(), false));
        ASSERT_TRUE(PumpUntil([] { return Hub().HasGameConnection(); }));
        Advance(0.2);
    }

    screens::UITipPanel* tip = nullptr;
    screens::UIIErrorInfoPanel* popup = nullptr;
    framework::UIMessage* toast = nullptr;
    CommonNetwork* controller = nullptr;
};

// LoginAccount is called before any connection exists, so the two texts have to be kept until the
// login server answers and only then go out, as request 1 and not as the account login 0x65000001.
TEST_F(Controller, StoreLoginOnAColdConnectionSendsTheStoreUserRequest) {
    support::LoopbackPeer login(101);
    UseLoginPort(login.Port());
    controller->LoginAccount("store-user-1", "device-9");
    ASSERT_TRUE(PumpUntil([] { return Hub().HasLoginConnection(); }));
    EXPECT_EQ(controller->CurConnectState, ConnectState::ConnectToLogin);
    const auto* request = login.WaitFor(1);
    ASSERT_NE(request, nullptr);
    // The received event is const and stays in the peer's list; moving the read offset needs a
    // copy.
    QvNwkPacket payload = request->Packet;
    payload.SetReadOffset(payload.GetDataPos());
    EXPECT_EQ(payload.ReadString(), "store-user-1");
    EXPECT_EQ(payload.ReadString(), "device-9");
    // A count of zero proves nothing until late packets have had time to arrive.
    Settle(login);
    EXPECT_EQ(login.CountOf(0x65000001), 0u);
}

// The second press comes while the first connect is still under way. It must add neither a
// connection nor a second request once the connection is up.
TEST_F(Controller, PressingLoginTwiceBeforeTheConnectionIsUpConnectsOnce) {
    support::LoopbackPeer login(101);
    UseLoginPort(login.Port());
    AccountInfo::CacheAccountInfo("hero", "pw-1");
    controller->LoginAccount();
    controller->LoginAccount();
    ASSERT_TRUE(PumpUntil([] { return Hub().HasLoginConnection(); }));
    ASSERT_NE(login.WaitFor(0x65000001), nullptr);
    Settle(login);
    EXPECT_EQ(login.Connections(), 1u);
    EXPECT_EQ(login.CountOf(0x65000001), 1u);
}

// The pending action outlives the sending of the request and is still Reg while the answer is
// awaited. Losing the connection must clear it, and the second registration then dials again,
// which the peer sees as connection number 2.
TEST_F(Controller, LoginConnectionLostWhileRegisteringClearsThePendingAction) {
    support::LoopbackPeer login(101);
    UseLoginPort(login.Port());
    AccountInfo::CacheAccountInfo("hero", "pw-1");
    controller->RegNewAccount(false);
    ASSERT_TRUE(PumpUntil([] { return Hub().HasLoginConnection(); }));
    ASSERT_NE(login.WaitFor(0x65000005), nullptr);
    EXPECT_EQ(controller->PendingAction(), ConnAction::Reg);
    login.Close(login.LastChannel());
    ASSERT_TRUE(PumpUntil([] { return !Hub().HasLoginConnection(); }));
    EXPECT_EQ(controller->PendingAction(), ConnAction::None);
    EXPECT_EQ(controller->CurConnectState, ConnectState::Prepare);
    controller->RegNewAccount(false);
    ASSERT_TRUE(login.WaitForConnections(2));
}

// The refusal comes before any dialling: no action is left pending and no login connect is
// started.
TEST_F(Controller, RandomRegistrationWithStoredCredentialsIsRefused) {
    AccountInfo::Option().SetUsername("hero");
    AccountInfo::Option().SetPassword("pw-1");
    controller->RegNewAccount(true);
    EXPECT_EQ(ToastText(), "账号已注册了，请直接登陆");
    EXPECT_EQ(controller->PendingAction(), ConnAction::None);
    EXPECT_FALSE(Hub().IsConnectingLogin());
}

TEST_F(Controller, GameRequestWhileDisconnectedStartsOneReconnection) {
    Hub().SubmitSyncDateTime();
    EXPECT_TRUE(controller->IsReconnectingGame());
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->ContentText(), "尝试重连中...");
    Hub().SubmitSyncDateTimeMsg();  // already reconnecting: nothing more
    // The count is still 0 because no time has passed: the first attempt is due only after the
    // delay.
    EXPECT_EQ(controller->ReconnectCount(), 0);
    // With no current server the attempt does nothing and the tip stays.
    Advance(1.2);
    EXPECT_FALSE(Hub().IsConnectingGame());
    EXPECT_TRUE(tip->IsShowing());
}

TEST_F(Controller, EnterGameSendsOneTokenCheckPerConnectionAndReconnectsOnce) {
    support::LoopbackPeer game(100);
    AccountInfo::Token = "token-1";
    EnterGame(game);
    const auto* first = game.WaitFor(10000);
    ASSERT_NE(first, nullptr);
    QvNwkPacket p = first->Packet;
    p.SetReadOffset(p.GetDataPos());
    EXPECT_EQ(p.ReadString(), "token-1");
    EXPECT_EQ(p.ReadInt32(), 20261231);
    EXPECT_FALSE(p.ReadBoolean());  // not a reconnection
    EXPECT_FALSE(p.ReadBoolean());  // no role yet
    EXPECT_EQ(controller->CurConnectState, ConnectState::ConnectToGame);

    // A role id other than 0 is what turns the last flag of the next request to true.
    AccountInfo::TribeInstID = 12;
    game.Close(game.LastChannel());
    ASSERT_TRUE(PumpUntil([] { return !Hub().HasGameConnection(); }));
    EXPECT_TRUE(controller->IsReconnectingGame());
    Advance(1.1);
    ASSERT_TRUE(PumpUntil([] { return Hub().HasGameConnection(); }));
    EXPECT_FALSE(controller->IsReconnectingGame());
    Advance(0.2);
    ASSERT_TRUE(game.WaitForConnections(2));
    ASSERT_EQ(game.WaitForCount(10000, 2), 2u);
    // The expected totals are two connections and two requests, one of each for the first entry
    // and one for the reconnection.
    Advance(3.0);  // a second loop or a library reconnect would show up by now
    Settle(game);
    EXPECT_EQ(game.Connections(), 2u);
    ASSERT_EQ(game.CountOf(10000), 2u);
    QvNwkPacket second;
    for (auto& evt : game.Received()) {
        // Later matches overwrite earlier ones, so the loop ends with the newest request.
        if (evt.Packet.GetPacketID() == 10000) second = evt.Packet;
    }
    // Fields can only be read in order, so the token and the version are read and dropped to reach
    // the two flags.
    second.SetReadOffset(second.GetDataPos());
    (void)second.ReadString();
    (void)second.ReadInt32();
    EXPECT_TRUE(second.ReadBoolean());
    EXPECT_TRUE(second.ReadBoolean());
}

// The connection itself succeeds; only the enter-game request is held back, and the popup tells
// the player why.
TEST_F(Controller, VersionThatIsNoNumberIsReportedAndNotSent) {
    support::LoopbackPeer game(100);
    Hub().SetVersionText("1.2-beta");
    EnterGame(game);
    Settle(game);
    EXPECT_EQ(game.CountOf(10000), 0u);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->Message(), "版本号错误,请重新安装游戏");
}

TEST_F(Controller, PauseIsToldToTheGameServerAndResumeChecksTheConnection) {
    controller->OnApplicationPause(true);  // not in the game yet: nothing
    support::LoopbackPeer game(100);
    EnterGame(game);
    controller->OnApplicationPause(true);
    const auto* paused = game.WaitFor(0x640000B4);
    ASSERT_NE(paused, nullptr);
    QvNwkPacket p = paused->Packet;
    p.SetReadOffset(p.GetDataPos());
    EXPECT_TRUE(p.ReadBoolean());
    EXPECT_EQ(p.GetPacketType(), transport::NPT_MESSAGE);

    game.Close(game.LastChannel());
    ASSERT_TRUE(PumpUntil([] { return !Hub().HasGameConnection(); }));
    // The loss has already started a reconnection. Clearing the flag makes the resume check the
    // only thing that can set it again.
    controller->SetIsReconnectingGame(false);
    controller->OnApplicationPause(false);  // back with the connection gone: reconnect
    EXPECT_TRUE(controller->IsReconnectingGame());
}

// The refused server must not become the current one either, or later reconnections would dial it.
TEST_F(Controller, ServerAddressThatIsNotNumericIsRefused) {
    EXPECT_FALSE(Hub().ConnectGameServer(ServerAt(7001, 3, "localhost"), false));
    EXPECT_FALSE(Hub().IsConnectingGame());
    EXPECT_EQ(ServerInfo::GameServerCurrent(), nullptr);
}

TEST_F(Controller, ResultCodesBecomeToastsExcept318) {
    // Builds an acknowledgement by hand and dispatches it at once, so no socket or peer is
    // involved.
    auto push = [](uint32_t result) {
        transport::NetworkEvent evt;
        evt.Type = transport::NetworkEventType::PacketRecieve;
        evt.Packet = QvNwkPacket(transport::NPT_ACK);
        evt.Packet.SetPacketID(0x65000001);
        evt.Packet.SetPacketResult(result);
        Hub().PushEvent(std::move(evt));
        Hub().DispatchEvent();
    };
    push(0x65000007);
    EXPECT_EQ(ToastText(), "用户名已存在");
    // A code without a text of its own is shown as a decimal number: 0x64000009 is 1677721609.
    push(0x64000009);
    EXPECT_EQ(ToastText(), "1677721609");
    // Code 318 has to come after a visible toast: the proof that it shows nothing is that the
    // previous text is still there.
    push(318);
    EXPECT_EQ(ToastText(), "1677721609");
}

// The server's message puts the state back to Prepare, and a loss in that state opens the fatal
// popup instead of starting a reconnection.
TEST_F(Controller, ForcedDisconnectToastsThenALossIsFatal) {
    support::LoopbackPeer game(100);
    EnterGame(game);
    ASSERT_TRUE(game.WaitForConnections(1));
    QvNwkPacket offline(transport::NPT_MESSAGE);
    offline.SetPacketID(0x640000A7);
    game.Sockets().SendMsg(game.LastChannel(), offline);
    ASSERT_TRUE(PumpUntil([&] { return controller->CurConnectState == ConnectState::Prepare; }));
    EXPECT_EQ(ToastText(), "被服务器强制断线,请清理后台重新启动游戏");
    game.Close(game.LastChannel());
    ASSERT_TRUE(PumpUntil([&] { return popup->IsShowing(); }));
    EXPECT_EQ(popup->Message(), "网络异常,请重新启动游戏");
    EXPECT_FALSE(controller->IsReconnectingGame());
}

TEST_F(Controller, GameConnectFailingPastThreeHundredAttemptsIsFatal) {
    int32_t closedPort = 0;
    {
        // The peer lives only inside this block. Its port number outlives it, which leaves the
        // connects below without a scripted server to reach.
        support::LoopbackPeer gone(100);
        closedPort = gone.Port();
    }
    ServerInfo::SetGameServerCurrent(ServerAt(closedPort));
    ASSERT_TRUE(Hub().ConnectGameServer(ServerInfo::GameServerCurrent(), false));
    ASSERT_TRUE(PumpUntil([&] { return controller->IsReconnectingGame(); }));
    // With a limit of 300 this makes at most 301 passes, one more than the limit, and it stops as
    // soon as the popup opens.
    for (int attempt = 0; attempt <= CommonNetwork::kMaxReconnectAttempts && !popup->IsShowing(); ++attempt) {
        const int32_t before = controller->ReconnectCount();
        Advance(1.0);
        // The last pass may open the popup without raising the count, so either one ends the wait.
        ASSERT_TRUE(PumpUntil([&] { return controller->ReconnectCount() > before || popup->IsShowing(); }))
            << "attempt " << attempt;
    }
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->Message(), "网络异常,请重新启动游戏");
    Advance(2.0);
    EXPECT_FALSE(Hub().IsConnectingGame());  // no further attempt
}

}  // namespace
}  // namespace arpg::net
