// The login scene's screens against the in-process server, played by tapping
// widgets by name as the headless player does: the notice board, the store
// login, the server list, entering, and character creation with a banned word,
// the dice and the three-second throttle of its confirm.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/IllegalWordsDetection.h"
#include "framework/ModelWiring.h"
#include "framework/StoreKitManage.h"
#include "framework/UIMessage.h"
#include "model/SysBasicCfg.h"
#include "net/CommonNetwork.h"
#include "net/EnterGame.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalStoreKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "screens/Login.h"
#include "screens/StageWidgets.h"
#include "screens/UICreateTribe.h"
#include "screens/UIIErrorInfoPanel.h"
#include "support/GameTables.h"
#include "support/HeadlessApp.h"
#include "support/LoopbackServer.h"

namespace arpg {
namespace {

using screens::Login;
using screens::Tap;
using screens::UICreateTribe;

// Plays the login scene without a display: SetUp builds the screens and their services in the
// engine's world, PumpUntil steps frames and waits for the loopback server's replies, and the
// tests tap widgets by path and read back what the stage shows. The two creation tests start with
// EnterToCreation, which needs an account that has no character yet. Stage, settings, tables,
// store kit and word list are shared by the process, so SetUp fills them before any screen exists
// and TearDown clears most of them for the next test.
class LoginScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Stage::Main().Reset();
        // Both login port settings get the loopback server's own port, so whichever of the two the
        // client reads, it connects to this test's server.
        const std::string port = std::to_string(server.LoginPort());
        runtime::Settings::Set("net.loginPort", port);
        runtime::Settings::Set("net.loginTestPort", port);
        runtime::Settings::Set("storeKit.clientId", "screens-client");
        runtime::Settings::Set("storeKit.clientToken", "screens-token");
        runtime::Settings::Set("storeKit.serviceAddress", "http://127.0.0.1");
        runtime::Settings::Set("storeKit.antiAddictionGameId", "screens-game");
        sdk::LocalStoreKitSettings kit;
        kit.userDataFolder = app.DataDir();
        // The kit goes in before StoreKitManage::Init and before the first frame, so the store
        // login tapped later is answered locally. Its files go to the app's own data folder.
        sdk::StoreKit::Install(std::make_unique<sdk::LocalStoreKit>(kit));
        framework::StoreKitManage::Init();
        support::LoadGameTables();
        framework::ModelWiring::Install();
        // A list of one word makes the refusal predictable: only names that contain this word can
        // be refused for their wording.
        framework::IllegalWordsDetection::Init(std::vector<std::string>{"管理员"});
        // The game scene gets an empty loader: the tests can see that its load is requested
        // without building the game.
        engine::Scenes::Register(net::EnterGame::kGameScene, [] {});

        engine::World::Create("CommonNetwork").Add<net::CommonNetwork>();
        engine::World::Create("UIMessage").Add<framework::UIMessage>();
        engine::World::Create("UIIErrorInfoPanel").Add<screens::UIIErrorInfoPanel>();
        login = &engine::World::Create("Login").Add<Login>();
        creation = &engine::World::Create("UICreateTribe").Add<UICreateTribe>();
        ASSERT_TRUE(login->IsBound());
        ASSERT_TRUE(creation->IsBound());
    }
    // The engine's context is reset first, while the kit, the model wiring and the tables its
    // objects were built on are still in place; those are taken down after it.
    void TearDown() override {
        engine::Context::Current().Reset();
        sdk::StoreKit::Install(nullptr);
        framework::ModelWiring::Uninstall();
        framework::IllegalWordsDetection::Init(std::vector<std::string>{});
        support::ResetGameTables();
    }

