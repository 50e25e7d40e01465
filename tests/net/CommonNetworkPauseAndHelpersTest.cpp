// The controller hears the app going to the background and back through the engine's pause
// message, and its resource, date and platform-account helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "net/AccountInfo.h"
#include "net/CommonNetwork.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "support/TableFixtures.h"

namespace arpg::net {
namespace {

using namespace std::chrono_literals;
using transport::QvNwkPacket;

constexpr uint32_t kClientOnPause = 0x640000B4;

class ControllerHelpers : public nettest::NetWorld {
protected:
    // The world's reset starts the app in the foreground.
    void SetUp() override {
        NetWorld::SetUp();
        controller = &MakeController();
    }

    void EnterGame(support::LoopbackPeer& peer) {
        ServerInfo::SetGameServerCurrent(ServerAt(peer.Port()));
        ASSERT_TRUE(Hub().ConnectGameServer(ServerInfo::GameServerCurrent(), false));
        ASSERT_TRUE(PumpUntil([] { return Hub().HasGameConnection(); }));
        Advance(0.2);
        ASSERT_EQ(controller->CurConnectState, ConnectState::ConnectToGame);
    }

    // The bool payloads of the pause messages the peer has received, in order.
    static std::vector<bool> PauseFlags(support::LoopbackPeer& peer) {
        (void)peer.WaitFor(0xFFFFFFFF, 150ms);  // settle: what will have arrived by now
        std::vector<bool> flags;
        for (auto& evt : peer.Received()) {
            if (evt.Packet.GetPacketID() != kClientOnPause) continue;
            QvNwkPacket p = evt.Packet;
            p.SetReadOffset(p.GetDataPos());
            flags.push_back(p.ReadBoolean());
        }
        return flags;
    }

