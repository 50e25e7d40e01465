#pragma once
// The game scene's screens over a running battle: the battle manager's field (a logged-in
// hunter, a scripted game server that records what reaches it) with the shipped layouts,
// the screens the hub opens and the hub itself, at 50 frames a second.

#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFlowFixture.h"
#include "framework/UIMessage.h"
#include "model/SysBasicCfg.h"
#include "net/AccountInfo.h"
#include "platform/engine/Clock.h"
#include "platform/engine/World.h"
#include "platform/runtime/OleDate.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Stage.h"
#include "protocol/MessageReader.h"
#include "screens/BuildLayouts.h"
#include "screens/GameScreens.h"
#include "screens/StageWidgets.h"
#include "screens/UIMailListPanel.h"
#include "screens/UIMain.h"

namespace arpg::screens {

class HubTest : public battle::flow::BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        // The field's own tables replace the assets folder: the layouts come from the build's.
        ui::Stage::Main().Reset();
        ui::Layouts::ClearCache();
        RegisterBuildLayouts();
        model::SysBasicCfg::ResetForTests();
        model::SysBasicCfg::Init();
        model::SysBasicCfg::ClientInit();
        net::AccountInfo::ADVipDate = 0.0;
        engine::World::Create("UIMessage").Add<framework::UIMessage>();
        AddGameScreens();
        hub = &engine::World::Create("UIMain").Add<UIMain>();
        ASSERT_TRUE(hub->IsBound());
    }
    void TearDown() override {
        battle::GameManage2d::CurDateTimeOA = 0.0;
        UIMailListPanel::mails.clear();
        net::AccountInfo::ADVipDate = 0.0;
        model::SysBasicCfg::ResetForTests();
        BattleFlowTest::TearDown();
    }

    // The first 32-bit field of each request of that id that reached the server.
    std::vector<int32_t> FirstFields(uint32_t id) {
        std::vector<int32_t> out;
        for (transport::QvNwkPacket& packet : Received(id)) {
            protocol::MessageReader in(packet);
            out.push_back(in.ReadInt32());
        }
        return out;
    }
    // The device's clock, as the game reads it before a time sync.
    static int64_t DeviceMillis() { return runtime::MillisFromDateTime(engine::Clock::LocalNow()); }
    // What the time sync writes: the server's now, which stays until the next sync.
    static void SetServerClock(int64_t millis) {
        battle::GameManage2d::CurDateTimeOA = runtime::OleFromDateTime(runtime::DateTimeFromMillis(millis));
    }

    // Time-sync requests the game sent.
    size_t GameSyncs() { return Received(100032).size(); }

    // Steps frames until the hub has ticked `n` more times.
    void Ticks(int n) {
        const int32_t target = hub->Ticks() + n;
        for (int frame = 0; frame < 60 * n && hub->Ticks() < target; ++frame)
            app_.Step();
        ASSERT_EQ(hub->Ticks(), target);
    }

    UIMain* hub = nullptr;
};

}  // namespace arpg::screens
