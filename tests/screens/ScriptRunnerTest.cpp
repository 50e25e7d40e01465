/*
 * Plays short text scripts against a login panel on the main stage and checks what ScriptRunner
 * taps, types, reads, waits for and reports. Commands find widgets by screen name and path, and
 * the panel's callbacks record the effects in the fixture's counters. One step passes over
 * readings and finished waits until the script has made a tap or typing. A bare runner.Step()
 * leaves game time where it is, while Frames moves the app first, so tests of waits and repeats
 * count frames.
 */
#include "platform/ui/ScriptRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "support/HeadlessApp.h"

namespace arpg::ui {
namespace {

using State = ScriptRunner::State;

// The tests rely on these states: a tap on the disabled 注册按钮 is refused, and the 关闭 button cannot
// be reached by a script until 公告, hidden at first, is shown.
constexpr std::string_view kLoginLayout = R"({
  "kind": "container", "name": "root", "size": [1080, 1920],
  "children": [
    {"kind": "input", "name": "账号", "size": [600, 80]},
    {"kind": "text", "name": "提示", "text": "请登录"},
    {"kind": "button", "name": "登录按钮", "title": "登 录", "size": [300, 100]},
    {"kind": "button", "name": "注册按钮", "enabled": false},
    {"kind": "list", "name": "服务器列表", "row": "Test/ServerRow"},
    {"kind": "container", "name": "公告", "visible": false, "children": [
      {"kind": "button", "name": "关闭"}
    ]}
  ]
})";

class Script : public ::testing::Test {
protected:
    void SetUp() override {
        // The stage and the layout cache are shared by the whole process, so both are cleared
        // before the panel is built anew.
        Stage::Main().Reset();
        Layouts::ClearCache();
        Layouts::Register("Test/ServerRow",
                          R"({"kind": "button", "children": [{"kind": "text", "name": "名字"}]})");
        Layouts::Register("Test/Login", kLoginLayout);
        login = Panel::Load("Test/Login");
        // The first part of a script path is matched against this name, not against the layout's
        // "root".
        login->SetName("Login");
        Stage::Main().Attach(*login, Layer::Screens);
        login->Bind<Button>("登录按钮").OnTap([this] { ++logins; });
        login->Bind<Button>("公告/关闭").OnTap([this] { ++closes; });
        login->Bind<TextInput>("账号").OnChange([this](const std::string& text) { typed = text; });
    }

    // Position() and Failure() put the name play.txt before the line number.
    ScriptRunner Run(std::string_view text) {
        return ScriptRunner(engine::InputScript::Parse("play.txt", text), Stage::Main());
    }
    // Steps the runner once a frame, as the player does, `frames` times.
    State Frames(ScriptRunner& runner, int frames) {
        State state = runner.GetState();
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the runner reads it, so a fresh runner given to Frames starts
            // its script at 0.1 s, not at 0.
            app.Step();
            state = runner.Step();
        }
        return state;
    }

    // Declared before the panel, so it is built first and destroyed after it.
    support::HeadlessApp app{10};  // 0.1 s frames
    std::unique_ptr<Panel> login;
    int logins = 0;
    int closes = 0;
    std::string typed;
};

// A reading costs no step, but an action ends one. The last expect is therefore left for the third
// step, which finds nothing after it and finishes.
TEST_F(Script, TapsAndTypesOneActionAFrameAndReadsTheScreens) {
    ScriptRunner runner =
        Run("expect Login/提示 请登录\n"
            "type Login/账号 风之子\n"
            "expect Login/账号 风之子\n"
            "tap Login/登录按钮\n"
            "expect Login/登录按钮 登 录\n");
    EXPECT_EQ(runner.Step(), State::Running);  // the expect, then the typing
    EXPECT_EQ(typed, "风之子");
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(runner.Step(), State::Running);  // the second expect, then the tap
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(runner.Step(), State::Finished);
    EXPECT_TRUE(runner.Position().empty());
    EXPECT_TRUE(runner.Failure().empty());
}

