/*
 * Checks how a Stage routes taps and touches to the widgets of its attached panels, and how it
 * works out its content scale. The fixture puts three panels on separate layers of the shared
 * Stage, and their handlers append to one vector, so a test reads the route of a tap from its
 * contents. The backdrop and the popup start hidden, and tests show them when needed. The scale
 * tests build Stage objects of their own and leave the shared one alone.
 */
#include "platform/ui/Stage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"

namespace arpg::ui {
namespace {

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Layouts::ClearCache();
        Stage::Main().Reset();
        Layouts::Register("T/Hub", R"({"kind": "container", "size": [1080, 1920], "children": [
            {"kind": "button", "name": "确定按钮", "title": "确 定", "position": [100, 100], "size": [200, 80]},
            {"kind": "container", "name": "hidden", "visible": false, "children": [
                {"kind": "button", "name": "secret", "size": [10, 10]}]}]})");
        Layouts::Register("T/Backdrop", R"({"kind": "graph", "name": "backdrop", "size": [1080, 1920]})");
        Layouts::Register("T/Popup",
                          R"({"kind": "container", "position": [0, 1000], "size": [1080, 400], "children": [
            {"kind": "button", "name": "确定按钮", "title": "popup ok", "size": [1080, 200]},
            {"kind": "text", "name": "描述", "text": "content"}]})");
        hub = Panel::Load("T/Hub");
        backdrop = Panel::Load("T/Backdrop");
        popup = Panel::Load("T/Popup");
        // A modal panel blocks only while it is shown, so the hidden backdrop does not keep taps
        // from the hub at the start of a test.
        backdrop->SetModal(true);
        // Attached out of order on purpose: layers decide the drawing order.
        stage.Attach(*popup, Layer::Popups);
        stage.Attach(*backdrop, Layer::Backdrop);
        stage.Attach(*hub, Layer::Screens);
        hub->Bind("确定按钮").OnTap([this] { taps.push_back("hub"); });
        popup->Bind("确定按钮").OnTap([this] { taps.push_back("popup"); });
        backdrop->Root().OnTap([this] { taps.push_back("backdrop"); });
        backdrop->Hide();
        popup->Hide();
    }
    void TearDown() override {
        // The panels are still alive here, since gtest destroys the fixture's members after
        // TearDown.
        stage.Reset();
        Layouts::ClearCache();
    }

    Stage& stage = Stage::Main();
    std::unique_ptr<Panel> hub, backdrop, popup;
    std::vector<std::string> taps;
};

TEST_F(StageTest, TapsByNameGoToTheTopmostShownWidget) {
    // Listed from bottom to top by layer, the reverse of the order in which the fixture attached
    // them.
    EXPECT_EQ(stage.Panels(), (std::vector<Panel*>{hub.get(), backdrop.get(), popup.get()}));
    ASSERT_TRUE(stage.Tap("确定按钮"));
    EXPECT_EQ(stage.TextOf("确定按钮"), "确 定");

    // Both hub and popup have a button of this name. The first tap skipped the hidden popup; once
    // shown, the popup lies on top and wins.
    popup->Show();
    ASSERT_TRUE(stage.Tap("确定按钮"));
    EXPECT_EQ(stage.TextOf("描述"), "content");

    EXPECT_FALSE(stage.Tap("secret"));  // under a hidden container
    hub->Root().Add<Button>("secret").OnTap([this] { taps.push_back("shown secret"); });
    EXPECT_TRUE(stage.Tap("secret"));  // the shown one of two widgets with that name
    EXPECT_FALSE(stage.Tap("nothing"));
    EXPECT_EQ(stage.TextOf("nothing"), std::nullopt);
    EXPECT_EQ(taps, (std::vector<std::string>{"hub", "popup", "shown secret"}));
}

TEST_F(StageTest, AShownModalPanelTakesTapsMeantForPanelsBelow) {
    backdrop->Show();
    // Tapping through a widget reference obeys the modal panel too, so holding the button does not
    // get round the backdrop.
    EXPECT_FALSE(hub->Bind("确定按钮").Tap());
    EXPECT_TRUE(stage.TapAt({150, 120}));  // over the hub's button, but the backdrop takes it
    EXPECT_EQ(taps, (std::vector<std::string>{"backdrop"}));

    popup->Show();
    EXPECT_TRUE(stage.Tap("确定按钮"));  // the popup lies above the backdrop
    backdrop->Hide();
    EXPECT_TRUE(hub->Bind("确定按钮").Tap());
    EXPECT_EQ(taps, (std::vector<std::string>{"backdrop", "popup", "hub"}));
}

TEST_F(StageTest, DisabledOrUntouchableWidgetsRefuseTaps) {
    auto& ok = hub->Bind<Button>("确定按钮");
    ok.SetEnabled(false);
    EXPECT_FALSE(stage.Tap("确定按钮"));
    ok.SetEnabled(true);
    // The button itself is enabled again by now; the refusal comes from its ancestor.
    hub->Root().SetTouchable(false);
    EXPECT_FALSE(ok.Tap());
    EXPECT_TRUE(taps.empty());
}

