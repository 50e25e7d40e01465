/*
 * Takes the player from the login-server connection through account and server choice to the
 * game-server connection. OnCreate binds the layout, OnStart subscribes to the dispatcher and
 * starts connecting, and from then on each network event or tap triggers the next step. The chosen
 * server is shared through net::ServerInfo and the account through net::AccountInfo. Handlers that
 * touch widgets check bound_ first, so a screen whose layout failed still follows the connection
 * without drawing.
 */
#include "screens/Login.h"

#include "framework/MessageExtension.h"
#include "framework/StoreKitManage.h"
#include "gamedata/CellParse.h"
#include "net/AccountInfo.h"
#include "net/CommonNetwork.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/App.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "screens/PanelBinder.h"
#include "screens/RowTemplateCheck.h"
#include "screens/UIIErrorInfoPanel.h"

namespace arpg::screens {

namespace {

// Pages of the server panel's controller "c1": the current server, or the list to choose from.
constexpr int kCurrentPage = 0;
constexpr int kListPage = 1;

}  // namespace

UIGameServerListItem::UIGameServerListItem(ui::Widget& row, int32_t rowIndex)
    : obj(&row), index(rowIndex), nameText(&ui::Bind<ui::TextField>(row, "服务器信息")) {
    // The row view is kept by value in the screen's map, so the tap finds it there
    // by index; the renderer runs again over kept rows, hence SetOnTap.
    nameText->SetOnTap([rowIndex] {
        if (Login* login = Login::Instance()) {
            if (UIGameServerListItem* item = login->_listObj.At(rowIndex)) item->OnClick();
        }
    });
}

// A null server is accepted and leaves the row blank; the pointer is kept for OnClick.
void UIGameServerListItem::Flush(net::ServerInfo::ServerPtr server) {
    _gameServerInfo = std::move(server);
    nameText->SetText(_gameServerInfo ? _gameServerInfo->Name : std::string());
}

// The choice is stored in ServerInfo as well as shown, because OnClickEnterGame reads it back from
// there and not from the label.
void UIGameServerListItem::OnClick() {
    net::ServerInfo::SetGameServerCurrent(_gameServerInfo);
    if (Login* login = Login::Instance()) {
        login->OnGameServerSelected(_gameServerInfo);
        login->CloseSelectGameListPanel();
    }
}

void Login::OnCreate() {
    instance_ = this;
    loginOkTicket_ = net::CommonNetwork::OnLoginSucess().Subscribe(
        [this](const std::string& token) { OnSDKLoginSuccess(token); });
    pluginTicket_ = net::CommonNetwork::OnUserPluginXInitSuccess().Subscribe(
        [this](const std::string& msg) { OnUserPluginXInitSuccess(msg); });
    // A layout failure ends here: it is logged, bound_ stays false and the component lives on. The
    // panel is null when loading itself failed, hence the check before detaching.
    try {
        BindPanel();
    } catch (const runtime::LoadError& e) {
        runtime::LogError("{}", e.what());
        if (panel && panel->OnStage()) panel->OnStage()->Detach(*panel);
    }
}

// bound_ is cleared first and set only on the last line, so a throw from any step between leaves
// it false even though some widget pointers are already filled.
void Login::BindPanel() {
    bound_ = false;
    panel = PanelBinder::Load(kName, layout);
    panel->SetName(std::string(kName));
    PanelBinder binder(kName, *panel);
    const std::string version = "ver." + std::string(engine::App::Version());

    loginPanel = &binder.Bind("账号面板");
    UILabelVersion = &binder.Bind<ui::TextField>("账号面板/版本号");
    UIInputUsername = &binder.Bind<ui::TextInput>("账号面板/账号输入");
    UIInputPassword = &binder.Bind<ui::TextInput>("账号面板/密码输入");
    binder.OnTap("账号面板/快速按钮", [this] { OnClickAutoNameReg(); });
    m_login_btn = &binder.Bind<ui::Button>("账号面板/登录按钮");
    m_login_btn->OnTap([this] { OnClickLogin(); });
    binder.OnTap("账号面板/注册按钮", [this] { OnClickRegister(); });
    UILabelVersion->SetText(version);

    loginStoreKitPanel = &binder.Bind("商店面板");
    binder.Bind<ui::TextField>("商店面板/版本号").SetText(version);
    binder.OnTap("商店面板/n42", [this] { OnClickLoginStoreKit(); });

    broadcastPanel = &binder.Bind("公告面板");
    UILabelVersion2 = &binder.Bind<ui::TextField>("公告面板/版本号");
    UILabelVersion2->SetText(version);
    UIContent = &binder.Bind<ui::TextField>("公告面板/n37/描述");
    UIContent->SetText({});
    binder.OnTap("公告面板/确定按钮", [this] { OnClickConfirmBoardcast(); });

    CurrentGamePanel = &binder.Bind("服务器面板");
    UILabelVersion3 = &binder.Bind<ui::TextField>("服务器面板/版本号");
    UILabelVersion3->SetText(version);
    GameServerCurrentText = &binder.Bind<ui::TextField>("服务器面板/选区按钮/服务器信息");
    CurrentGamePanel->SetVisible(false);
    binder.OnTap("服务器面板/进入按钮", [this] { OnClickEnterGame(); });
    // Bound on the server panel directly, since PanelBinder::Controller searches the layout's root
    // only.
    controller = &ui::BindController(*CurrentGamePanel, "c1");
    binder.OnTap("服务器面板/选区按钮", [this] { OnClickServerToggle(); });
    _list = &binder.Bind<ui::List>("服务器面板/服务器列表");
    ServerListObj = _list;
    CheckRowTemplate(kName, *_list, [](ui::Widget& row) { return UIGameServerListItem(row, 0); });
    // Only the row factory is handed over here; Flush later sets the real row count.
    _listObj.Attach(*_list, [](int32_t index, ui::Widget& row) { return UIGameServerListItem(row, index); });
    _listObj.SetCount(0);
    controller->SetSelectedIndex(kCurrentPage);

    loginPanel->SetVisible(false);
    panel->Show();
    ui::Stage::Main().Attach(*panel, ui::Layer::Screens);
    bound_ = true;
}

void Login::OnStart() {
    // Comes before StartLogin, so that the answer to the connection started there finds its
    // handler.
    Subscribe();
    if (bound_) {
        UIInputUsername->SetText({});
        UIInputPassword->SetText({});
        // The inputs were just cleared; a stored name or password fills its own field, and an
        // empty one leaves it blank.
        net::UserOption& option = net::AccountInfo::Option();
        if (!option.Username().empty()) UIInputUsername->SetText(option.Username());
        if (!option.Password().empty()) UIInputPassword->SetText(option.Password());
    }
    net::AccountInfo::AccountID = 0;
    net::AccountInfo::TribeInstID = 0;
    framework::MessageExtension::CloseMessage();
    StartLogin();
}

// Without a dispatcher the tickets stay 0, which Unsubscribe takes as nothing to drop.
void Login::Subscribe() {
    auto* hub = net::NetworkDispatcher::Instance();
    if (!hub) return;
    loginConnectedTicket_ = hub->OnConnectLoginServerConfirm.Subscribe([this] { OnLoginConnected(); });
    listTicket_ = hub->OnGetGameServerList.Subscribe(
        [this](const std::vector<net::ServerInfo::ServerPtr>& infos) { OnGetGameServerList(infos); });
    gameConnectedTicket_ = hub->OnConnectGameServerConfirm.Subscribe([this] { OnGameServerConnected(); });
    gameFailedTicket_ = hub->OnConnectGameServerFailed.Subscribe([this] { OnGameServerConnectFailed(); });
    accountTicket_ =
        hub->OnCreateAccount.Subscribe([this](const std::string& name, const std::string& password,
                                              bool random) { OnCreateAccount(name, password, random); });
    noticeTicket_ =
        hub->OnGetBoardCastMsg.Subscribe([this](const std::vector<net::BoardCastItemInfo>& list,
                                                bool onlyNotify) { OnGetBoardCastMsg(list, onlyNotify); });
}

void Login::Unsubscribe() {
    auto* hub = net::NetworkDispatcher::Instance();
    if (!hub) return;
    // Zeroing the ticket after use makes a second Unsubscribe harmless.
    auto drop = [](auto& event, uint64_t& ticket) {
        if (ticket) event.Unsubscribe(ticket);
        ticket = 0;
    };
    drop(hub->OnConnectLoginServerConfirm, loginConnectedTicket_);
    drop(hub->OnGetGameServerList, listTicket_);
    drop(hub->OnConnectGameServerConfirm, gameConnectedTicket_);
    drop(hub->OnConnectGameServerFailed, gameFailedTicket_);
    drop(hub->OnCreateAccount, accountTicket_);
    drop(hub->OnGetBoardCastMsg, noticeTicket_);
}

// The handlers capture this, so they are dropped before the component goes away.
void Login::OnDestroy() {
    net::CommonNetwork::OnLoginSucess().Unsubscribe(loginOkTicket_);
    net::CommonNetwork::OnUserPluginXInitSuccess().Unsubscribe(pluginTicket_);
    Unsubscribe();
    if (panel && panel->OnStage()) panel->OnStage()->Detach(*panel);
    // Cleared only while it still points here: if another Login has registered itself meanwhile,
    // that one stays reachable.
    if (instance_.SameAs(this)) instance_ = nullptr;
}

// Runs the plug-in handler directly with an empty message, which it ignores, so connecting does
// not wait for the plug-in's event.
void Login::StartLogin() {
    OnUserPluginXInitSuccess({});
}

void Login::OnUserPluginXInitSuccess(const std::string&) {
    if (auto* hub = net::NetworkDispatcher::Instance()) hub->ConnectLoginServer();
}

void Login::OnLoginConnected() {
    if (auto* network = net::CommonNetwork::Instance()) network->CloseConnecting();
    if (auto* hub = net::NetworkDispatcher::Instance()) hub->SubmitGetBoardCastMsgList(kAllNotices, false);
}

// An empty list hides the board; otherwise only the text changes and the board's visibility is
// left as it is.
void Login::OnGetBoardCastMsg(const std::vector<net::BoardCastItemInfo>& list, bool) {
    if (!bound_) return;
    if (list.empty()) {
        broadcastPanel->SetVisible(false);
        return;
    }
    UIContent->SetText(list.front().Content);
}

void Login::OnClickConfirmBoardcast() {
    if (bound_) broadcastPanel->SetVisible(false);
}

void Login::OnClickLoginStoreKit() {
    framework::StoreKitManage::storeKitLogin();
}

// Reads the inputs without a check, so callers must test bound_ first. The members are overwritten
// even when the result is false.
bool Login::ReadAccount() {
    m_cur_username = gamedata::Trim(UIInputUsername->Text());
    m_cur_password = gamedata::Trim(UIInputPassword->Text());
    if (m_cur_username.empty() || m_cur_password.empty()) {
        framework::MessageExtension::DisplayMessage(kEmptyAccountText);
        return false;
    }
    return true;
}

void Login::OnClickLogin() {
    auto* network = net::CommonNetwork::Instance();
    // The order matters: ReadAccount comes last, so it runs only with bound inputs and shows its
    // toast only when a login could be sent.
    if (!bound_ || !network || !ReadAccount()) return;
    // LoginAccount is given no account, so the entry is stored in AccountInfo before the call.
    net::AccountInfo::CacheAccountInfo(m_cur_username, m_cur_password);
    network->LoginAccount();
}

void Login::OnClickRegister() {
    auto* network = net::CommonNetwork::Instance();
    if (!bound_ || !network || !ReadAccount()) return;
    net::AccountInfo::CacheAccountInfo(m_cur_username, m_cur_password);
    network->RegNewAccount(false);
}

void Login::OnClickAutoNameReg() {
    if (auto* network = net::CommonNetwork::Instance()) network->RegNewAccount(true);
}

// A typed registration needs nothing here, as OnClickRegister has already cached it. A random
// account is new to the player, so it is cached and written into the inputs.
void Login::OnCreateAccount(const std::string& username, const std::string& password, bool random) {
    if (!random) return;
    m_cur_username = username;
    m_cur_password = password;
    net::AccountInfo::CacheAccountInfo(username, password);
    if (!bound_) return;
    UIInputUsername->SetText(username);
    UIInputPassword->SetText(password);
}

void Login::OnSDKLoginSuccess(const std::string&) {
    CloseLogining();
    if (bound_) CurrentGamePanel->SetVisible(true);
}

// The list passed in is not used: the current server comes from ServerInfo, and filling the rows
// is left to Flush.
void Login::OnGetGameServerList(const std::vector<net::ServerInfo::ServerPtr>&) {
    OnGameServerSelected(net::ServerInfo::GameServerCurrent());
    CloseLogining();
}

void Login::OnGameServerSelected(const net::ServerInfo::ServerPtr& server) {
    m_cur_gameserver = server;
    if (bound_) GameServerCurrentText->SetText(server ? server->Name : std::string());
}

void Login::Flush() {
    if (!bound_) return;
    const auto& servers = net::ServerInfo::Servers();
    // The count is set from the same list the loop reads, so with 3 servers the rows 0 to 2 match
    // servers[0] to servers[2]; a row without a view is skipped.
    _listObj.SetCount(static_cast<int32_t>(servers.size()));
    for (int32_t i = 0; i < _listObj.Count(); ++i) {
        if (UIGameServerListItem* row = _listObj.At(i)) row->Flush(servers[std::size_t(i)]);
    }
}

std::vector<std::string> Login::ShownServers() const {
    std::vector<std::string> names;
    for (const auto& [index, row] : _listObj.Views())
        names.push_back(row.nameText->Text());
    return names;
}

// With no rows yet, the tap requests the list and stays on the current-server page; a later tap
// opens the list once rows exist.
void Login::OnClickServerToggle() {
    if (!bound_) return;
    if (_listObj.Views().empty()) {
        if (auto* hub = net::NetworkDispatcher::Instance())
            hub->SubmitGetServerListByToken(net::AccountInfo::Token);
        controller->SetSelectedIndex(kCurrentPage);
        return;
    }
    controller->SetSelectedIndex(kListPage);
}

void Login::CloseSelectGameListPanel() {
    if (bound_) controller->SetSelectedIndex(kCurrentPage);
}

void Login::OnClickEnterGame() {
    m_cur_gameserver = net::ServerInfo::GameServerCurrent();
    auto* hub = net::NetworkDispatcher::Instance();
    if (m_cur_gameserver && hub) {
        // Disabled before the connect call, so that a refusal can enable it again right after;
        // otherwise the connected or failed event does so.
        if (m_login_btn) m_login_btn->SetEnabled(false);
        // Refused when a game connection is already under way: no connect event
        // will come to re-enable the button, so it is re-enabled here.
        if (!hub->ConnectGameServer(m_cur_gameserver, false)) CloseLogining();
        return;
    }
    // Reached when no server is chosen or the dispatcher is missing.
    if (net::CommonNetwork::Instance()) {
        if (auto* popup = UIIErrorInfoPanel::Instance()) popup->OpenPanel(kNoServerText);
    }
}

void Login::OnGameServerConnected() {
    CloseLogining();
}

void Login::OnGameServerConnectFailed() {
    CloseLogining();
}

// Common end of a login or connection attempt, whether it succeeded or not. It tests the button
// itself rather than bound_, because it is also called on an unbound screen.
void Login::CloseLogining() {
    if (m_login_btn) m_login_btn->SetEnabled(true);
    if (auto* network = net::CommonNetwork::Instance()) network->CloseConnecting();
}

}  // namespace arpg::screens