    // Short frames until `done` holds, waiting on the network in between; false
    // when three real seconds pass first.
    bool PumpUntil(const std::function<bool()>& done) {
        // The bound is in real time while the frames are tiny in game time. With 5 ms of waiting
        // per frame, three real seconds are about 600 frames, or 0.6 game seconds, so pumping
        // hardly moves timers counted in game time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < end) {
            app.StepBy(0.001f);
            // Tested after the step, so at least one frame runs even when the condition already
            // holds.
            if (done()) return true;
            if (auto* hub = net::NetworkDispatcher::Instance())
                hub->EventQueue().WaitForEvents(std::chrono::milliseconds(5));
        }
        return false;
    }
    static bool Shown(std::string_view screen, std::string_view widget) {
        return ui::Stage::Main().FindIn(screen, widget) != nullptr;
    }
    // The placeholder keeps a missing widget, or one without text, apart from a widget that shows
    // an empty text.
    static std::string TextOf(std::string_view screen, std::string_view widget) {
        ui::Widget* w = ui::Stage::Main().FindIn(screen, widget);
        return w && w->TextOrNull() ? *w->TextOrNull() : std::string("<not shown>");
    }
    static std::string Toast() {
        auto* toast = framework::UIMessage::Instance();
        return toast && toast->text_message ? toast->text_message->Text() : std::string();
    }
    // From the first frame to the creation popup, by taps.
    void EnterToCreation() {
        ASSERT_TRUE(PumpUntil([] { return TextOf("Login", "公告面板/n37/描述") != ""; }));
        ASSERT_TRUE(Tap("Login", "公告面板/确定按钮"));
        ASSERT_TRUE(Tap("Login", "商店面板/n42"));
        ASSERT_TRUE(PumpUntil([] { return Shown("Login", "服务器面板/进入按钮"); }));
        // This opens the list page; picking row 0 returns to the page of the current server, where
        // the enter button is tapped next.
        ASSERT_TRUE(Tap("Login", "服务器面板/选区按钮"));
        ASSERT_TRUE(Tap("Login", "服务器面板/服务器列表/0/服务器信息"));
        ASSERT_TRUE(Tap("Login", "服务器面板/进入按钮"));
        ASSERT_TRUE(PumpUntil([this] { return creation->IsShown(); }));
    }

    // Members are built before SetUp runs, which already needs the app's data folder and the
    // server's port.
    support::HeadlessApp app;
    support::LoopbackServer server;
    // Not owned: the world's objects hold both components, so the pointers must not be used after
    // TearDown resets the context.
    Login* login = nullptr;
    UICreateTribe* creation = nullptr;
};

TEST_F(LoginScreens, NoticeThenStoreLoginThenServerListThenEnter) {
    // The first frame connects to the login server, which sends its notices.
    ASSERT_TRUE(PumpUntil([] { return TextOf("Login", "公告面板/n37/描述") != ""; }));
    EXPECT_EQ(TextOf("Login", "公告面板/n37/描述"),
              "欢迎来到本地服务器！祝您游戏愉快。");  // the first one only
    EXPECT_FALSE(Shown("Login", "服务器面板"));
    EXPECT_TRUE(Tap("Login", "公告面板/确定按钮"));
    EXPECT_FALSE(Shown("Login", "公告面板"));

    EXPECT_TRUE(Tap("Login", "商店面板/n42"));
    ASSERT_TRUE(PumpUntil([] { return Shown("Login", "服务器面板/进入按钮"); }));
    EXPECT_EQ(TextOf("Login", "服务器面板/选区按钮/服务器信息"), "本地服务器");
    EXPECT_FALSE(Shown("Login", "服务器面板/服务器列表"));  // page 0: the current server

    EXPECT_TRUE(Tap("Login", "服务器面板/选区按钮"));
    EXPECT_EQ(login->controller->SelectedIndex(), 1);
    EXPECT_EQ(TextOf("Login", "服务器面板/服务器列表/0/服务器信息"), "本地服务器");
    // Clearing the choice first proves that the tap on the row sets it, and not an earlier
    // default.
    net::ServerInfo::SetGameServerCurrent(nullptr);
    EXPECT_TRUE(Tap("Login", "服务器面板/服务器列表/0/服务器信息"));
    ASSERT_NE(net::ServerInfo::GameServerCurrent(), nullptr);  // the connection layer's choice too
    EXPECT_EQ(net::ServerInfo::GameServerCurrent()->Port, server.GamePort());
    EXPECT_EQ(login->controller->SelectedIndex(), 0);

    EXPECT_TRUE(Tap("Login", "服务器面板/进入按钮"));
    // Read straight after the tap with no frame in between, so the button must be disabled by the
    // tap itself.
    EXPECT_FALSE(login->m_login_btn->Enabled());                     // while the game connection is made
    ASSERT_TRUE(PumpUntil([this] { return creation->IsShown(); }));  // a new account has no character
    EXPECT_TRUE(login->m_login_btn->Enabled());
    EXPECT_EQ(login->controller->SelectedIndex(), 0);
}

