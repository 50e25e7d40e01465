/*
 * Drives the client's two connections, first to the login server and then to the game server, by
 * reacting to the dispatcher's events. A login or registration asked for without a connection is
 * remembered as the pending action, and sent when the login server answers. When the game
 * connection comes up, the login connection is closed and the token follows after a delay. A lost
 * game connection starts a limited series of delayed retries. Resource lookup and a date
 * conversion are here too. CurConnectState and the pending action decide what each event means.
 */
#include "net/CommonNetwork.h"

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <vector>

#include "framework/MessageExtension.h"
#include "net/AccountInfo.h"
#include "net/NetworkDefine.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Numbers.h"
#include "screens/UIIErrorInfoPanel.h"
#include "screens/UITipPanel.h"

namespace arpg::net {

namespace {

constexpr const char* kReconnectingTip = "尝试重连中...";
constexpr const char* kNetworkFatal = "网络异常,请重新启动游戏";
constexpr const char* kAccountChangedFatal = "变更为服务端绑定的账号,请重新启动游戏";
constexpr const char* kForcedOffline = "被服务器强制断线,请清理后台重新启动游戏";
constexpr const char* kAlreadyRegistered = "账号已注册了，请直接登陆";
constexpr int32_t kSilentErrorCode = 318;  // a result code the player is not told about

constexpr const char* kReconnectRoutine = "ReconnectGame";
constexpr const char* kEnterGameRoutine = "EnterGame";

// Kept outside the controller, so screens can subscribe before one exists and stay subscribed
// after it is destroyed.
struct StaticEvents {
    Multicast<std::string> onLoginSucess;
    Multicast<std::string> onUserPluginXInitSuccess;
    Multicast<> onLoginFailed;
    Multicast<> onLoadResourcesFromWWW;
    Multicast<> onPayOrderResult;
};

StaticEvents& Events() {
    static StaticEvents events;
    return events;
}

}  // namespace

Multicast<std::string>& CommonNetwork::OnLoginSucess() {
    return Events().onLoginSucess;
}
Multicast<std::string>& CommonNetwork::OnUserPluginXInitSuccess() {
    return Events().onUserPluginXInitSuccess;
}
Multicast<>& CommonNetwork::OnLoginFailed() {
    return Events().onLoginFailed;
}
Multicast<>& CommonNetwork::OnLoadResourcesFromWWW() {
    return Events().onLoadResourcesFromWWW;
}
Multicast<>& CommonNetwork::OnPayOrderResult() {
    return Events().onPayOrderResult;
}

CommonNetwork::CommonNetwork() {
    // Set in the constructor, so it already holds when the base's OnCreate runs.
    _IsPersistent = true;
}

std::string CommonNetwork::DeviceUniqueIdentifier() {
    return engine::App::DeviceId();
}

void CommonNetwork::OnCreate() {
    Singleton<CommonNetwork>::OnCreate();
    // A second controller is not the instance. It must not subscribe, or each event would be
    // handled twice; OnStart and OnDestroy make the same test.
    if (Instance() != this) return;
    if (!NetworkDispatcher::Instance()) {
        engine::GameObject& hub = engine::World::Create("NetworkDispatcher", &GetTransform());
        hub.Add<NetworkDispatcher>();
    }
    // At once, not only before the first frame: a login asked for before this
    // controller's first frame must still hear its connection come up.
    Subscribe();
    // The engine tells every object when the app goes to the background and back.
    Handle(engine::App::kPauseMessage, &CommonNetwork::OnApplicationPause);
}

void CommonNetwork::OnStart() {
    if (Instance() != this) return;
    Subscribe();
}

void CommonNetwork::OnDestroy() {
    if (Instance() == this) {
        // Handlers go before the connections are closed. Otherwise a disconnect event could reach
        // OnGameLost while the state is still ConnectToGame and start a reconnect.
        Unsubscribe();
        if (auto* hub = NetworkDispatcher::Instance()) {
            hub->DisconnectLoginServer();
            hub->DisconnectGameServer();
        }
    }
    Singleton<CommonNetwork>::OnDestroy();
}

void CommonNetwork::Subscribe() {
    NetworkDispatcher* hub = NetworkDispatcher::Instance();
    // Makes repeated calls harmless: OnCreate and OnStart both call this, but the handlers are
    // added once.
    if (!hub || m_subscribed_to) return;
    m_subscribed_to = hub;
    // Subscribes a handler and stores how to undo it. The stored lambda refers to an event inside
    // the hub, so it may run only while that hub lives, which is why Unsubscribe asks
    // m_subscribed_to for it first.
    auto keep = [this](auto& event, auto handler) {
        const auto ticket = event.Subscribe(std::move(handler));
        // Member pointers would tie this to the event's type; the lambda keeps the ticket.
        m_unsubscribe.push_back([&event, ticket](NetworkDispatcher&) { event.Unsubscribe(ticket); });
    };
    keep(hub->OnDisconnectLoginServerConfirm, [this] { OnLoginDown(); });
    keep(hub->OnDisconnectGameServerConfirm, [this] { OnGameLost(); });
    keep(hub->OnError, [this](int32_t code, uint32_t id) { OnNetworkError(code, id); });
    keep(hub->OnConnectLoginServerConfirm, [this] { OnLoginUp(); });
    keep(hub->OnConnectLoginServerFailed, [this] { OnLoginDown(); });
    keep(hub->OnConnectGameServerConfirm, [this] { OnGameUp(); });
    keep(hub->OnConnectGameServerFailed, [this] { OnGameConnectFailed(); });
    keep(hub->OnGetGameServerList,
         [this](const std::vector<ServerInfo::ServerPtr>& list) { OnServerList(list); });
    keep(hub->OnCheckAccountBySDK, [this](bool hasBind, bool same) { OnCheckAccountBySDK(hasBind, same); });
    keep(hub->OnChangeAccountBySDK, [this](bool ret, bool useLocal) { OnChangeAccountBySDK(ret, useLocal); });
    keep(hub->OnCreateAccount, [this](const std::string& name, const std::string& password, bool random) {
        OnCreateAccount(name, password, random);
    });
}

void CommonNetwork::Unsubscribe() {
    // Every handler goes, the server list's too: a handler left behind would call a
    // destroyed controller.
    if (NetworkDispatcher* hub = m_subscribed_to.Get()) {
        for (auto& undo : m_unsubscribe)
            undo(*hub);
    }
    m_unsubscribe.clear();
    m_subscribed_to.Reset();
}

// ---------------------------------------------------------------- login connection

void CommonNetwork::LoginAccount() {
    auto* hub = NetworkDispatcher::Instance();
    if (!hub) return;
    // With the connection up the request goes out now. Without it the action is noted and the
    // connection opened; OnLoginUp then comes back here through RunPendingAction and takes this
    // branch.
    if (CurConnectState == ConnectState::ConnectToLogin) {
        m_cur_connaction = ConnAction::Login;
        hub->SubmitValidateNameAndPassword(AccountInfo::CacheName, AccountInfo::CachePassword);
        return;
    }
    // An action is already waiting for the connection, so this call is dropped and no second
    // connect starts. OnLoginDown clears the action, which lets the player try again after a
    // failure.
    if (m_cur_connaction != ConnAction::None) return;
    m_cur_connaction = ConnAction::Login;
    // A store login left from earlier would otherwise be preferred by RunPendingAction over the
    // name and password.
    m_pending_store_login.reset();
    hub->ConnectLoginServer();
}

void CommonNetwork::LoginAccount(const std::string& storeUserId, const std::string& deviceId) {
    auto* hub = NetworkDispatcher::Instance();
    if (!hub) return;
    // A live connection needs no stored pair; the ids go straight into the request.
    if (CurConnectState == ConnectState::ConnectToLogin) {
        m_cur_connaction = ConnAction::Login;
        hub->SubmitValidateBySdkId(storeUserId, deviceId);
        return;
    }
    if (m_cur_connaction != ConnAction::None) return;
    m_cur_connaction = ConnAction::Login;
    // Remembered so the store-user request, not the name-and-password one, goes out
    // once the connection is up.
    m_pending_store_login = std::make_pair(storeUserId, deviceId);
    hub->ConnectLoginServer();
}

void CommonNetwork::RegNewAccount(bool random) {
    auto* hub = NetworkDispatcher::Instance();
    if (!hub) return;
    // Only a random account is refused, and only when both a name and a password are stored. With
    // just one of them, registration goes on.
    if (random) {
        UserOption& option = AccountInfo::Option();
        if (!option.Username().empty() && !option.Password().empty()) {
            framework::MessageExtension::DisplayMessage(kAlreadyRegistered);
            return;
        }
    }
    // Kept for RunPendingAction, which repeats this call with the same choice once the connection
    // is up.
    m_reg_random = random;
    if (CurConnectState == ConnectState::ConnectToLogin) {
        m_cur_connaction = ConnAction::Reg;
        if (random) {
            hub->SubmitCreateRandomAccount(DeviceUniqueIdentifier());
        } else {
            hub->SubmitCreateAccount(AccountInfo::CacheName, AccountInfo::CachePassword,
                                     DeviceUniqueIdentifier());
        }
        return;
    }
    if (m_cur_connaction != ConnAction::None) return;
    m_cur_connaction = ConnAction::Reg;
    hub->ConnectLoginServer();
}

void CommonNetwork::OnLoginUp() {
    // Must be set before the pending action runs: the methods it calls send only in this state,
    // and would otherwise drop the call because an action is already noted.
    CurConnectState = ConnectState::ConnectToLogin;
    RunPendingAction();
}

void CommonNetwork::RunPendingAction() {
    switch (m_cur_connaction) {
        case ConnAction::Reg:
            RegNewAccount(m_reg_random);
            break;
        case ConnAction::Login:
            if (m_pending_store_login) {
                // Copies both texts out, because the reset on the next line destroys the stored
                // pair. The reset makes the pair good for one login only.
                auto [user, device] = *m_pending_store_login;
                m_pending_store_login.reset();
                LoginAccount(user, device);
            } else {
                LoginAccount();
            }
            break;
        case ConnAction::None:
            break;
    }
}

// Serves both a failed connect and a closed connection. Once OnGameUp has moved the state to
// ConnectToGame, a late report that the login connection closed leaves it alone.
void CommonNetwork::OnLoginDown() {
    if (CurConnectState == ConnectState::ConnectToLogin) CurConnectState = ConnectState::Prepare;
    m_cur_connaction = ConnAction::None;
    m_pending_store_login.reset();
}

// The credentials of a random account are only cached for a later login. A chosen name and
// password are validated at once, which logs the new account in without another step by the
// player.
void CommonNetwork::OnCreateAccount(const std::string& name, const std::string& password, bool random) {
    if (random) {
        AccountInfo::CacheAccountInfo(name, password);
        return;
    }
    if (auto* hub = NetworkDispatcher::Instance()) hub->SubmitValidateNameAndPassword(name, password);
}

void CommonNetwork::OnServerList(const std::vector<ServerInfo::ServerPtr>& list) {
    CurGameServers = list;
}

// ---------------------------------------------------------------- game connection

void CommonNetwork::OnGameUp() {
    auto* hub = NetworkDispatcher::Instance();
    if (!hub || !hub->GameConnectInfo()) return;
    hub->DisconnectLoginServer();
    // Read before the next line clears the flag, since the token request must still say whether
    // this is a reconnect.
    const bool wasReconnecting = m_is_reconnecting_game;
    SetIsReconnectingGame(false);
    CurConnectState = ConnectState::ConnectToGame;
    // One enter-game request per connection: a newer connection replaces the wait.
    StopRoutine(kEnterGameRoutine);
    // The routine gets the channel of this connection, so it can tell after its wait whether that
    // connection is still the current one.
    StartRoutine(kEnterGameRoutine,
                 SendLoginTokenLater(hub->GameConnectInfo()->HandleChannel, wasReconnecting));
}

engine::Routine CommonNetwork::SendLoginTokenLater(int32_t channel, bool reconnect) {
    // Everything is looked up again after the wait. If channel 7 was replaced by channel 8
    // meanwhile, the routine started for 7 ends without sending. The token and the tribe id are
    // also read only now, so the latest values go out.
    co_await engine::WaitSeconds(kEnterGameDelay);
    auto* hub = NetworkDispatcher::Instance();
    // The connection it was meant for may have gone in the meantime.
    if (!hub || !hub->GameConnectInfo() || hub->GameConnectInfo()->HandleChannel != channel) co_return;
    (void)hub->SubmitValidateLoginToken(AccountInfo::Token, reconnect, AccountInfo::TribeInstID > 0);
}

void CommonNetwork::OnGameConnectFailed() {
    // The first failure outside a reconnect opens the series with the count at zero, and is not
    // counted itself.
    if (!m_is_reconnecting_game) {
        SetIsReconnectingGame(true);
        return;
    }
    ++m_reconnect_count;
    // The popup comes on the failure that takes the count past the limit. If the limit were 3,
    // failures 1 to 3 would each schedule another try and the fourth would end the series.
    if (m_reconnect_count > kMaxReconnectAttempts) {
        StopRoutine(kReconnectRoutine);
        FatalNetwork();
        return;
    }
    ScheduleReconnect();
}

void CommonNetwork::OnGameLost() {
    // Only a connection that had come up fully is retried; a loss in another state goes straight
    // to the fatal popup.
    if (CurConnectState == ConnectState::ConnectToGame) {
        SetIsReconnectingGame(true);
    } else {
        FatalNetwork();
    }
}

void CommonNetwork::SetIsReconnectingGame(bool value) {
    // A repeated loss during a reconnect changes nothing here, so it neither resets the failure
    // count nor restarts the wait.
    if (value == m_is_reconnecting_game) return;
    m_is_reconnecting_game = value;
    if (!value) {
        StopRoutine(kReconnectRoutine);
        CloseConnecting();
        return;
    }
    // Each series starts with its full number of tries.
    m_reconnect_count = 0;
    ScheduleReconnect();
    ShowConnecting(kReconnectingTip);
}

void CommonNetwork::ScheduleReconnect() {
    // One attempt waits at a time, so the loop never runs twice.
    StopRoutine(kReconnectRoutine);
    StartRoutine(kReconnectRoutine, ReconnectLater());
}

// Makes a single attempt. Its outcome arrives as an event: OnGameUp ends the series,
// OnGameConnectFailed schedules the next try. The server is read after the wait, so a change made
// meanwhile is respected.
engine::Routine CommonNetwork::ReconnectLater() {
    co_await engine::WaitSeconds(kReconnectDelay);
    if (auto* hub = NetworkDispatcher::Instance())
        hub->ConnectGameServer(ServerInfo::GameServerCurrent(), true);
}

void CommonNetwork::FatalNetwork() {
    if (auto* popup = screens::UIIErrorInfoPanel::Instance()) popup->OpenPanel(kNetworkFatal);
}

// ---------------------------------------------------------------- errors, tips, pause

void CommonNetwork::OnNetworkError(int32_t code, uint32_t messageId) {
    // Returns before the log line too, so this code leaves no trace in the log.
    if (code == kSilentErrorCode) return;
    runtime::LogWarn("message {} answered with result {}", messageId, code);
    framework::MessageExtension::DisplayMessage(NetworkDefine::ToastText(code));
}

void CommonNetwork::ShowConnecting(std::string_view tip) {
    if (auto* panel = screens::UITipPanel::Instance())
        panel->OpenPanel("网络", tip, screens::TianChuangEnumType::Net);
}

// The heartbeat's lost-connection dialog uses the same panel, so this closes that one as well as
// the reconnecting tip.
void CommonNetwork::CloseConnecting() {
    if (auto* panel = screens::UITipPanel::Instance()) panel->ClosePanelByMySelf(true);
}

void CommonNetwork::SafetyDisconnectGameServer() {
    // Leaves ConnectToGame before the disconnect is asked for, so a loss reported from then on
    // does not start the retries.
    if (CurConnectState == ConnectState::ConnectToGame) CurConnectState = ConnectState::Prepare;
    if (auto* hub = NetworkDispatcher::Instance()) hub->SubmitDisconnectFromGameServer();
}

void CommonNetwork::ReturnToLogin() {
    if (auto* hub = NetworkDispatcher::Instance()) hub->DisconnectLoginServer();
    SafetyDisconnectGameServer();
    if (CurConnectState == ConnectState::ConnectToGame) CurConnectState = ConnectState::Prepare;
}

void CommonNetwork::OnApplicationPause(bool paused) {
    // Outside the game there is no game connection to report on, so pausing during login does
    // nothing.
    if (CurConnectState != ConnectState::ConnectToGame) return;
    auto* hub = NetworkDispatcher::Instance();
    if (hub) hub->SubmitClientOnPause(paused);
    if (paused) {
        m_last_pause_time = engine::Clock::NowMillis();
        return;
    }
    // On return the connection is checked straight away, without waiting for the next request to
    // find it gone. The pause notice above has already been submitted by then.
    if (hub) {
        (void)hub->CheckGameServerConnect();
    } else {
        FatalNetwork();
    }
}

void CommonNetwork::OnClientOffline() {
    framework::MessageExtension::DisplayMessage(kForcedOffline);
    // Out of ConnectToGame, a following loss of the connection is not retried after the server has
    // forced the client off.
    CurConnectState = ConnectState::Prepare;
}

void CommonNetwork::OnCheckAccountBySDK(bool hasBind, bool) {
    // No platform game centre here: its user id is empty.
    if (hasBind) return;
    if (auto* hub = NetworkDispatcher::Instance())
        hub->SubmitBindDeviceWithUid("ios", "", DeviceUniqueIdentifier());
}

void CommonNetwork::OnChangeAccountBySDK(bool ret, bool useLocal) {
    // The popup is for one case only: the change succeeded and the local account was not kept.
    if (!ret || useLocal) return;
    if (auto* popup = screens::UIIErrorInfoPanel::Instance()) popup->OpenPanel(kAccountChangedFatal);
}

void CommonNetwork::OnGameCenterConfirmDlg(bool confirm) {
    // No platform game centre here: its user id is empty.
    if (auto* hub = NetworkDispatcher::Instance())
        hub->SubmitChangeAccountBySDK("ios", "", DeviceUniqueIdentifier(), confirm);
}

namespace {

// Gives the capitalised spelling; formatting the bool directly would print "true" or "false".
std::string_view TrueFalse(bool value) {
    return value ? "True" : "False";
}

void LogEach(std::string_view prefix, const std::vector<std::string>& items) {
    for (const auto& item : items)
        runtime::LogInfo("{}{}", prefix, item);
}

}  // namespace

void CommonNetwork::OnHandleFriendsLoaded(bool success, const std::vector<std::string>& friends) {
    runtime::LogInfo("*** OnHandleFriendsLoaded: success = {}", TrueFalse(success));
    LogEach("* friend = ", friends);
}

void CommonNetwork::OnHandleAchievementsLoaded(const std::vector<std::string>& achievements) {
    runtime::LogInfo("* OnHandleAchievementsLoaded");
    LogEach("* achievement = ", achievements);
}

void CommonNetwork::OnHandleAchievementDescriptionsLoaded(const std::vector<std::string>& descriptions) {
    runtime::LogInfo("*** OnHandleAchievementDescriptionsLoaded");
    LogEach("* achievementDescription = ", descriptions);
}

// ---------------------------------------------------------------- resources and dates

namespace {

// An entry's position is the numeric value of its ResourceType, so the order must follow the enum:
// value 0 is "XmlDB", value 6 "Equip". An entry inserted in the middle would move every later type
// to another folder.
constexpr std::string_view kResourceTypeNames[] = {
    "XmlDB",  "Avatar", "Buff", "Building", "Bullet", "Skill", "Equip", "Horse", "Product", "Task",
    "Makeup", "Helper", "Fish", "Mission",  "Story",  "Tribe", "Root",  "BinDB", "UI",      "Button",
};

}  // namespace

std::string CommonNetwork::GetResName(ResourceType kind, std::string_view name) {
    // Going through uint32_t turns a negative kind into a huge index, so one comparison covers
    // both ends. Kind 6 with "sword" gives "Bundles/Equip/sword"; kind 20 is past the table and
    // gives "Bundles/20/sword".
    const auto index = static_cast<std::size_t>(static_cast<uint32_t>(kind));
    const std::string folder = index < std::size(kResourceTypeNames)
                                   ? std::string(kResourceTypeNames[index])
                                   : std::to_string(static_cast<int32_t>(kind));
    return fmt::format("Bundles/{}/{}", folder, name);
}

// Looks in the cache first, then in the loaded bundles, then in the resource files, and gives null
// when none has it. The cache is keyed by the full path, a bundle by the bare name. Bytes read
// from a file are not stored here; only CacheResourceObject does that, so repeated calls may read
// the file again.
CommonNetwork::ResourceObject CommonNetwork::LoadResource(ResourceType kind, std::string_view name) const {
    const std::string fullName = GetResName(kind, name);
    if (auto cached = m_resources_db.find(fullName); cached != m_resources_db.end()) return cached->second;
    if (auto bundle = m_assetbundles.find(kind); bundle != m_assetbundles.end()) {
        if (auto object = bundle->second.find(name); object != bundle->second.end()) return object->second;
    }
    auto bytes = engine::Resources::ReadBytes(fullName);
    if (!bytes) return nullptr;
    return std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
}

CommonNetwork::ResourceObject CommonNetwork::CacheResourceObject(ResourceType kind, std::string_view name) {
    ResourceObject object = LoadResource(kind, name);
    // An absent resource is not remembered: it may be there on the next call.
    if (object) m_resources_db.insert_or_assign(GetResName(kind, name), object);
    return object;
}

int32_t CommonNetwork::ConvertDateTimeInt(const runtime::DateTime& time) {
    // The date-time is taken as local time, so the UTC offset is removed. At UTC+8 the offset is
    // 480 minutes, or 28,800,000 ms; local 1970-01-01 08:00:01.500 is 28,801,500 ms, which leaves
    // 1,500 and gives 1 second. TimeHelper::ToUnixTime makes no such correction, so the two differ
    // by the offset.
    const int64_t localEpochMillis = int64_t(engine::Clock::UtcOffsetMinutes()) * 60'000;
    const int64_t millis = runtime::MillisFromDateTime(time) - localEpochMillis;
    return runtime::ToInt32(static_cast<double>(millis / 1000));
}

}  // namespace arpg::net
