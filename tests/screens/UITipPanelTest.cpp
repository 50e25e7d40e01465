/*
 * Drives the tip dialog as a notice, as a confirmation and as the advert offer, and checks its
 * labels, its hold on the backdrop and what OK does. Each test starts with fresh user data and the
 * server clock set to kNow. The advert hooks read and write the fixture's own fields, so a test
 * steers the cool-down through coolDownEnd and finds claims and views in two counters. The offer's
 * button follows the clock as the app steps, so tests call app.Step() between a change and the
 * check of the button.
 */
#include "screens/UITipPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "ScreenTest.h"
#include "battle/GameManage2d.h"
#include "framework/UIMessage.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/OleDate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Stage.h"
#include "screens/UITanChuangPanel.h"

namespace arpg::screens {
namespace {

// The server clock the offer reads: 2026-12-31 12:00:00.
constexpr runtime::DateTime kNow{2026, 12, 31, 12, 0, 0, 0};

// Works in whole milliseconds, so fractions of a second survive: 12.5 adds 12500 ms. A negative
// value gives a time before kNow.
runtime::DateTime After(double seconds) {
    return runtime::DateTimeFromMillis(runtime::MillisFromDateTime(kNow) + int64_t(seconds * 1000.0));
}

class TipDialog : public ScreenTest {
protected:
    TipDialog() : ScreenTest(10) {}

    void SetUp() override {
        model::UserData::ResetForTests();
        battle::GameManage2d::CurDateTimeOA = runtime::OleFromDateTime(kNow);
        engine::World::Create("UIMessage").Add<framework::UIMessage>();
        engine::World::Create("UITanChuangPanel").Add<UITanChuangPanel>();
        tip = &engine::World::Create("UITipPanel").Add<UITipPanel>();
        ASSERT_TRUE(tip->IsBound());
        // The hooks capture this fixture, so each test installs its own set.
        UITipPanel::SetAdverts({[this] { return coolDownEnd; }, [this] { ++grants; }, [this] { ++watches; }});
    }
    void TearDown() override {
        // The clock is a static shared by the whole process; zeroing it keeps kNow from leaking
        // into later tests.
        battle::GameManage2d::CurDateTimeOA = 0.0;
        model::UserData::ResetForTests();
    }

    // The logged-in player's day state, made with the player on first use.
    model::StateEntity& State() {
        auto& user = model::UserData::CreateInstance();
        if (!user.GamePlayer) user.NewGamePlayer();
        model::StateEntity& state = user.GamePlayer->getPlayerData().getStateEntity();
        // The pin happens once per test. Repeating it on a later call would overwrite an AdTime
        // the test has set itself.
        if (!statePinned_) {
            // A new state's advert-free end is the device's now: pin it before the test's now,
            // so no test is advert-free unless it says so, whatever the real date.
            state.AdTime = After(-3600);
            statePinned_ = true;
        }
        return state;
    }
    static bool Tap(std::string_view widget) { return screens::Tap("UITipPanel", widget); }
    static std::string Toast() { return ui::Stage::Main().TextOf("text_message").value_or(""); }
    void OpenOffer() { tip->OpenPanel("钻石广告", "", TianChuangEnumType::ADCoinAdd); }

