/*
 * Runs the store login against a local kit and checks where its outcome shows: the log lines, the
 * reasons from OnLoginStopped and the pending action of the connection controller. A test first
 * puts the kit's answers into the settings, then StartKit builds the kit, storeKitLogin starts the
 * chain and Settle steps the frames in which the answers arrive. A successful login puts the user
 * id into AccountInfo::CacheName and leads to a play-time check, whose code decides whether a game
 * login starts. Settings, the installed kit and the logger's sinks outlive a single test, so the
 * fixture undoes its changes to them.
 */
#include "framework/StoreKitManage.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/AccountInfo.h"
#include "net/CommonNetwork.h"
#include "net/NetworkDefine.h"
#include "net/NetworkDispatcher.h"
#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNetworkManager.h"
#include "platform/engine/App.h"
#include "platform/engine/Context.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalStoreKit.h"
#include "platform/sdk/SdkSettings.h"
#include "support/HeadlessApp.h"

namespace arpg::framework {
namespace {

// Keeps every line the client logs while it is attached.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Holds the bare message without time or level, so tests can compare whole lines.
    std::vector<std::string> lines;

protected:
    // base_sink calls this with its mutex held, so threads that log at the same time append one
    // after another. The payload is only a view into the message, hence the copy into a string.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    // base_sink requires an override, but nothing is buffered here.
    void flush_() override {}
};

// A login-server stand-in that only accepts connections, so a login the
// controller starts has somewhere to go.
class ListeningLoginServer {
public:
    ListeningLoginServer() : sockets_(queue_) {
        transport::QvNwkListenerDesc desc;
        desc.m_LocalType = net::NetworkDefine::Node::LoginServer;
        // The port is whichever one CreateListener reports. A failure leaves 0, which the test
        // using this class checks before it goes on.
        port_ = sockets_.CreateListener(desc).value_or(0);
    }
    [[nodiscard]] int32_t Port() const { return port_; }

private:
    // Declared before sockets_, which is constructed with it, so it also outlives sockets_.
    transport::NetworkEventQueue queue_;
    transport::QvNetworkManager sockets_;
    int32_t port_ = 0;
};

class StoreLogin : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::LogInfo("store login test starts");  // makes the client's logger
        logger_ = spdlog::get("arpg");
        ASSERT_NE(logger_, nullptr);
        logger_->sinks().push_back(sink_);
        runtime::Settings::Set("storeKit.clientId", "abcdefghij01234567");
        runtime::Settings::Set("storeKit.clientToken", "T0kenT0kenT0kenT0kenT0kenT0kenT0kenT0ken");
        runtime::Settings::Set("storeKit.serviceAddress", "https://store.invalid");
        runtime::Settings::Set("storeKit.antiAddictionGameId", "zyxwvutsrq98765432");
        stopTicket_ = StoreKitManage::OnLoginStopped().Subscribe(
            [this](const std::string& reason) { stops_.push_back(reason); });
    }
    void TearDown() override {
        // The network threads log through the logger's sinks: they are joined before the
        // capture sink is taken out, since the logger's sink list is not safe to change
        // while another thread logs.
        engine::Context::Current().Reset();
        // The event is static and the handler captures this, so a handler left behind would write
        // into a destroyed fixture.
        StoreKitManage::OnLoginStopped().Unsubscribe(stopTicket_);
        auto& sinks = logger_->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
        // Removes the kit so that the next test starts without one; the test of a login without a
        // kit depends on that.
        sdk::StoreKit::Install(nullptr);
        runtime::Settings::Clear();
    }
    // Installs the local kit from the settings and configures it as the start-up does.
    sdk::LocalStoreKit& StartKit() {
        // Tests that change kit settings do so before calling StartKit, because the kit's settings
        // are gathered here.
        auto kit = std::make_unique<sdk::LocalStoreKit>(sdk::LocalStoreKitSettingsFromConfig(app.DataDir()));
        // Moving the unique_ptr does not move the kit itself, so the reference holds for as long
        // as the kit stays installed.
        sdk::LocalStoreKit& ref = *kit;
        sdk::StoreKit::Install(std::move(kit));
        StoreKitManage::Init();
        return ref;
    }
    // Takes a JSON array of code and message objects. Successive checks use successive entries:
    // with 9002 followed by 1050, the first check gets 9002 and the second 1050.
    void AntiAddictionAnswers(std::string_view json) {
        runtime::Settings::Set("storeKit.local.antiAddiction", json);
    }
    // Enough frames for every answer of the kit to arrive (each answer asked for
    // inside an answer waits for the next tick).
    void Settle() { app.Step(10); }
    // Matches a complete line, not a part of one, so leading and doubled spaces in the expected
    // texts count.
    [[nodiscard]] bool Logged(std::string_view line) const {
        return std::find(sink_->lines.begin(), sink_->lines.end(), line) != sink_->lines.end();
    }
    [[nodiscard]] std::string AllLines() const {
        std::string all;
        for (const auto& l : sink_->lines)
            all += l + "\n";
        return all;
    }

    support::HeadlessApp app;
    std::shared_ptr<spdlog::logger> logger_;
    // Shared with the logger while attached; TearDown finds the entry to remove by comparing this
    // pointer.
    std::shared_ptr<CaptureSink> sink_ = std::make_shared<CaptureSink>();
    // The reasons OnLoginStopped gave, in order.
    std::vector<std::string> stops_;
    uint64_t stopTicket_ = 0;
};