// The throttle runs on game time, moved here by StepSeconds. The refused confirm at 0 s starts the
// window, the one at 2.9 s is dropped, and the one at 3.1 s goes out. The dropped confirm
// therefore does not start the window again, or 0.2 s later would be too soon.
TEST_F(LoginScreens, CreationRefusesABannedWordThrottlesTheConfirmAndCreatesWithTheDiceName) {
    EnterToCreation();
    EXPECT_EQ(creation->controller->SelectedIndex(), UICreateTribe::kWarriorPage);
    EXPECT_TRUE(Tap("UICreateTribe", "猎手按钮"));
    EXPECT_EQ(creation->controller->SelectedIndex(), UICreateTribe::kHunterPage);

    auto* name = ui::Stage::Main().FindIn("UICreateTribe", "角色名字输入")->As<ui::TextInput>();
    ASSERT_NE(name, nullptr);
    // The banned word sits behind another character, so the check has to find it inside the name
    // and not just compare whole names.
    ASSERT_TRUE(name->Type("大管理员"));
    EXPECT_TRUE(Tap("UICreateTribe", "进入按钮"));
    EXPECT_EQ(Toast(), UICreateTribe::kIllegalNameText);
    EXPECT_EQ(creation->Sent(), 0);

    // The dice proposes a name of the resource; a confirm within 3 s of the last is dropped.
    EXPECT_TRUE(Tap("UICreateTribe", "骰子"));
    const std::string rolled = name->Text();
    EXPECT_NE(rolled, "大管理员");
    EXPECT_FALSE(rolled.empty());
    app.StepSeconds(2.9);
    EXPECT_TRUE(Tap("UICreateTribe", "进入按钮"));
    EXPECT_EQ(creation->Sent(), 0);
    app.StepSeconds(0.2);
    EXPECT_TRUE(Tap("UICreateTribe", "进入按钮"));
    EXPECT_EQ(creation->Sent(), 1);
    EXPECT_EQ(creation->SentName(), rolled);
    // The profession follows the page chosen by the hunter button at the start; the refused and
    // dropped confirms in between leave it alone.
    EXPECT_EQ(creation->SentProfession(), model::SysBasicCfg::GongShou);
    // The creation's reply sends the token check again, which now loads the game.
    EXPECT_TRUE(
        PumpUntil([] { return engine::Scenes::LoadPending() || engine::Scenes::Current() == "3.Game"; }));
}

TEST_F(LoginScreens, TheNameGoesOutAsTypedLeadingBlanksIncluded) {
    EnterToCreation();
    auto* name = ui::Stage::Main().FindIn("UICreateTribe", "角色名字输入")->As<ui::TextInput>();
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->Type(""));
    EXPECT_TRUE(Tap("UICreateTribe", "进入按钮"));  // an empty name does nothing
    EXPECT_EQ(creation->Sent(), 0);
    // Waits out the throttle in case the confirm with the empty name started it; otherwise the
    // next confirm could be dropped for its timing.
    app.StepSeconds(3.0);
    ASSERT_TRUE(name->Type("  风之子"));
    EXPECT_TRUE(Tap("UICreateTribe", "进入按钮"));
    EXPECT_EQ(creation->Sent(), 1);
    // Both blanks must arrive: trimming the name on the way out would fail here.
    EXPECT_EQ(creation->SentName(), "  风之子");
    // No profession button was tapped, so the page that creation opens on decides.
    EXPECT_EQ(creation->SentProfession(), model::SysBasicCfg::ZhanShi);
}

}  // namespace
}  // namespace arpg
