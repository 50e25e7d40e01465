#pragma once
// The persistent connection controller: makes the network hub, opens the login
// connection on demand and runs the login or registration waiting for it, follows the
// game connection (enter-game request once it is up, one reconnection loop when it is
// lost), sends the pause message, and turns network errors into toasts and fatal
// popups. A scene singleton kept across scene loads; main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/Multicast.h"
#include "net/ServerInfo.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routines.h"
#include "platform/engine/Singleton.h"
#include "platform/runtime/DateTime.h"

namespace arpg::net {

class NetworkDispatcher;

enum class ConnectState : int32_t { Prepare = 0, ConnectToLogin = 1, ConnectToGame = 2 };

// The action waiting for the login connection.
enum class ConnAction : int32_t { None = 0, Login = 1, Reg = 2 };

// Selects the login endpoint: address 1 for 策划测试, address 2 otherwise; the release
// port for 正式, the test port otherwise.
enum class GameServerTypeEnum : int32_t { 程序测试 = 0, 策划测试 = 1, 正式 = 2 };

// The kinds of resource the controller's resource helpers name: the folder under "Bundles/".
enum class ResourceType : int32_t {
    XmlDB = 0,
    Avatar = 1,
    Buff = 2,
    Building = 3,
    Bullet = 4,
    Skill = 5,
    Equip = 6,
    Horse = 7,
    Product = 8,
    Task = 9,
    Makeup = 10,
    Helper = 11,
    Fish = 12,
    Mission = 13,
    Story = 14,
    Tribe = 15,
    Root = 16,
    BinDB = 17,
    UI = 18,
    Button = 19,
};

class CommonNetwork : public engine::Singleton<CommonNetwork> {
public:
    // Attempts of one reconnection before the fatal popup.
    static constexpr int32_t kMaxReconnectAttempts = 300;
    static constexpr float kReconnectDelay = 1.0f;  // seconds between attempts
    static constexpr float kEnterGameDelay = 0.1f;  // seconds from game connection to 10000

    CommonNetwork();

    ConnectState CurConnectState = ConnectState::Prepare;
    GameServerTypeEnum gameServerTypeEnum = GameServerTypeEnum::正式;
    // The last server list.
    std::vector<ServerInfo::ServerPtr> CurGameServers;

    [[nodiscard]] bool IsReconnectingGame() const { return m_is_reconnecting_game; }
    // Setting true starts a reconnection (count 0, first attempt in 1 s, tip
    // "尝试重连中..."); false closes the tip. Setting the value it has does nothing.
    void SetIsReconnectingGame(bool value);
    [[nodiscard]] int32_t ReconnectCount() const { return m_reconnect_count; }
    [[nodiscard]] ConnAction PendingAction() const { return m_cur_connaction; }

    // Name-and-password login with AccountInfo's cached name and password.
    void LoginAccount();
    // Store-user login (from the store kit). On a cold connection the store-user
    // request is sent once the login connection is up.
    void LoginAccount(const std::string& storeUserId, const std::string& deviceId);
    void RegNewAccount(bool random);

    void OnCreateAccount(const std::string& name, const std::string& password, bool random);
    void OnNetworkError(int32_t code, uint32_t messageId);
    void ShowConnecting(std::string_view tip);
    void CloseConnecting();
    void SafetyDisconnectGameServer();
    void ReturnToLogin();
    // The app was paused (true) or resumed (false).
    void OnApplicationPause(bool paused);
    // The server's forced disconnect 0x640000A7.
    void OnClientOffline();
    void OnCheckAccountBySDK(bool hasBind, bool same);
    void OnChangeAccountBySDK(bool ret, bool useLocal);
    // The player's answer to the platform game centre's account dialog: 0x6500000C with
    // "ios", the game-centre user id (none here), the device id and the answer.
    void OnGameCenterConfirmDlg(bool confirm);
    // The platform's friends, achievements and achievement descriptions, only logged.
    static void OnHandleFriendsLoaded(bool success, const std::vector<std::string>& friends);
    static void OnHandleAchievementsLoaded(const std::vector<std::string>& achievements);
    static void OnHandleAchievementDescriptionsLoaded(const std::vector<std::string>& descriptions);

    // The platform's device identifier, sent with the login requests.
    [[nodiscard]] static std::string DeviceUniqueIdentifier();
    // Both do nothing: the store kit has no log-out or exit step here.
    static void LogoutSDK() {}
    static void ExitSDK() {}

    // A loaded resource: the bytes of a text resource. Null when there is none.
    using ResourceObject = std::shared_ptr<const std::vector<uint8_t>>;
    // "Bundles/<kind's member name>/<name>"; a kind outside the enumeration gives its number.
    [[nodiscard]] static std::string GetResName(ResourceType kind, std::string_view name);
    // The object cached under the full name, else the one of that name in the bundle of the
    // kind, else the resource read at the full name. Nothing in the client calls these.
    [[nodiscard]] ResourceObject LoadResource(ResourceType kind, std::string_view name) const;
    // LoadResource, kept in the cache under the full name when there is one.
    ResourceObject CacheResourceObject(ResourceType kind, std::string_view name);
    // Whole seconds from 1970-01-01 00:00 UTC, as a local date-time, to the local date-time
    // `time` (so a local date-time gives its Unix time), truncated and clamped to 32 bits.
    [[nodiscard]] static int32_t ConvertDateTimeInt(const runtime::DateTime& time);
    // The heart tick template is not used: this makes no object and returns null.
    [[nodiscard]] static engine::GameObject* CreateHeartTick() { return nullptr; }

    static Multicast<std::string>& OnLoginSucess();
    static Multicast<std::string>& OnUserPluginXInitSuccess();  // never raised
    static Multicast<>& OnLoginFailed();                        // never raised
    // Neither raised nor subscribed to.
    static Multicast<>& OnLoadResourcesFromWWW();
    static Multicast<>& OnPayOrderResult();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnLoginUp();
    void OnLoginDown();
    void OnGameUp();
    void OnGameConnectFailed();
    void OnGameLost();
    void OnServerList(const std::vector<ServerInfo::ServerPtr>& list);
    void RunPendingAction();
    void ScheduleReconnect();
    void FatalNetwork();
    engine::Routine ReconnectLater();
    engine::Routine SendLoginTokenLater(int32_t channel, bool reconnect);

    ConnAction m_cur_connaction = ConnAction::None;
    bool m_reg_random = false;
    // The store user and device of a store login waiting for the login connection.
    std::optional<std::pair<std::string, std::string>> m_pending_store_login;
    bool m_is_reconnecting_game = false;
    int32_t m_reconnect_count = 0;
    bool m_fatal_shown = false;
    int64_t m_last_pause_time = 0;
    // Undo steps of the subscriptions to the dispatcher's events; run only while that
    // dispatcher lives.
    std::vector<std::function<void(NetworkDispatcher&)>> m_unsubscribe;
    engine::Ref<NetworkDispatcher> m_subscribed_to;

    // Resource kind -> its bundle (name -> object); nothing fills it.
    std::map<ResourceType, std::map<std::string, ResourceObject, std::less<>>> m_assetbundles;
    // Full resource name -> object, filled by CacheResourceObject.
    std::map<std::string, ResourceObject, std::less<>> m_resources_db;
};

}  // namespace arpg::net