// The every line is reported when its tap runs, not when the script reaches it, so it follows the
// typing although it stands first.
TEST_F(Script, ReportsEachTapAndTypingBeforeItActsButNoReading) {
    std::vector<std::string> actions;
    ScriptRunner runner =
        Run("every 1 tap Login/公告/关闭\n"
            "expect Login/提示 请登录\n"
            "type Login/账号 风之子\n"
            "tap Login/登录按钮\n");
    runner.OnAction([&](const engine::ScriptCommand& command) {
        // If the report came after the tap, logins would already be 1 and the entry would carry
        // the suffix.
        actions.push_back(command.source + (logins > 0 ? " (after a login)" : ""));
    });
    login->Bind("公告").SetVisible(true);
    EXPECT_EQ(Frames(runner, 3), State::Finished);
    EXPECT_EQ(actions, (std::vector<std::string>{"type Login/账号 风之子", "every 1 tap Login/公告/关闭",
                                                 "tap Login/登录按钮"}));
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(Script, APathPicksAListRowByItsIndex) {
    auto& servers = login->Bind<List>("服务器列表");
    servers.SetRowCount(3);
    int picked = -1;
    servers.OnRowTap([&picked](int index, Widget&) { picked = index; });
    ScriptRunner runner = Run("tap Login/服务器列表/2/名字\ntap Login/服务器列表/3/名字\n");
    EXPECT_EQ(runner.Step(), State::Running);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(runner.Step(), State::Failed);  // there is no fourth row
    EXPECT_EQ(
        runner.Failure(),
        "play.txt:2: tap Login/服务器列表/3/名字: no shown widget \"服务器列表/3/名字\" on screen \"Login\"");
}

TEST_F(Script, WaitCountsGameSeconds) {
    ScriptRunner runner = Run("wait 1\ntap Login/登录按钮\n");
    EXPECT_EQ(runner.Step(), State::Running);  // the wait starts at game time 0
    // Nine frames reach 0.9 s. The tenth ends the wait, and the tap runs in that same frame.
    EXPECT_EQ(Frames(runner, 9), State::Running);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(runner.Position(), "play.txt:1: wait 1");
    EXPECT_EQ(Frames(runner, 1), State::Finished);  // 1.0 s of game time
    EXPECT_EQ(logins, 1);

    engine::Clock::SetTimeScale(0.5f);  // game time, not real time
    ScriptRunner slow = Run("wait 1\ntap Login/登录按钮\n");
    // Starts the wait before a frame passes. At half speed a frame then adds 0.05 s, so 19 frames
    // give 0.95 s and 20 give 1.0 s.
    slow.Step();
    EXPECT_EQ(Frames(slow, 19), State::Running);
    EXPECT_EQ(Frames(slow, 1), State::Finished);
}

TEST_F(Script, WaitForHoldsUntilTheScreenAndTheWidgetShow) {
    ScriptRunner runner = Run("wait-for Login/公告/关闭\ntap Login/公告/关闭\n");
    // The screen and the container are now both hidden, and the test lifts one at a time. A plain
    // tap would fail here at once, while wait-for keeps the run going.
    login->Hide();
    EXPECT_EQ(Frames(runner, 3), State::Running);
    login->Show();  // the screen alone is not enough
    EXPECT_EQ(Frames(runner, 3), State::Running);
    EXPECT_EQ(runner.Position(), "play.txt:1: wait-for Login/公告/关闭");
    login->Root().Find("公告")->SetVisible(true);
    EXPECT_EQ(Frames(runner, 1), State::Finished);
    EXPECT_EQ(closes, 1);
}

TEST_F(Script, ACommandThatCannotBeCarriedOutFailsTheRunNamingItsLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"tap Bag/关闭", "no screen \"Bag\" on the stage"},
        {"tap Login/开始游戏", "no shown widget \"开始游戏\" on screen \"Login\""},
        {"tap Login/公告/关闭", "no shown widget \"公告/关闭\" on screen \"Login\""},
        {"tap Login/注册按钮", "the tap was refused (disabled, or under a popup)"},
        {"type Login/登录按钮 风之子", "the widget is a button, not a text input"},
        {"expect Login/提示 欢迎", "shows \"请登录\""},
        {"expect Login/公告 欢迎", "no shown widget \"公告\" on screen \"Login\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptRunner runner = Run(std::string("wait 0\n") + c.line + "\ntap Login/登录按钮\n");
        EXPECT_EQ(runner.Step(), State::Failed);
        EXPECT_EQ(runner.Failure(), std::string("play.txt:2: ") + c.line + ": " + c.reason);
        EXPECT_EQ(Frames(runner, 1), State::Failed);  // nothing runs after a failure
    }
    EXPECT_EQ(logins, 0);

    login->Hide();
    ScriptRunner hidden = Run("tap Login/登录按钮\n");
    EXPECT_EQ(hidden.Step(), State::Failed);
    EXPECT_EQ(hidden.Failure(), "play.txt:1: tap Login/登录按钮: screen \"Login\" is not shown");
}