TEST_F(StoreLogin, InitConfiguresTheKitFromTheSettings) {
    auto& kit = StartKit();
    EXPECT_TRUE(kit.Configured());
    EXPECT_EQ(kit.Config().clientToken, "T0kenT0kenT0kenT0kenT0kenT0kenT0kenT0ken");
    EXPECT_EQ(kit.AntiAddictionGameId(), "zyxwvutsrq98765432");
}

TEST_F(StoreLogin, WithoutAClientIdTheKitStaysUnconfiguredAndTheLoginFails) {
    // With an empty client id Init leaves the kit unconfigured, and the login that follows reports
    // code -1.
    runtime::Settings::Set("storeKit.clientId", "");
    auto& kit = StartKit();
    EXPECT_FALSE(kit.Configured());
    StoreKitManage::storeKitLogin();
    Settle();
    EXPECT_TRUE(Logged("storekit 登录失败")) << AllLines();
    EXPECT_TRUE(net::AccountInfo::CacheName.empty());
    EXPECT_EQ(stops_, std::vector<std::string>{"the store login failed (code -1): not configured"});
}

TEST_F(StoreLogin, WithoutAKitTheLoginStopsAtOnce) {
    // There is no Settle here: the reason must already have arrived when this call returns.
    StoreKitManage::storeKitLogin();
    EXPECT_EQ(stops_, std::vector<std::string>{"no store login kit is installed"});
}

struct AnswerCase {
    const char* name;
    int32_t code;
    const char* line;  // what the handler logs for the code
    const char* stop;  // the reason OnLoginStopped gives, or null when it stays quiet
};