    UITipPanel* tip = nullptr;
    // Long before kNow, so no offer is cooling down unless the test moves this.
    runtime::DateTime coolDownEnd{2000, 1, 1};
    int grants = 0;
    int watches = 0;
    bool statePinned_ = false;
};

TEST_F(TipDialog, NoticesLabelTheButtonsWithASpaceAndTheConfirmationsWithout) {
    tip->OpenPanel("挑战", "很遗憾本次挑战失败", TianChuangEnumType::Tips);
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(ui::Stage::Main().TextOf("标题"), "挑战");
    EXPECT_EQ(tip->OkLabel(), "确 定");
    EXPECT_EQ(tip->NoLabel(), "取 消");
    EXPECT_TRUE(BackdropShown());

    // Opened over the notice without closing it, which shows what a confirmation rewrites: the OK
    // label changes, the cancel label does not. The 3 is kept as the quality and the 12 goes into
    // the text.
    tip->OpenEquipSellPanel(0, 3, 12);
    EXPECT_EQ(tip->Mode(), TianChuangEnumType::EquipSell);
    EXPECT_EQ(tip->TitleText(), "回收装备");
    EXPECT_EQ(tip->ContentText(), "回收装备将损失[color=#ffff00]12[/color]洗练石");
    EXPECT_EQ(tip->OkLabel(), "确定");
    EXPECT_EQ(tip->NoLabel(), "取 消");  // left as it was
    EXPECT_EQ(tip->EquipSellquality, 3);

    tip->OpenPanelRongLian(7);
    EXPECT_EQ(tip->TitleText(), "熔炼装备");
    EXPECT_EQ(tip->ContentText(), "熔炼装备将损失[color=#ffff00]7[/color]洗练石");
    EXPECT_TRUE(Tap("确定按钮"));  // submits and closes
    EXPECT_FALSE(tip->IsShowing());
}

TEST_F(TipDialog, AConfirmationClosedOverAPopupLeavesThatPopupsBackdrop) {
    HoldBackdrop("UISellMorePanel");  // the recycle popup is open
    tip->OpenEquipSellPanel(0, -1, 40);
    EXPECT_TRUE(Tap("取消按钮"));
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_TRUE(BackdropShown());

    // Two holders now share the backdrop. Closing the notice drops only its own hold, so the
    // backdrop goes when the popup's hold is released as well.
    tip->OpenPanel("恭喜", "洗炼出", TianChuangEnumType::Tips);  // a notice holds it too
    EXPECT_TRUE(Tap("差"));
    EXPECT_TRUE(BackdropShown());
    ReleaseBackdrop("UISellMorePanel");
    EXPECT_FALSE(BackdropShown());
}

TEST_F(TipDialog, TheConnectionLayerClosesOnlyItsOwnNotices) {
    tip->OpenEquipSellPanel(0, 2, 5);
    // Passing true spares a dialog that is not in Net mode, so a sell confirmation stays up; the
    // Net notice below closes on the same call.
    tip->ClosePanelByMySelf(true);
    EXPECT_TRUE(tip->IsShowing());

    tip->OpenPanel("网络", "尝试重连中...", TianChuangEnumType::Net);
    tip->ClosePanelByMySelf(true);
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_FALSE(BackdropShown());
}

TEST_F(TipDialog, AnOfferBeforeThePlayerExistsReadsNoStateAndClosesOnOk) {
    OpenOffer();  // no player model yet
    app.Step();
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->OkLabel(), "确 定");
    EXPECT_TRUE(Tap("确定按钮"));
    EXPECT_FALSE(tip->IsShowing());
    // Both counters start at zero and only rise, so a zero sum means neither hook ran.
    EXPECT_EQ(grants + watches, 0);
}

TEST_F(TipDialog, TheAdvertFreeOfferClaimsOncePerOpening) {
    // An AdTime later than the clock makes the offer advert-free, so OK runs the grant hook and
    // leaves the dialog open.
    State().AdTime = After(3600);
    OpenOffer();
    EXPECT_EQ(tip->OkLabel(), "领取");
    app.Step();
    EXPECT_TRUE(Tap("确定按钮"));
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(tip->IsShowing());  // it stays open
    EXPECT_FALSE(Tap("确定按钮"));  // disabled: a second tap reports no second advert
    // Calls the handler directly, past the disabled button: the handler must itself refuse a
    // second claim.
    tip->OnClickOk();
    app.Step();
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(tip->okBtn->Enabled());

    OpenOffer();  // a new opening may claim again
    app.Step();
    EXPECT_TRUE(Tap("确定按钮"));
    EXPECT_EQ(grants, 2);
}

TEST_F(TipDialog, TheCoolDownShowsTwoDecimalsAndHoldsTheButton) {
    State().AdCount = 3;
    coolDownEnd = After(12.5);
    OpenOffer();
    EXPECT_EQ(tip->OkLabel(), "12.5s");  // the opening writes the general number format
    app.Step();
    EXPECT_EQ(tip->OkLabel(), "12.50s");
    EXPECT_FALSE(tip->okBtn->Enabled());
    // AdCount is the number already used today, so 3 of 10 leaves 7.
    EXPECT_EQ(tip->ContentText(),
              "观看广告获得20钻石,今日还可获得[color=#ffff00]7/10[/color]次(不支持模拟器,云手机观看广告)");
    // A tap cannot reach a disabled button, so the handler is called directly to get the toast.
    tip->OnClickOk();
    EXPECT_EQ(Toast(), "广告冷却中");
    EXPECT_TRUE(tip->IsShowing());

    // The end is now one second in the past, and the next step turns the countdown back into a
    // live watch button.
    coolDownEnd = After(-1);
    app.Step();
    EXPECT_EQ(tip->OkLabel(), "观看广告");
    EXPECT_TRUE(Tap("确定按钮"));
    EXPECT_EQ(watches, 1);
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_FALSE(BackdropShown());
}

TEST_F(TipDialog, AtTheDailyLimitTheOfferOnlyToasts) {
    State().AdCount = 10;
    State().AdTime = After(60);  // even in an advert-free period
    OpenOffer();
    app.Step();
    EXPECT_EQ(tip->ContentText(),
              "观看广告获得20钻石,今日还可获得[color=#ffff00]0/10[/color]次(不支持模拟器,云手机观看广告)");
    // The button stays enabled at the limit; the tap lands, but only the toast follows.
    EXPECT_TRUE(Tap("确定按钮"));
    EXPECT_EQ(Toast(), "谢谢支持,今日广告次数已用完");
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(grants + watches, 0);
}

TEST_F(TipDialog, ANoticeAfterACoolingOfferTakesTaps) {
    State().AdCount = 1;
    coolDownEnd = After(20);
    OpenOffer();
    app.Step();
    // The test proves something only if the offer has really disabled the button first.
    ASSERT_FALSE(tip->okBtn->Enabled());
    tip->OpenPanel("断线提示", "非常抱歉,和游戏服服务器断开连接", TianChuangEnumType::Net);
    // Steps once more so that a cool-down still being followed would disable the button again,
    // under the notice.
    app.Step();
    EXPECT_TRUE(Tap("确定按钮"));
    EXPECT_FALSE(tip->IsShowing());
}

}  // namespace
}  // namespace arpg::screens