// The frames add up to 1.1 s, then 2.1 s while hidden, then 2.6 s. Rounds fall at 0.1 s and 1.1 s;
// a round that finds the button hidden is skipped without failing the run.
TEST_F(Script, EveryRunsInTheBackgroundWhileItsWidgetShows) {
    ScriptRunner runner = Run("every 1 tap Login/公告/关闭\nwait 2.5\ntap Login/登录按钮\n");
    Widget* notice = login->Root().Find("公告");
    notice->SetVisible(true);
    EXPECT_EQ(runner.Step(), State::Running);  // reached at 0 s: first run in the next frame
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(Frames(runner, 1), State::Running);  // 0.1 s
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Frames(runner, 9), State::Running);  // 1.0 s
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Frames(runner, 1), State::Running);  // 1.1 s
    EXPECT_EQ(closes, 2);
    notice->SetVisible(false);  // skipped while hidden
    EXPECT_EQ(Frames(runner, 10), State::Running);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(Frames(runner, 5), State::Finished);  // the wait ends at 2.5 s
    EXPECT_EQ(logins, 1);
    notice->SetVisible(true);  // and goes on after the last line
    // From 2.6 s to 3.6 s there is room for one round. Finished speaks of the script's own lines,
    // so the caller must go on stepping for background commands to run.
    EXPECT_EQ(Frames(runner, 10), State::Finished);
    EXPECT_EQ(closes, 3);
}

TEST_F(Script, ABackgroundTapWhoseButtonTakesNoInputWaitsForItsNextRound) {
    ScriptRunner runner = Run("every 1 tap Login/登录按钮\n");
    Widget* button = login->Root().Find("登录按钮");
    button->SetTouchable(false);  // as under a popup or disabled
    EXPECT_EQ(Frames(runner, 5), State::Finished);
    EXPECT_EQ(logins, 0);
    button->SetTouchable(true);
    // The line is reached at 0.1 s, so its rounds are due at 0.2 s, which is refused, and at 1.2
    // s, within the frames up to 1.5 s.
    EXPECT_EQ(Frames(runner, 10), State::Finished);  // one round in that second
    EXPECT_EQ(logins, 1);
    // The script's own tap of a button that takes no input still fails the run.
    button->SetTouchable(false);
    ScriptRunner own = Run("tap Login/登录按钮\n");
    EXPECT_EQ(own.Step(), State::Failed);
    EXPECT_EQ(own.Failure(),
              "play.txt:1: tap Login/登录按钮: the tap was refused (disabled, or under a popup)");
}

// A background reading that does not match is an error, unlike a refused background tap. It turns
// a Finished runner into a Failed one, so Finished is not final while an every line is active.
TEST_F(Script, ABackgroundExpectThatReadsAnotherTextFailsTheRun) {
    ScriptRunner runner = Run("every 1 expect Login/提示 请登录\n");
    EXPECT_EQ(Frames(runner, 5), State::Finished);
    login->Bind<TextField>("提示").SetText("登录失败");
    EXPECT_EQ(Frames(runner, 10), State::Failed);
    EXPECT_EQ(runner.Failure(), "play.txt:1: every 1 expect Login/提示 请登录: shows \"登录失败\"");
}

}  // namespace
}  // namespace arpg::ui
