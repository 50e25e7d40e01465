/*
 * Drives the login screen without a real server: the fixture points both login ports at port 1 and
 * the tests raise the network events by hand. A server list is first stored through the
 * dispatcher, then the login success event makes the screen show it. Taps go through the stage by
 * widget path, and results are read back from the visible widgets, the popup, the toast and the
 * static account and server state. That static state outlives a test, so the fixture resets it on
 * both sides. Destroying the screen and binding it from broken layouts are covered at the end.
 */
#include "screens/Login.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTest.h"
#include "framework/UIMessage.h"
#include "net/AccountInfo.h"
#include "net/CommonNetwork.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "platform/engine/App.h"
#include "platform/engine/World.h"
#include "platform/runtime/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "screens/UIIErrorInfoPanel.h"
#include "support/TableFixtures.h"

namespace arpg::screens {
namespace {

// The default state, 2, is one the screen picks as its current server; the tests pass 0 or 9 for
// servers it must not pick.
protocol::GameServerInfo Server(uint32_t id, std::string name, uint8_t state = 2) {
    protocol::GameServerInfo s;
    s.ID = id;
    s.Name = std::move(name);
    s.IP = "127.0.0.1";
    s.Port = 1;  // nothing listens there: an attempt to enter fails, on a later frame
    s.State = state;
    return s;
}

class LoginScreen : public ScreenTest {
protected:
    void SetUp() override {
        // Must run before the screen is created, so it does not start from a server or account an
        // earlier test left behind.
        net::ServerInfo::ResetForTests();
        net::AccountInfo::ResetForTests();
        // The first frame connects to the login server; nothing answers on port 1.
        runtime::Settings::Set("net.loginPort", "1");
        // Both port settings are replaced, so whichever one the connection reads, it stays on this
        // dead port.
        runtime::Settings::Set("net.loginTestPort", "1");
        engine::World::Create("CommonNetwork").Add<net::CommonNetwork>();
        engine::World::Create("UIMessage").Add<framework::UIMessage>();
        popup = &engine::World::Create("UIIErrorInfoPanel").Add<UIIErrorInfoPanel>();
        login = &engine::World::Create("Login").Add<Login>();
        ASSERT_TRUE(login->IsBound());
        // One frame starts the login connection, which the first test expects to find in progress.
        // The dispatcher is fetched after it.
        app.Step();
        hub = net::NetworkDispatcher::Instance();
        ASSERT_NE(hub, nullptr);
    }
    void TearDown() override {
        // The engine context goes first, then the static state the screen worked with. Clearing
        // the settings drops the port overrides.
        engine::Context::Current().Reset();
        net::ServerInfo::ResetForTests();
        net::AccountInfo::ResetForTests();
        runtime::Settings::Clear();
    }

    // FindIn gives null for a widget that is not showing, so the marker tells a hidden label from
    // one that shows an empty text. A widget that carries no text gives the marker too.
    static std::string TextOf(std::string_view widget) {
        ui::Widget* w = ui::Stage::Main().FindIn("Login", widget);
        return w && w->TextOrNull() ? *w->TextOrNull() : std::string("<not shown>");
    }
    static bool Shown(std::string_view widget) {
        return ui::Stage::Main().FindIn("Login", widget) != nullptr;
    }
    static std::string Toast() {
        auto* toast = framework::UIMessage::Instance();
        // Gives an empty string when there is no toast object or its label is not set, so a test
        // that expects a message fails instead of crashing.
        return toast && toast->text_message ? toast->text_message->Text() : std::string();
    }
    // Stands for a finished login. The list has to be applied before the success event, because
    // the screen fills its server panel from the stored list when that event is raised.
    void ListArrives(std::vector<protocol::GameServerInfo> servers, uint32_t recent = 0) {
        (void)hub->ApplyServerList({std::move(servers), recent});
        net::CommonNetwork::OnLoginSucess().Raise("token");
    }

