#pragma once
// The persistent connection controller: makes the network hub, opens the login
// connection on demand and runs the login or registration waiting for it, follows the
// game connection (enter-game request once it is up, one reconnection loop when it is
// lost), sends the pause message, and turns network errors into toasts and fatal
// popups. A scene singleton kept across scene loads; main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/Multicast.h"
#include "net/ServerInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routines.h"
#include "platform/engine/Singleton.h"

namespace arpg::net {

class NetworkDispatcher;

enum class ConnectState : int32_t { Prepare = 0, ConnectToLogin = 1, ConnectToGame = 2 };

// The action waiting for the login connection.
enum class ConnAction : int32_t { None = 0, Login = 1, Reg = 2 };

// Selects the login endpoint: address 1 for 策划测试, address 2 otherwise; the release
// port for 正式, the test port otherwise.
enum class GameServerTypeEnum : int32_t { 程序测试 = 0, 策划测试 = 1, 正式 = 2 };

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

    // The platform's device identifier, sent with the login requests.
    [[nodiscard]] static std::string DeviceUniqueIdentifier();
    // Both do nothing: the store kit has no log-out or exit step here.
    static void LogoutSDK() {}
    static void ExitSDK() {}

    static Multicast<std::string>& OnLoginSucess();
    static Multicast<std::string>& OnUserPluginXInitSuccess();  // never raised
    static Multicast<>& OnLoginFailed();                        // never raised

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
    std::optional<std::pair<std::string, std::string>> pendingStoreLogin_;
    bool m_is_reconnecting_game = false;
    int32_t m_reconnect_count = 0;
    bool fatalShown_ = false;
    int64_t m_last_pause_time = 0;
    // Undo steps of the subscriptions to the dispatcher's events; run only while that
    // dispatcher lives.
    std::vector<std::function<void(NetworkDispatcher&)>> unsubscribe_;
    engine::Ref<NetworkDispatcher> subscribedTo_;
};

}  // namespace arpg::net
