#pragma once
// The login screen of the scene "2.Login": drives the connection layer from the
// first login-server connection to the chosen game server and shows its four
// panels of the layout "Login/Login" (the account panel, the store-kit panel, the
// notice board and the server panel with its list of UIGameServerListItem rows).
// A plain scene component with its own Instance, which the connection layer and
// the rows reach it through; main thread only.
//
// Server and notice texts are shown as they came, as plain text: a name with
// colour markup shows the markup, a long name is not cut; only the first notice
// of a list is shown.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/BoardCastItemInfo.h"
#include "net/ServerInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Panel.h"
#include "screens/RowViews.h"

namespace arpg::screens {

// One row of the server list: the server's name in "服务器信息", which chooses it
// when tapped. Owned by the login screen's row map.
class UIGameServerListItem {
public:
    // Finds "服务器信息" in the row (runtime::LoadError when it lacks it) and binds its tap.
    UIGameServerListItem(ui::Widget& row, int32_t index);

    // Shows the server's name (empty for none) and keeps the server.
    void Flush(net::ServerInfo::ServerPtr server);
    // Makes the row's server the current one, shows it as current and closes the list.
    void OnClick();

    ui::Widget* obj = nullptr;
    int32_t index = 0;
    ui::TextField* nameText = nullptr;
    net::ServerInfo::ServerPtr _gameServerInfo;
};

class Login : public engine::Component {
public:
    static constexpr std::string_view kName = "Login";  // the panel's name on the stage
    static constexpr std::string_view kLayout = "Login/Login";
    static constexpr const char* kNoServerText = "无可用服务器";
    static constexpr const char* kEmptyAccountText = "请输入账号密码";
    // Notice type asked for on the login server: every notice.
    static constexpr int32_t kAllNotices = 0;

    // The screen of the loaded login scene, or null.
    [[nodiscard]] static Login* Instance() { return instance_.Get(); }

    // Editor data: set in the scene builder before the object wakes to bind another layout.
    std::string layout{kLayout};

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The creation step's binding: loads `layout`, binds every widget and puts the
    // screen on the main stage. Throws runtime::LoadError naming the screen, its file
    // and the missing or mistyped widget; the screen is then left unbound.
    void BindPanel();

    // Connection steps (raised by the connection layer).
    void StartLogin();
    void OnUserPluginXInitSuccess(const std::string& msg);
    void OnLoginConnected();
    void OnGetBoardCastMsg(const std::vector<net::BoardCastItemInfo>& list, bool onlyNotify);
    void OnSDKLoginSuccess(const std::string& token);
    void OnGetGameServerList(const std::vector<net::ServerInfo::ServerPtr>& infos);
    // Redraws the server list from the last list the login server sent.
    void Flush();
    void OnGameServerConnected();
    void OnGameServerConnectFailed();
    void OnCreateAccount(const std::string& username, const std::string& password, bool random);

    // Taps.
    void OnClickConfirmBoardcast();
    void OnClickLoginStoreKit();
    void OnClickLogin();
    void OnClickRegister();
    void OnClickAutoNameReg();
    void OnClickServerToggle();
    void OnClickEnterGame();

    // A row chose `server`: shows it as current.
    void OnGameServerSelected(const net::ServerInfo::ServerPtr& server);
    // Back from the list to the current server.
    void CloseSelectGameListPanel();
    void CloseLogining();

    [[nodiscard]] bool IsBound() const { return bound_; }
    // The names the list shows, in list order.
    [[nodiscard]] std::vector<std::string> ShownServers() const;

    net::ServerInfo::ServerPtr m_cur_gameserver;
    ui::Widget* loginPanel = nullptr;
    ui::Widget* loginStoreKitPanel = nullptr;
    ui::Widget* broadcastPanel = nullptr;
    ui::Widget* CurrentGamePanel = nullptr;
    ui::TextField* UILabelVersion = nullptr;
    ui::TextField* UILabelVersion2 = nullptr;
    ui::TextField* UILabelVersion3 = nullptr;
    ui::TextInput* UIInputUsername = nullptr;
    ui::TextInput* UIInputPassword = nullptr;
    ui::TextField* UIContent = nullptr;
    ui::Button* m_login_btn = nullptr;
    ui::TextField* GameServerCurrentText = nullptr;
    ui::List* _list = nullptr;
    RowViews<UIGameServerListItem> _listObj;
    ui::PageController* controller = nullptr;
    ui::Widget* ServerListObj = nullptr;
    std::string m_cur_username;
    std::string m_cur_password;

    // The screen's loaded layout; null when it failed to load.
    std::unique_ptr<ui::Panel> panel;

private:
    // The trimmed inputs into m_cur_username and m_cur_password; false (with the
    // toast) when either is empty.
    bool ReadAccount();
    void Subscribe();
    void Unsubscribe();

    static inline engine::Ref<Login> instance_;

    bool bound_ = false;
    uint64_t loginOkTicket_ = 0;
    uint64_t pluginTicket_ = 0;
    // The dispatcher's events; 0 while not subscribed.
    uint64_t loginConnectedTicket_ = 0;
    uint64_t listTicket_ = 0;
    uint64_t gameConnectedTicket_ = 0;
    uint64_t gameFailedTicket_ = 0;
    uint64_t accountTicket_ = 0;
    uint64_t noticeTicket_ = 0;
};

}  // namespace arpg::screens