    net::NetworkDispatcher* hub = nullptr;
    UIIErrorInfoPanel* popup = nullptr;
    Login* login = nullptr;
};

TEST_F(LoginScreen, StartsWithTheStoreLoginAndAnEmptyBoardAndHidesTheRest) {
    EXPECT_EQ(Login::Instance(), login);
    EXPECT_TRUE(Shown("商店面板/n42"));
    EXPECT_EQ(TextOf("公告面板/n37/描述"), "");
    EXPECT_FALSE(Shown("账号面板"));  // no code shows it
    EXPECT_FALSE(Shown("服务器面板"));
    // Page 0 is the closed server list; page 1, used further down, shows it.
    EXPECT_EQ(login->controller->SelectedIndex(), 0);
    EXPECT_TRUE(hub->IsConnectingLogin());
    const std::string version = "ver." + std::string(engine::App::Version());
    EXPECT_EQ(TextOf("商店面板/版本号"), version);
    EXPECT_EQ(TextOf("公告面板/版本号"), version);
    EXPECT_EQ(login->UILabelVersion->Text(), version);
    EXPECT_EQ(login->UILabelVersion3->Text(), version);
}

TEST_F(LoginScreen, TheBoardShowsTheFirstNoticeOnlyAndGoesWhenThereIsNone) {
    // Two notices arrive but the board has one text, so "第二条" must not appear.
    hub->OnGetBoardCastMsg.Raise({{1, 0, "甲", "第一条", ""}, {2, 0, "乙", "第二条", ""}}, false);
    EXPECT_EQ(TextOf("公告面板/n37/描述"), "第一条");
    EXPECT_TRUE(Tap("Login", "公告面板/确定按钮"));
    EXPECT_FALSE(Shown("公告面板"));

    // The tap above hid the board. It is shown again so that the empty notice list has something
    // to hide.
    login->broadcastPanel->SetVisible(true);
    hub->OnGetBoardCastMsg.Raise({}, false);
    EXPECT_FALSE(Shown("公告面板"));
}

TEST_F(LoginScreen, ServerTextsShowAsWrittenNeverAsMarkup) {
    std::string longName;
    // 300 characters make a name far longer than a label would normally hold, and it must come
    // back uncut.
    for (int i = 0; i < 300; ++i)
        longName += "服";
    // Names come from the server, so colour tags, bold tags and links in them must reach the
    // labels as plain characters.
    const std::vector<std::string> names = {"[color=#ff0000]红服[/color]", "<b>粗</b> [url=x]链[/url]",
                                            longName};
    std::vector<protocol::GameServerInfo> servers;
    for (uint32_t i = 0; i < names.size(); ++i)
        servers.push_back(Server(i + 1, names[i]));
    ListArrives(servers);

    EXPECT_TRUE(Shown("服务器面板/进入按钮"));
    EXPECT_EQ(TextOf("服务器面板/选区按钮/服务器信息"), longName);  // the last in state 2
    // The rows can be read by path once the list page is open, so the toggle is tapped first.
    EXPECT_TRUE(Tap("Login", "服务器面板/选区按钮"));
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf("服务器面板/服务器列表/" + std::to_string(i) + "/服务器信息"), names[i]);
    }
    EXPECT_EQ(login->ShownServers(), names);

    // A shorter list drops the rows past it.
    ListArrives({Server(9, "新服")});
    EXPECT_EQ(login->ShownServers(), std::vector<std::string>{"新服"});
}