TEST_F(StageTest, TapsByPositionHitTheDeepestTopmostWidget) {
    EXPECT_TRUE(stage.TapAt({150, 120}));
    // The button covers 100 to 300 by 100 to 180, so this point misses it and falls to the root
    // behind.
    EXPECT_EQ(stage.HitTest({50, 50}), &hub->Root());
    popup->Show();
    // The popup starts at y 1000 and its button is 200 high, so the point lies inside it. The
    // hub's root also covers the point but is on a lower layer.
    EXPECT_EQ(stage.HitTest({10, 1010}), &popup->Bind("确定按钮"));
    hub->Root().SetScale({0.5f, 0.5f});  // the button now spans 50 … 150 × 50 … 90
    EXPECT_EQ(stage.HitTest({60, 60}), &hub->Bind("确定按钮"));
    // At half scale the root spans 540 by 960. The point is past the button's right and bottom
    // edges but still within the root.
    EXPECT_EQ(stage.HitTest({160, 95}), &hub->Root());
    // HitTest only looks; the single entry comes from the TapAt call at the top.
    EXPECT_EQ(taps, (std::vector<std::string>{"hub"}));
}

TEST_F(StageTest, AFingerTapsWhenItLiftsOverTheWidgetItTouched) {
    auto& ok = hub->Bind("确定按钮");
    std::vector<std::string> touches;
    ok.OnTouchBegin([&](TapEvent&) { touches.push_back("begin"); });
    ok.OnTouchEnd([&](TapEvent&) { touches.push_back("end"); });

    EXPECT_TRUE(stage.Touch(1, TouchPhase::Began, {150, 120}));
    // The finger moved 10 units each way but lifted over the same button, so this is a tap.
    EXPECT_TRUE(stage.Touch(1, TouchPhase::Ended, {160, 130}));
    EXPECT_TRUE(stage.Touch(2, TouchPhase::Began, {150, 120}));
    EXPECT_TRUE(stage.Touch(2, TouchPhase::Ended, {900, 900}));   // slid off: released, no tap
    EXPECT_FALSE(stage.Touch(3, TouchPhase::Ended, {150, 120}));  // never began
    // The finger that slid off still gives the button its "end", so a pressed state can be undone,
    // but it adds nothing to the taps.
    EXPECT_EQ(touches, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EXPECT_EQ(taps, (std::vector<std::string>{"hub"}));
}

TEST_F(StageTest, AHandlerMayDestroyThePanelItRunsIn) {
    popup->Show();
    // The panel and its button are destroyed while the tap on that button is still being
    // delivered, so the stage cannot lean on either once the handler returns.
    popup->Bind("确定按钮").OnTap([this] { popup.reset(); });
    EXPECT_TRUE(stage.Tap("确定按钮"));
    EXPECT_EQ(popup, nullptr);
    // A destroyed panel leaves the stage without a detach call; the hub and the backdrop remain.
    EXPECT_EQ(stage.Panels().size(), 2u);
}

struct ScaleCase {
    const char* name;
    int screenWidth, screenHeight;
    ScreenMatchMode mode;
    float scale;
};

class ContentScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ContentScale, FitsTheDesignSizeToTheScreen) {
    Stage stage;
    stage.SetScreenSize(GetParam().screenWidth, GetParam().screenHeight);
    stage.SetContentScaleFactor(1080, 1920, GetParam().mode);
    EXPECT_FLOAT_EQ(stage.ContentScale(), GetParam().scale);
}

// The tablet shows the fit mode choosing the other axis: 1536 / 1080 is about 1.422 and 2048 /
// 1920 about 1.067, so the height decides. The single-axis modes ignore the other ratio even when
// the design then overflows the screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, ContentScale,
    ::testing::Values(
        ScaleCase{"DesignSize", 1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        // 720 × 1600: width gives 0.6667, height 0.8333; the whole design fits at the smaller
        ScaleCase{"TallPhoneFit", 720, 1600, ScreenMatchMode::MatchWidthOrHeight, 720.0f / 1080.0f},
        ScaleCase{"TallPhoneHeight", 720, 1600, ScreenMatchMode::MatchHeight, 1600.0f / 1920.0f},
        ScaleCase{"TabletFit", 1536, 2048, ScreenMatchMode::MatchWidthOrHeight, 2048.0f / 1920.0f},
        ScaleCase{"TabletWidth", 1536, 2048, ScreenMatchMode::MatchWidth, 1536.0f / 1080.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentScaleErrors, ABadCallThrowsAndKeepsTheScale) {
    Stage stage;
    stage.SetScreenSize(540, 960);
    stage.SetContentScaleFactor(1080, 1920, ScreenMatchMode::MatchWidthOrHeight);
    // A zero design width is a bad argument, hence invalid_argument. Below, the arguments are fine
    // but the screen has no size, hence runtime_error.
    EXPECT_THROW(stage.SetContentScaleFactor(0, 1920, ScreenMatchMode::MatchWidth), std::invalid_argument);
    // Setting an empty screen does not throw by itself; the error waits until a scale is asked
    // for.
    stage.SetScreenSize(0, 0);
    EXPECT_THROW(stage.SetContentScaleFactor(1080, 1920, ScreenMatchMode::MatchWidthOrHeight),
                 std::runtime_error);
    // Still 540 / 1080 from the one good call, as neither failure may leave a half-made scale
    // behind.
    EXPECT_FLOAT_EQ(stage.ContentScale(), 0.5f);
}

}  // namespace
}  // namespace arpg::ui