TEST_F(StoreLogin, CodesThatDoNotLetThePlayerInOnlyLog) {
    const AnswerCase cases[] = {
        {"switch account", 1001, "切换账号", nullptr},
        {"cannot play now", 1030, "用户当前无法进行游戏",
         "the play-time check does not let this user play now (code 1030): m1030"},
        {"time limited", 1050, "当前用户玩游戏时长受限",
         "the play-time check limits this user's time (code 1050): m1050"},
        {"unknown code", 4242, nullptr, nullptr},
    };
    // The controller has to exist, or the check below for no pending action would say nothing
    // about the answer code.
    auto& controller = engine::World::Create("CommonNetwork").Add<net::CommonNetwork>();
    app.Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink_->lines.clear();
        stops_.clear();
        // Doubled braces are literal braces to fmt, so code 1030 yields [{"code": 1030, "message":
        // "m1030"}].
        AntiAddictionAnswers(fmt::format(R"([{{"code": {}, "message": "m{}"}}])", c.code, c.code));
        // A new kit for each case starts with no checked users, which is why exactly one is
        // expected after the login.
        auto& kit = StartKit();
        StoreKitManage::storeKitLogin();
        Settle();
        ASSERT_EQ(kit.CheckedUsers().size(), 1u) << AllLines();
        EXPECT_EQ(kit.CheckedUsers()[0], net::AccountInfo::CacheName);
        // The unknown code 4242 has no line of its own and shows up only in the general code line
        // below.
        if (c.line) {
            EXPECT_TRUE(Logged(c.line)) << AllLines();
        }
        EXPECT_TRUE(Logged(fmt::format("code: {0} error Message: m{0}", c.code))) << AllLines();
        EXPECT_FALSE(Logged("storekit 防沉迷成功"));
        EXPECT_EQ(controller.PendingAction(), net::ConnAction::None);
        EXPECT_FALSE(net::NetworkDispatcher::Instance()->IsConnectingLogin());
        // A null stop expects an empty list: switching account and the unknown code must not raise
        // OnLoginStopped.
        EXPECT_EQ(stops_, c.stop ? std::vector<std::string>{c.stop} : std::vector<std::string>{});
    }
}

TEST_F(StoreLogin, MayPlayHandsTheStoreUserAndDeviceToTheConnectionController) {
    // Listens before the login starts, and its port goes into the settings that the controller's
    // login uses.
    ListeningLoginServer server;
    ASSERT_NE(server.Port(), 0);
    runtime::Settings::Set("net.loginAddress2", "127.0.0.1");
    runtime::Settings::Set("net.loginPort", std::to_string(server.Port()));
    auto& controller = engine::World::Create("CommonNetwork").Add<net::CommonNetwork>();
    app.Step();
    auto& kit = StartKit();
    StoreKitManage::storeKitLogin();
    Settle();
    ASSERT_FALSE(net::AccountInfo::CacheName.empty());
    EXPECT_TRUE(Logged("storekit  当前未登录"));
    EXPECT_TRUE(Logged(fmt::format("storekit login success:{}", net::AccountInfo::CacheName)));
    EXPECT_TRUE(Logged("storekit 防沉迷成功"));
    // The nickName part of this line carries the device id.
    EXPECT_TRUE(Logged(fmt::format("storekit 防沉迷成功 uid:{} nickName:{}", net::AccountInfo::CacheName,
                                   engine::App::DeviceId())));
    EXPECT_TRUE(Logged("code: 500 error Message: may play")) << AllLines();
    ASSERT_EQ(kit.CheckedUsers().size(), 1u);
    EXPECT_EQ(controller.PendingAction(), net::ConnAction::Login);
    auto* hub = net::NetworkDispatcher::Instance();
    // How far the connection has come after these frames depends on timing, so both connecting and
    // connected are accepted.
    EXPECT_TRUE(hub->IsConnectingLogin() || hub->HasLoginConnection());
    EXPECT_TRUE(stops_.empty());
}

TEST_F(StoreLogin, MayPlayWithoutAStoreUserIdStartsNoLogin) {
    auto& controller = engine::World::Create("CommonNetwork").Add<net::CommonNetwork>();
    app.Step();
    // CacheName is static and may still hold a user id from earlier; the handler is then called
    // directly, without a kit or a login.
    net::AccountInfo::CacheName.clear();
    StoreKitManage::OnAntiAddictionResult(500, "may play");
    EXPECT_EQ(controller.PendingAction(), net::ConnAction::None);
    EXPECT_FALSE(net::NetworkDispatcher::Instance()->IsConnectingLogin());
    EXPECT_FALSE(Logged("code: 500 error Message: may play"));  // the stopped case logs no code line
    EXPECT_EQ(stops_, std::vector<std::string>{"the store gave no user id"});
}

