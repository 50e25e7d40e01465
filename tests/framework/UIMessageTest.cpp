/*
 * Exercises the toast and the item card through the static calls of MessageExtension, which act on
 * the current UIMessage instance. Time advances only through app.Step, in frames of 0.05 s, so the
 * toast's pop-in, one-second hold and pop-out can be checked at exact frames. Further tests cover
 * calls made with no instance, with one destroyed while its toast runs, and with one whose layout
 * is missing.
 */
#include "framework/UIMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/MessageExtension.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "support/HeadlessApp.h"

namespace arpg::framework {
namespace {

constexpr ui::Vec2 kOne{1.0f, 1.0f};
constexpr ui::Vec2 kZero{0.0f, 0.0f};

class Toast : public ::testing::Test {
protected:
    void SetUp() override {
        // The stage and the layout cache are shared across tests, so both are cleared before
        // UIMessage puts its panel on the stage.
        ui::Stage::Main().Reset();
        ui::Layouts::ClearCache();
        // Created outside a BuildScope, so the component is awake and Instance() is set by the
        // next line.
        engine::World::Create("UIMessage").Add<UIMessage>();
        toast = UIMessage::Instance();
        ASSERT_NE(toast, nullptr);
        ASSERT_NE(toast->text_message, nullptr);
    }

    [[nodiscard]] bool Showing() const { return toast->transform_ui_message->IsShown(); }
    [[nodiscard]] ui::Vec2 Scale() const { return toast->panel_message->Scale(); }

    support::HeadlessApp app{20};  // 0.05 s frames
    UIMessage* toast = nullptr;
};

TEST_F(Toast, PopsInHoldsASecondAndPopsOut) {
    EXPECT_FALSE(Showing());
    MessageExtension::DisplayMessage("背包已满");
    EXPECT_TRUE(Showing());
    // The toast is shown at once but at scale zero; it grows only as frames pass.
    EXPECT_EQ(Scale(), kZero);
    EXPECT_EQ(ui::Stage::Main().TextOf("text_message"), "背包已满");

    app.Step(1);  // halfway through the 0.1 s pop-in the ease-out-back curve overshoots
    EXPECT_GT(Scale().x, 1.0f);
    app.Step(1);
    EXPECT_EQ(Scale(), kOne);
    app.Step(19);  // 1.05 s
    // 21 frames have passed, and the hold lasts until 0.1 + 1 = 1.1 s.
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Scale(), kOne);
    app.Step(4);  // 1.25 s: popped out and hidden
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Scale(), kZero);
    EXPECT_EQ(tween::LiveCount(), 0);
}

TEST_F(Toast, ANewToastReplacesTheOldAtOnceAndHoldsItsFullSecond) {
    // The second toast comes during the first's pop-in, hold and pop-out.
    for (int framesBefore : {1, 10, 23}) {
        // At 0.05 s a frame, 1 frame is 0.05 s into the pop-in, 10 are 0.5 s into the toast and 23
        // are 1.15 s, past the hold's end at 1.1 s.
        SCOPED_TRACE(framesBefore);
        MessageExtension::DisplayMessage("first");
        app.Step(framesBefore);
        MessageExtension::DisplayMessage("second");
        EXPECT_EQ(toast->text_message->Text(), "second");
        EXPECT_TRUE(Showing());
        EXPECT_EQ(Scale(), kZero);
        // Two frames complete the second toast's own pop-in of 0.1 s.
        app.Step(2);
        // Nothing of the first toast may shrink or hide the second before its second is up.
        for (int frame = 2; frame <= 21; ++frame) {
            ASSERT_TRUE(Showing()) << "frame " << frame;
            ASSERT_EQ(Scale(), kOne) << "frame " << frame;
            app.Step(1);
        }
        // The loop leaves the second toast at frame 22, or 1.1 s; three more frames reach 1.25 s,
        // when the pop-out is over.
        app.Step(3);
        EXPECT_FALSE(Showing());
        EXPECT_EQ(tween::LiveCount(), 0);
    }
}

TEST_F(Toast, AShowingToastLetsTapsThroughToTheScreenBelow) {
    // The button covers x 190 to 890 and y 1300 to 1390, so the tap at (500, 1340) falls inside
    // it.
    ui::Layouts::Register("ToastTest/Screen", R"({"kind": "container", "size": [1080, 1920], "children": [
        {"kind": "button", "name": "ok", "position": [190, 1300], "size": [700, 90]}]})");
    auto screen = ui::Panel::Load("ToastTest/Screen");
    ui::Stage::Main().Attach(*screen, ui::Layer::Screens);
    int taps = 0;
    screen->Bind("ok").OnTap([&] { ++taps; });
    MessageExtension::DisplayMessage("提示");
    app.Step(3);
    ASSERT_TRUE(Showing());
    EXPECT_TRUE(ui::Stage::Main().TapAt({500, 1340}));  // under the toast's text
    // TapAt only tells that something took the tap; the counter proves that it was the button.
    EXPECT_EQ(taps, 1);
}