TEST_F(LoginScreen, EnteringWithoutAServerShowsTheFatalPopup) {
    struct Case {
        const char* name;
        std::vector<protocol::GameServerInfo> servers;
    };
    // Each of these leaves no server to enter: nothing in the list, a state the screen does not
    // know, and state 0.
    const Case cases[] = {
        {"empty list", {}},
        {"unknown state", {Server(1, "维护中", 9)}},
        {"closed server", {Server(1, "关闭", 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the current server, so a choice from the previous case cannot make this one pass
        // or fail.
        net::ServerInfo::ResetForTests();
        // Blanks the popup's message; otherwise the text from the previous case would satisfy the
        // check below.
        popup->OpenPanel("");
        ListArrives(c.servers);
        EXPECT_EQ(TextOf("服务器面板/选区按钮/服务器信息"), "");
        EXPECT_TRUE(Tap("Login", "服务器面板/进入按钮"));
        EXPECT_EQ(popup->Message(), Login::kNoServerText);
        EXPECT_FALSE(hub->IsConnectingGame());
        // The button must stay usable, since no connection was started that could give it back
        // later.
        EXPECT_TRUE(login->m_login_btn->Enabled());
    }
}

TEST_F(LoginScreen, ChoosingARowMakesItCurrentAndEnteringConnectsToIt) {
    // Both servers are in state 2, so the screen starts on the last one, "二服". The test then picks
    // row 0, which proves that the tap changed the choice.
    ListArrives({Server(1, "一服"), Server(2, "二服")});
    EXPECT_EQ(TextOf("服务器面板/选区按钮/服务器信息"), "二服");
    EXPECT_TRUE(Tap("Login", "服务器面板/选区按钮"));
    EXPECT_EQ(login->controller->SelectedIndex(), 1);
    EXPECT_TRUE(Tap("Login", "服务器面板/服务器列表/0/服务器信息"));
    // Choosing a row also closes the list.
    EXPECT_EQ(login->controller->SelectedIndex(), 0);
    // An assert rather than an expect, because the next line dereferences the pointer.
    ASSERT_NE(net::ServerInfo::GameServerCurrent(), nullptr);
    EXPECT_EQ(net::ServerInfo::GameServerCurrent()->ID, 1u);
    EXPECT_EQ(TextOf("服务器面板/选区按钮/服务器信息"), "一服");

    EXPECT_TRUE(Tap("Login", "服务器面板/进入按钮"));
    // No frame is stepped after the tap, so the attempt is still pending and its failure on port 1
    // cannot interfere.
    EXPECT_TRUE(hub->IsConnectingGame());
    EXPECT_FALSE(login->m_login_btn->Enabled());
    // A second tap while connecting is refused by the connection layer; the button comes back.
    EXPECT_TRUE(Tap("Login", "服务器面板/进入按钮"));
    EXPECT_TRUE(login->m_login_btn->Enabled());
    // The failure event is raised by hand; the button has to be enabled after it as well.
    hub->OnConnectGameServerFailed.Raise();
    EXPECT_TRUE(login->m_login_btn->Enabled());
}

TEST_F(LoginScreen, TheListToggleBeforeAnyListStaysOnTheCurrentServer) {
    // Login succeeds but no list was applied, so there are no rows to open and the toggle must
    // leave the page at 0.
    net::CommonNetwork::OnLoginSucess().Raise("token");
    EXPECT_TRUE(Tap("Login", "服务器面板/选区按钮"));
    EXPECT_EQ(login->controller->SelectedIndex(), 0);
    EXPECT_FALSE(Shown("服务器面板/服务器列表"));
}

TEST_F(LoginScreen, TheAccountPanelTrimsWhatWasTypedAndAsksForBoth) {
    // The account panel starts hidden, and a tap needs a visible button.
    login->loginPanel->SetVisible(true);
    auto* name = login->UIInputUsername;
    auto* password = login->UIInputPassword;
    // Three blanks trim to nothing, so the name counts as missing even though a password was
    // given. The toast asks for both, and nothing is written to the account cache.
    ASSERT_TRUE(name->Type("   "));
    ASSERT_TRUE(password->Type("pw"));
    EXPECT_TRUE(Tap("Login", "账号面板/登录按钮"));
    EXPECT_EQ(Toast(), Login::kEmptyAccountText);
    EXPECT_TRUE(net::AccountInfo::CacheName.empty());

    ASSERT_TRUE(name->Type("  hero01 "));
    // Type replaces what the input held: after "pw" and then " pw-1" the cached password is
    // "pw-1", with the leading blank trimmed.
    ASSERT_TRUE(password->Type(" pw-1"));
    EXPECT_TRUE(Tap("Login", "账号面板/登录按钮"));
    EXPECT_EQ(login->m_cur_username, "hero01");
    EXPECT_EQ(net::AccountInfo::CacheName, "hero01");
    EXPECT_EQ(net::AccountInfo::CachePassword, "pw-1");

    // A random account made for the device fills the inputs; a named one does not.
    hub->OnCreateAccount.Raise("rnd123", "pw-rnd", true);
    EXPECT_EQ(name->Text(), "rnd123");
    // With the last argument false the inputs are left alone, so the name from the random account
    // is still there.
    hub->OnCreateAccount.Raise("named", "pw", false);
    EXPECT_EQ(name->Text(), "rnd123");
}

TEST_F(LoginScreen, AfterTheSceneIsLeftLaterRepliesReachNoHandler) {
    // Counted before the destroy, so the check can demand that exactly one handler, the screen's
    // own, is gone.
    const std::size_t notices = hub->OnGetBoardCastMsg.Count();
    login->Object().Destroy();
    // The destroy takes effect here; the instance, the handler and the stage panel are checked
    // after it.
    engine::World::FlushDestroys();
    EXPECT_EQ(Login::Instance(), nullptr);
    EXPECT_EQ(hub->OnGetBoardCastMsg.Count(), notices - 1);
    EXPECT_EQ(ui::Stage::Main().FindPanel("Login"), nullptr);
    // Late replies are raised on purpose. A handler still attached would run on a destroyed
    // screen, so getting through both calls is the test.
    hub->OnGetBoardCastMsg.Raise({{1, 0, "甲", "迟到", ""}}, false);
    ListArrives({Server(1, "一服")});
}

TEST_F(LoginScreen, ABrokenLayoutFailsNamingTheScreenTheFileAndWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first layout parses but its account panel has no version label, so binding fails on the
    // path it looked for. The other two fail earlier, while the file is being read.
    const Case cases[] = {
        {R"({"kind": "container", "children": [{"kind": "container", "name": "账号面板"}]})",
         "Login: assets/ui/Login/Broken.json: no widget \"账号面板/版本号\""},
        {R"({"kind": "container", "children": [{"kind": "text", "name": "账号面板", "size": [1]}]})",
         "Login: assets/ui/Login/Broken.json: /children/0/size: expected [x, y]"},
        {R"({"kind": "container", "children": [)", "Login: assets/ui/Login/Broken.json: malformed JSON: "},
    };
    support::TempAssets assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The three cases share one file name, so the cache is emptied to make each text load.
        ui::Layouts::ClearCache();
        const std::string text = c.text;
        assets.WriteFile("ui/Login/Broken.json",
                         {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        auto& object = engine::World::Create("other");
        // Inactive, so the layout can be switched to the broken file before anything binds. The
        // fixture's own Login stays alive beside this one.
        object.SetActive(false);
        auto& other = object.Add<Login>();
        other.layout = "Login/Broken";
        // The object is called "other", yet the message starts with "Login": the error names the
        // screen, not the object it sits on.
        const std::string failure = support::LoadFailure([&] { other.BindPanel(); });
        // A prefix is compared, since the JSON parser adds its own detail after "malformed JSON:
        // ".
        EXPECT_EQ(failure.substr(0, std::string(c.message).size()), c.message);
        EXPECT_FALSE(other.IsBound());
        object.Destroy();
        engine::World::FlushDestroys();
    }
}

}  // namespace
}  // namespace arpg::screens