TEST_F(StoreLogin, MayPlayWithoutAConnectionControllerOnlyLogs) {
    StartKit();
    StoreKitManage::storeKitLogin();
    Settle();
    EXPECT_TRUE(Logged("storekit 防沉迷成功"));
    EXPECT_TRUE(Logged("code: 500 error Message: may play"));
    // No controller was created in this test, so the may-play answer is logged and there is
    // nothing to hand the login to.
    EXPECT_EQ(net::CommonNetwork::Instance(), nullptr);
}

TEST_F(StoreLogin, CheckAgainRunsTheCheckOnceMoreForTheSameUser) {
    // Code 9002 asks for another check and 1050 ends the chain, so one login produces two checks.
    AntiAddictionAnswers(R"([{"code": 9002, "message": "again"}, {"code": 1050, "message": "limited"}])");
    auto& kit = StartKit();
    StoreKitManage::storeKitLogin();
    Settle();
    ASSERT_EQ(kit.CheckedUsers().size(), 2u) << AllLines();
    EXPECT_EQ(kit.CheckedUsers()[0], kit.CheckedUsers()[1]);
    EXPECT_TRUE(Logged("code: 9002 error Message: again"));
    EXPECT_TRUE(Logged("当前用户玩游戏时长受限"));
}

TEST_F(StoreLogin, AnAlreadyLoggedInStoreUserSkipsTheLogin) {
    // The same kit serves both logins below, since a new one would not know the user from the
    // first.
    auto& kit = StartKit();
    StoreKitManage::storeKitLogin();
    Settle();
    const std::string first = net::AccountInfo::CacheName;
    ASSERT_FALSE(first.empty());
    sink_->lines.clear();
    // Emptied so that the comparison below proves that the second run fills it again from the kit.
    net::AccountInfo::CacheName.clear();
    StoreKitManage::storeKitLogin();
    Settle();
    EXPECT_TRUE(Logged(" storekit 已登录")) << AllLines();
    EXPECT_FALSE(Logged("storekit  当前未登录"));
    EXPECT_EQ(net::AccountInfo::CacheName, first);
    // One check from each run: being logged in already skips the login but not the play-time
    // check.
    EXPECT_EQ(kit.CheckedUsers().size(), 2u);
}

TEST_F(StoreLogin, CancelledOrFailedLoginsAreLoggedAndGoNoFurther) {
    struct Case {
        const char* name;
        int32_t code;
        bool cancelled;
        const char* stop;
    };
    for (const Case c : {Case{"cancelled", 80002, true, "the store login was cancelled"},
                         Case{"failed", 31, false, "the store login failed (code 31): no way"}}) {
        SCOPED_TRACE(c.name);
        sink_->lines.clear();
        stops_.clear();
        runtime::Settings::Set("storeKit.local.loginErrorCode", std::to_string(c.code));
        // The setting holds a quoted JSON string, and the logged message comes back without the
        // quotes.
        runtime::Settings::Set("storeKit.local.loginErrorMessage", "\"no way\"");
        auto& kit = StartKit();
        StoreKitManage::storeKitLogin();
        Settle();
        EXPECT_TRUE(Logged(fmt::format("encounter exception:{} message:no way", c.code))) << AllLines();
        // Checks both directions: the cancel line must appear for 80002 and must be absent for 31,
        // while the failure line below appears for both.
        EXPECT_EQ(Logged("storekit 登录取消"), c.cancelled);
        EXPECT_TRUE(Logged("storekit 登录失败"));
        EXPECT_TRUE(net::AccountInfo::CacheName.empty());
        // The chain stops at the login, so no play-time check is made.
        EXPECT_TRUE(kit.CheckedUsers().empty());
        EXPECT_EQ(stops_, std::vector<std::string>{c.stop});
    }
}

}  // namespace
}  // namespace arpg::framework
