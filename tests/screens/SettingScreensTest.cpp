// The profile, rename, settings, help, gift-code and fatal error popups.

#include <gtest/gtest.h>

#include "HubFixture.h"
#include "framework/Contains.h"
#include "gamedata/SmallTables.h"
#include "net/GameReply.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextInput.h"
#include "screens/UICDKPanel.h"
#include "screens/UIChangeNamePanel.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/UIIErrorInfoPanel.h"
#include "screens/UIPlayerInfo.h"
#include "screens/UISystemSettingPanel.h"
#include "screens/UITanChuangPanel.h"
#include "screens/UITipPanel.h"

namespace arpg::screens {
namespace {

using Setting = SystemEnum;

class SettingScreens : public HubTest {
protected:
    // An ASSERT returns from the function it stands in, so this helper must return void, and the
    // calling test goes on after a failure here.
    static void Type(std::string_view screen, std::string_view widget, std::string text) {
        auto* input = ui::Stage::Main().FindIn(screen, widget)->As<ui::TextInput>();
        ASSERT_NE(input, nullptr);
        input->Type(std::move(text));
    }
    static void SetGold(int64_t gold) {
        net::SetStack(model::UserData::Instance()->GamePlayer->getPlayerData(), 1001, gold);
    }
    // The (setting, value) pairs of each settings message that reached the server.
    std::vector<std::map<int32_t, int32_t>> SentSettings() {
        std::vector<std::map<int32_t, int32_t>> out;
        for (transport::QvNwkPacket& packet : Received(100029)) {
            protocol::MessageReader in(packet);
            std::map<int32_t, int32_t> pairs;
            for (int32_t n = in.ReadInt32(); n > 0; --n) {
                // The id needs its own statement: in pairs[in.ReadInt32()] = in.ReadInt32() the
                // right side is evaluated first, and id and value would change places.
                const int32_t id = in.ReadInt32();
                pairs[id] = in.ReadInt32();
            }
            out.push_back(pairs);
        }
        return out;
    }
    // Waits out the 200 ms after the tap so that the next call is not dropped. Tap's result would
    // not reveal a dropped tap, as it is true for one too.
    void TapChangeNameOk() {
        EXPECT_TRUE(Tap("UIChangeNamePanel", "购买次数按钮"));
        app_.StepBy(0.25f);  // past the guard
    }
};

TEST_F(SettingScreens, RenameChecksEmptyThenLengthThenGoldAndSendsEightUnits) {
    EXPECT_TRUE(Tap("UIMain", "顶栏/头像按钮"));
    EXPECT_TRUE(UIPlayerInfo::Instance()->IsShown());
    EXPECT_EQ(TextIn("UIPlayerInfo", "名字"), "无名猎手");
    EXPECT_EQ(TextIn("UIPlayerInfo", "等级"), "等级:1级");
    EXPECT_TRUE(Tap("UIPlayerInfo", "改名按钮"));
    EXPECT_EQ(TextIn("UIChangeNamePanel", "描述"), "改名费用:200仙石");
    EXPECT_EQ(TextIn("UIChangeNamePanel", "进入关卡"), "角色改名");

    struct Case {
        const char* name;
        int64_t gold;
        const char* toast;
    };
    // The first row breaks two rules and shows which is told first. The others miss a limit by
    // one: nine characters, and 199 of 200 仙石. The eight characters that pass take 24 bytes in
    // UTF-8, so the limit does not count bytes.
    const Case cases[] = {
        {"", 0, "角色名不能为空"},  // before the gold test
        {"一二三四五六七八九", 500, "角色名不能超过8个字"},
        {"一二三四五六七八", 199, "仙石不足,无法改名"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetGold(c.gold);
        Type("UIChangeNamePanel", "输入信息", c.name);
        TapChangeNameOk();
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_TRUE(UIChangeNamePanel::Instance()->IsShown());
    }
    // The field still holds the eight characters of the last case, so the gold alone decides this
    // try.
    SetGold(200);
    TapChangeNameOk();
    EXPECT_FALSE(UIChangeNamePanel::Instance()->IsShown());
    // One message after four taps: the refused ones sent nothing.
    EXPECT_EQ(Received(100026).size(), 1u);
    EXPECT_TRUE(UIPlayerInfo::Instance()->IsShown());  // over its backdrop
    EXPECT_TRUE(BackdropShown());
}

TEST_F(SettingScreens, TheGiftCodeTakesTheRenamesTwoHundredMillisecondGuard) {
    EXPECT_TRUE(Tap("UIMain", "礼包码按钮"));
    EXPECT_TRUE(BackdropShown());
    EXPECT_EQ(TextIn("UICDKPanel", "进入关卡"), "兑换礼包码");
    // The empty code is refused, yet the guard has accepted the tap, and its 200 ms run from here.
    EXPECT_TRUE(Tap("UICDKPanel", "购买次数按钮"));
    EXPECT_EQ(Toast(), "CDK不能为空");
    app_.StepBy(0.199f);
    Type("UICDKPanel", "输入信息", "GIFT2026");
    // Tap is true because the button took the tap; the guard then drops it. A dropped tap does not
    // restart the wait, or the one 1 ms later would be dropped as well.
    EXPECT_TRUE(Tap("UICDKPanel", "购买次数按钮"));  // too soon: dropped
    EXPECT_TRUE(UICDKPanel::Instance()->IsShown());
    app_.StepBy(0.001f);  // exactly 200 ms after the accepted tap
    EXPECT_TRUE(Tap("UICDKPanel", "购买次数按钮"));
    EXPECT_FALSE(UICDKPanel::Instance()->IsShown());
    EXPECT_FALSE(BackdropShown());
    EXPECT_EQ(Received(100025).size(), 1u);
}

TEST_F(SettingScreens, TogglesComeFromTheServersMapAndGoBackWholeOnSaving) {
    // A map from the server without 104, with an id the screen does not show.
    auto& map = State().getAutoSellEquip();
    map[5] = 1;
    map[1] = 1;
    map[101] = 0;
    // The panel reads the map when it is created, so the existing one is replaced after the map is
    // filled. The destroy is flushed first, so that Instance() below is the new panel. Its object
    // has another name, but the stage still knows the screen as UISystemSettingPanel.
    engine::World::FindByName("UISystemSettingPanel")->Destroy();
    engine::World::FlushDestroys();
    engine::World::Create("UISystemSettingPanel2").Add<UISystemSettingPanel>();
    auto* settings = UISystemSettingPanel::Instance();
    ASSERT_TRUE(settings && settings->IsBound());
    // The panel adds the id it misses to the model's own map, to which map refers.
    EXPECT_TRUE(map.contains(104));
    EXPECT_TRUE(settings->sysSetings.at(Setting::凡品).isSelect);

    EXPECT_TRUE(Tap("UIMain", "顶栏/设置按钮"));
    EXPECT_TRUE(Tap("UISystemSettingPanel", "下品按钮"));
    EXPECT_TRUE(Tap("UISystemSettingPanel", "取消按钮"));
    EXPECT_EQ(map[2], 0);  // not saved
    EXPECT_TRUE(Tap("UIMain", "顶栏/设置按钮"));
    // Cancelled, yet still changed on screen.
    EXPECT_EQ(
        ui::Stage::Main().FindIn("UISystemSettingPanel", "下品按钮")->FindController("c1")->SelectedIndex(),
        1);
    EXPECT_TRUE(Tap("UISystemSettingPanel", "音乐按钮"));
    EXPECT_TRUE(Tap("UISystemSettingPanel", "确定按钮"));
    EXPECT_FALSE(settings->IsShown());
    EXPECT_FALSE(framework::Contains::IsSoundOn());
    const auto sent = SentSettings();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at(5), 1);
    EXPECT_EQ(sent[0].at(1), 1);
    // Cancelling did not undo this toggle in the panel, so the later save sends it.
    EXPECT_EQ(sent[0].at(2), 1);
    EXPECT_EQ(sent[0].at(101), 1);
    EXPECT_EQ(sent[0].at(104), 0);
    // The whole map is sent, not just the toggles that were changed.
    EXPECT_EQ(sent[0].size(), 13u);
}

TEST_F(SettingScreens, TheProfileTellsTheAdvertFreePeriod) {
    // Read once, so the expected date and the stored AdTime come from the same instant.
    const int64_t now = engine::Clock::NowMillis();
    struct Case {
        int64_t offsetMillis;
        std::string text;
    };
    // A day in milliseconds, kept in 64 bits because 30 days are 2,592,000,000 and exceed a 32-bit
    // int.
    const int64_t day = 86'400'000;
    const runtime::DateTime nextMonth = runtime::DateTimeFromMillis(now + 30 * day);
    const Case cases[] = {
        {730 * day, "永久免广告"},
        {-day, "免广告:未激活"},
        {30 * day, "免广告:" + nextMonth.ToText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        State().AdTime = runtime::DateTimeFromMillis(now + c.offsetMillis);
        UIPlayerInfo::Instance()->OpenPanel();
        EXPECT_EQ(TextIn("UIPlayerInfo", "免广告"), c.text);
    }
}

TEST_F(SettingScreens, HelpFallsBackForAMissingRowAndLeavesALowerPopupsBackdrop) {
    UIPlayerInfo::Instance()->OpenPanel();
    // No help row has id 99, so the popup shows a general title and names the id in its text.
    UIHelpInfoPanel::Instance()->OpenPanel(99);
    EXPECT_EQ(TextIn("UIHelpInfoPanel", "标题"), "帮助");
    EXPECT_EQ(TextIn("UIHelpInfoPanel", "描述"), "帮助信息99未配置");
    EXPECT_TRUE(Tap("UIHelpInfoPanel", "差"));
    EXPECT_FALSE(UIHelpInfoPanel::Instance()->IsShown());
    EXPECT_TRUE(BackdropShown());  // the profile below still holds it
    EXPECT_TRUE(UIPlayerInfo::Instance()->IsShown());
}

TEST_F(SettingScreens, TheFatalPopupShowsItsMessageAndItsOnlyButtonQuits) {
    UIIErrorInfoPanel::Instance()->OpenPanel("网络异常,请重新启动游戏");
    EXPECT_EQ(TextIn("UIIErrorInfoPanel", "n1"), "网络异常,请重新启动游戏");
    EXPECT_FALSE(BackdropShown());
    // Opening the popup must not ask to quit by itself; the request comes with the tap.
    EXPECT_FALSE(engine::App::QuitRequested());
    EXPECT_TRUE(Tap("UIIErrorInfoPanel", "退出游戏按钮"));
    EXPECT_TRUE(engine::App::QuitRequested());
}

TEST_F(SettingScreens, TheDiamondOfferBeforeThePlayerModelExistsReadsNoStateRecord) {
    // Removes the player model after the screens were built, so the taps below run without one.
    // SetGold goes through that model and cannot be used from here on.
    model::UserData::ResetForTests();
    EXPECT_TRUE(Tap("UIMain", "顶栏/钻石广告按钮"));
    EXPECT_TRUE(UITipPanel::Instance()->IsShowing());
    EXPECT_TRUE(Tap("UITipPanel", "确定按钮"));
    // Nothing is compared after this: the frames give whatever the tap started time to run without
    // the model.
    app_.Step(3);
}

}  // namespace
}  // namespace arpg::screens