    CommonNetwork* controller = nullptr;
};

TEST_F(ControllerHelpers, GoingToTheBackgroundAndBackTellsTheGameServer) {
    support::LoopbackPeer game(100);
    EnterGame(game);
    engine::App::SetPaused(true);
    ASSERT_NE(game.WaitFor(kClientOnPause), nullptr);
    engine::App::SetPaused(true);  // a repeated report is no change
    engine::App::SetPaused(false);
    ASSERT_EQ(game.WaitForCount(kClientOnPause, 2), 2u);
    EXPECT_EQ(PauseFlags(game), (std::vector<bool>{true, false}));
    // Back with the connection still up: the resume check finds it and starts nothing.
    EXPECT_FALSE(controller->IsReconnectingGame());
}

TEST_F(ControllerHelpers, ComingBackWithTheConnectionGoneStartsAReconnection) {
    support::LoopbackPeer game(100);
    EnterGame(game);
    engine::App::SetPaused(true);
    ASSERT_NE(game.WaitFor(kClientOnPause), nullptr);
    game.Close(game.LastChannel());
    ASSERT_TRUE(PumpUntil([] { return !Hub().HasGameConnection(); }));
    // The loss started a reconnection already; stop it so the resume check is what starts one.
    controller->SetIsReconnectingGame(false);
    engine::App::SetPaused(false);
    EXPECT_TRUE(controller->IsReconnectingGame());
}

TEST_F(ControllerHelpers, OutsideTheGameThePauseMessagesSendNothing) {
    support::LoopbackPeer game(100);
    engine::App::SetPaused(true);
    engine::App::SetPaused(false);
    EXPECT_FALSE(controller->IsReconnectingGame());
    EnterGame(game);  // connected only now: nothing was queued for it
    EXPECT_TRUE(PauseFlags(game).empty());
}

TEST_F(ControllerHelpers, ResourceNamesNameTheKindsFolder) {
    struct Case {
        ResourceType kind;
        const char* name;
        const char* full;
    };
    const Case cases[] = {
        {ResourceType::XmlDB, "a", "Bundles/XmlDB/a"},
        {ResourceType::Equip, "sword.png", "Bundles/Equip/sword.png"},
        {ResourceType::UI, "Bag/Main", "Bundles/UI/Bag/Main"},
        {ResourceType::Button, "", "Bundles/Button/"},
        {static_cast<ResourceType>(20), "x", "Bundles/20/x"},
        {static_cast<ResourceType>(-1), "x", "Bundles/-1/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.full);
        EXPECT_EQ(CommonNetwork::GetResName(c.kind, c.name), c.full);
    }
}

TEST_F(ControllerHelpers, ALoadedResourceComesFromTheCacheBeforeTheFile) {
    support::TempAssets assets;
    const std::vector<uint8_t> first = {1, 2, 3};
    const std::vector<uint8_t> second = {9};
    assets.WriteFile("Bundles/Avatar/hero", first);

    ASSERT_NE(controller->LoadResource(ResourceType::Avatar, "hero"), nullptr);
    EXPECT_EQ(*controller->LoadResource(ResourceType::Avatar, "hero"), first);
    EXPECT_EQ(controller->LoadResource(ResourceType::Avatar, "nobody"), nullptr);
    EXPECT_EQ(controller->LoadResource(ResourceType::Buff, "hero"), nullptr);  // another kind's folder

    // Uncached, a load reads the file as it is now; cached, it keeps what was read then.
    assets.WriteFile("Bundles/Avatar/hero", second);
    EXPECT_EQ(*controller->LoadResource(ResourceType::Avatar, "hero"), second);
    ASSERT_NE(controller->CacheResourceObject(ResourceType::Avatar, "hero"), nullptr);
    assets.WriteFile("Bundles/Avatar/hero", first);
    EXPECT_EQ(*controller->LoadResource(ResourceType::Avatar, "hero"), second);

    // Nothing to cache for a resource that is not there: it is read again once it exists.
    EXPECT_EQ(controller->CacheResourceObject(ResourceType::Skill, "later"), nullptr);
    assets.WriteFile("Bundles/Skill/later", first);
    EXPECT_EQ(*controller->LoadResource(ResourceType::Skill, "later"), first);
}

TEST_F(ControllerHelpers, DateTimeToSecondsCountsFromTheLocalEpoch) {
    struct Case {
        const char* name;
        int32_t utcOffsetMinutes;
        runtime::DateTime local;
        int32_t seconds;
    };
    const Case cases[] = {
        {"the epoch, eight hours east", 480, {1970, 1, 1, 8, 0, 0, 0}, 0},
        {"2026 at UTC+8", 480, {2026, 1, 1, 8, 0, 0, 0}, 1767225600},
        {"a fraction is cut", 480, {1970, 1, 1, 8, 0, 1, 999}, 1},
        {"before the local epoch", 480, {1970, 1, 1, 7, 59, 59, 0}, -1},
        {"west of UTC", -300, {1969, 12, 31, 19, 0, 0, 0}, 0},
        {"at UTC", 0, {2026, 1, 1, 0, 0, 0, 0}, 1767225600},
        {"beyond 32 bits clamps", 0, {2100, 1, 1, 0, 0, 0, 0}, INT32_MAX},
        {"far before clamps", 0, {1, 1, 1, 0, 0, 0, 0}, INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Clock::SetUtcOffsetMinutes(c.utcOffsetMinutes);
        EXPECT_EQ(CommonNetwork::ConvertDateTimeInt(c.local), c.seconds);
    }
}

TEST_F(ControllerHelpers, GameCentreAnswerGoesToTheLoginServer) {
    EXPECT_EQ(CommonNetwork::CreateHeartTick(), nullptr);
    controller->OnGameCenterConfirmDlg(true);  // no login connection: nothing to send on
    support::LoopbackPeer login(101);
    UseLoginPort(login.Port());
    AccountInfo::Token = "tok-5";
    Hub().ConnectLoginServer();
    ASSERT_TRUE(PumpUntil([] { return Hub().HasLoginConnection(); }));
    controller->OnGameCenterConfirmDlg(false);
    const auto* request = login.WaitFor(0x6500000C);
    ASSERT_NE(request, nullptr);
    QvNwkPacket p = request->Packet;
    p.SetReadOffset(p.GetDataPos());
    EXPECT_EQ(p.ReadString(), "tok-5");
    EXPECT_EQ(p.ReadString(), "ios");
    EXPECT_EQ(p.ReadString(), "");
    EXPECT_EQ(p.ReadString(), CommonNetwork::DeviceUniqueIdentifier());
    EXPECT_FALSE(p.ReadBoolean());
    (void)login.WaitFor(0xFFFFFFFF, 150ms);
    EXPECT_EQ(login.CountOf(0x6500000C), 1u);
}

}  // namespace
}  // namespace arpg::net