TEST_F(Toast, APlainToastKeepsTheColourOfTheLastColouredOne) {
    const ui::Color templateColour = toast->text_message->GetColor();
    MessageExtension::DisplayMessage("提示");
    EXPECT_EQ(toast->text_message->GetColor(), templateColour);

    const ui::Color quality{1.0f, 0.0f, 0.0f, 1.0f};
    MessageExtension::DisplayMessage("获得屠龙刀", quality);
    EXPECT_EQ(toast->text_message->GetColor(), quality);
    // 1.5 s is longer than a whole toast, so the colour is shown to outlast the toast that set it.
    app.Step(30);
    MessageExtension::DisplayMessage("金币不足");
    EXPECT_EQ(toast->text_message->Text(), "金币不足");
    EXPECT_EQ(toast->text_message->GetColor(), quality);
}

TEST_F(Toast, TheItemCardOpensOnceUntilClosed) {
    EXPECT_FALSE(MessageExtension::IsEnabledInformationEquipment());
    // The numbers after the text are block change, defence, lowest and highest damage, and health:
    // 0.25 is shown as "25%", and 10 with 20 as "10 - 20".
    MessageExtension::DisplayMessage("qelt/Icon/sword", 12, "力量+5", 0.25f, 30, 10, 20, 400);
    EXPECT_EQ(toast->text_level->Text(), "12");
    EXPECT_EQ(toast->text_block_change->Text(), "25%");
    EXPECT_EQ(toast->text_damage->Text(), "10 - 20");
    EXPECT_EQ(toast->text_def->Text(), "30");
    EXPECT_EQ(toast->text_hp->Text(), "400");
    EXPECT_EQ(toast->icon_item->Url(), "qelt/Icon/sword");
    EXPECT_TRUE(toast->transform_ui_information->IsShown());
    // The query turns true only when the opening has finished, two frames later, although the card
    // is visible already.
    EXPECT_FALSE(MessageExtension::IsEnabledInformationEquipment());  // still opening
    app.Step(2);
    EXPECT_TRUE(MessageExtension::IsEnabledInformationEquipment());

    MessageExtension::DisplayMessage("qelt/Icon/axe", 1, "", 0.0f, 0, 0, 0, 0);  // shown: ignored
    EXPECT_EQ(toast->text_level->Text(), "12");

    MessageExtension::CloseMessage();
    // Closing takes effect within the call; no frame is stepped in between.
    EXPECT_FALSE(toast->transform_ui_information->IsShown());
    EXPECT_FALSE(MessageExtension::IsEnabledInformationEquipment());
}

TEST_F(Toast, WithoutAToastObjectEveryCallIsDropped) {
    toast->Object().Destroy();
    // Destroy only marks the object; the flush carries it out without stepping a frame.
    engine::World::FlushDestroys();
    EXPECT_EQ(UIMessage::Instance(), nullptr);
    EXPECT_TRUE(ui::Stage::Main().Panels().empty());  // its panel left the stage with it

    MessageExtension::DisplayMessage("lost");
    MessageExtension::DisplayMessage("lost", ui::Color{1, 0, 0, 1});
    MessageExtension::DisplayMessage("qelt/Icon/x", 1, "", 0.0f, 0, 0, 0, 0);
    MessageExtension::CloseMessage();
    // With no instance the answer is true, the opposite of what a closed card gives.
    EXPECT_TRUE(MessageExtension::IsEnabledInformationEquipment());
    EXPECT_EQ(tween::LiveCount(), 0);
    app.Step(30);
}

TEST_F(Toast, AToastRunningWhenItsObjectIsDestroyedEndsQuietly) {
    MessageExtension::DisplayMessage("going");
    // 0.15 s in, so the toast is in its hold when the scene changes.
    app.Step(3);
    engine::Scenes::Register("toast.Empty", [] {});
    // The load is carried out during the next frame, which is why a step comes before the instance
    // is checked.
    engine::Scenes::Load("toast.Empty");
    app.Step(1);
    EXPECT_EQ(UIMessage::Instance(), nullptr);
    app.Step(30);
    EXPECT_EQ(tween::LiveCount(), 0);
}

// Does not use the Toast fixture, whose SetUp requires the layout to have loaded.
TEST(ToastLayout, AMissingLayoutLeavesTheToastMuteInsteadOfFailingTheScene) {
    support::HeadlessApp app;
    ui::Stage::Main().Reset();
    {
        engine::BuildScope build;  // wakes when the build closes, as in a scene builder
        // The layout name must be set before the component wakes, and the build scope holds the
        // waking back until its closing brace.
        engine::World::Create("UIMessage").Add<UIMessage>().layout = "Nope/Missing";
    }
    ASSERT_NE(UIMessage::Instance(), nullptr);
    EXPECT_EQ(UIMessage::Instance()->text_message, nullptr);
    MessageExtension::DisplayMessage("lost");
    EXPECT_EQ(tween::LiveCount(), 0);
    EXPECT_TRUE(ui::Stage::Main().Panels().empty());
}

}  // namespace
}  // namespace arpg::framework
