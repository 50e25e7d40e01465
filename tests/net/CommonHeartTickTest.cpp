#include "net/CommonHeartTick.h"

#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "battle/GameManage2d.h"
#include "framework/UIMessage.h"
#include "net/CommonNetwork.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/Context.h"
#include "platform/engine/Loop.h"
#include "platform/engine/World.h"
#include "platform/ui/TextField.h"
#include "screens/UIMain.h"
#include "screens/UITipPanel.h"

namespace arpg::net {
namespace {

using namespace std::chrono_literals;

// A game connection to a scripted game server that answers only when told, and the
// heartbeat on a game-scene object.
class Heartbeat : public nettest::NetWorld {
protected:
    void SetUp() override {
        NetWorld::SetUp();
        tip = &engine::World::Create("tip").Add<screens::UITipPanel>();
        hubScreen = &engine::World::Create("hub screen").Add<screens::UIMain>();
        hubScreen->timeDelay = 1e9;  // the hub's own once-a-second sync would count as beats here
        toast = &engine::World::Create("toast").Add<framework::UIMessage>();
        controller = &MakeController();
        ASSERT_TRUE(Hub().ConnectGameServer(ServerAt(peer.Port()), false));
        ASSERT_TRUE(PumpUntil([] { return Hub().HasGameConnection(); }));
        beat = &engine::World::Create("game").Add<CommonHeartTick>();
        Frame(0.001f);  // starts: the first beat
        ASSERT_NE(peer.WaitFor(100032), nullptr);
    }

    // Answers the latest unanswered time-sync request and lets the reply arrive.
    void AnswerLatest(double serverTime = 45000.5) {
        const transport::NetworkEvent* latest = nullptr;
        peer.Collect();
        for (auto& evt : peer.Received()) {
            if (evt.Packet.GetPacketID() == 100032) latest = &evt;
        }
        ASSERT_NE(latest, nullptr);
        peer.Answer(latest->Packet, [&](transport::QvNwkPacket& ack) {
            ack.Write(serverTime);
            ack.Write(int32_t{0});
        });
        ASSERT_TRUE(Hub().EventQueue().WaitForEvents(3s));
    }

    // Time-sync requests the peer has seen: waits (bounded) for `expected` of them,
    // then a moment more so that one too many would show.
    size_t Beats(size_t expected) {
        (void)peer.WaitForCount(100032, expected);
        (void)peer.WaitFor(0xFFFFFFFF, 100ms);
        return peer.CountOf(100032);
    }

    std::string ToastText() const {
        return toast->text_message ? toast->text_message->Text() : std::string("(no toast widget)");
    }

    support::LoopbackPeer peer{100};
    screens::UITipPanel* tip = nullptr;
    screens::UIMain* hubScreen = nullptr;
    framework::UIMessage* toast = nullptr;
    CommonNetwork* controller = nullptr;
    CommonHeartTick* beat = nullptr;
};

TEST_F(Heartbeat, BeatsEveryFifteenSecondsWhileAnswered) {
    EXPECT_EQ(Beats(1), 1u);
    EXPECT_EQ(peer.WaitForCount(100033, 1), 1u);  // each beat is a request and a message
    AnswerLatest();
    Advance(14.0);
    EXPECT_EQ(Beats(1), 1u);
    Advance(1.1);
    EXPECT_EQ(Beats(2), 2u);
    EXPECT_EQ(peer.WaitForCount(100033, 2), 2u);
    EXPECT_FALSE(tip->IsShowing());
}

TEST_F(Heartbeat, LateReplyShowsTheReconnectingTipAndBeatsAgain) {
    Advance(15.1);
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->Mode(), screens::TianChuangEnumType::Net);
    EXPECT_EQ(tip->ContentText(), "尝试重连中...");
    EXPECT_EQ(Beats(2), 2u);
    AnswerLatest();
    Frame();
    EXPECT_FALSE(tip->IsShowing());
}

TEST_F(Heartbeat, SixtySecondsOfSilenceReportTheLossAndStopBeating) {
    Advance(60.5);
    EXPECT_EQ(Beats(4), 4u);  // the first and the re-beats at 15, 30 and 45 s
    EXPECT_EQ(tip->TitleText(), "断线提示");
    EXPECT_EQ(tip->ContentText(), "非常抱歉,和游戏服服务器断开连接");
    EXPECT_EQ(ToastText(), "和游戏服服务器断开连接");
    Advance(15.0);
    EXPECT_EQ(Beats(4), 4u);  // still lost, still no beat
    EXPECT_EQ(tip->TitleText(), "断线提示");
}

TEST_F(Heartbeat, ReplySetsTheClockAndThePingAndClosesOnlyTheNetworkTip) {
    tip->OpenPanel("挑战", "很遗憾本次挑战失败", screens::TianChuangEnumType::Tips);
    AnswerLatest(45000.5);
    Frame(0.045f);
    EXPECT_DOUBLE_EQ(battle::GameManage2d::CurDateTimeOA, 45000.5);
    EXPECT_EQ(hubScreen->PingText(), "45ms");
    EXPECT_TRUE(tip->IsShowing());  // a tip of another mode stays
}

TEST(HeartbeatWithoutStart, FramesChangeNothingBeforeTheFirstBeat) {
    engine::Context::Current().Reset();
    // No connection controller: no first beat, so checks never begin.
    auto& beat = engine::World::Create("game").Add<CommonHeartTick>();
    for (int i = 0; i < 20 * 30; ++i)
        engine::Loop::Frame(1.0f / 30.0f);
    EXPECT_FALSE(beat.LastSendTick().has_value());
    engine::Context::Current().Reset();
}

}  // namespace
}  // namespace arpg::net
