#include "net/NetworkDispatcher.h"

#include <algorithm>
#include <exception>

#include "net/CommonNetwork.h"
#include "net/EnterGame.h"
#include "net/MessageCatalogue.h"
#include "net/NetworkDefine.h"
#include "net/TextRules.h"
#include "net/transport/QvNetworkManager.h"
#include "net/transport/QvNwkAddressIP.h"
#include "platform/engine/App.h"
#include "platform/engine/Systems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

namespace arpg::net {

namespace {

constexpr const char* kSystemName = "net";
constexpr uint32_t kLoginChannelTag = 32;  // the channel observers' tags: logged, read by nothing
constexpr uint32_t kGameChannelTag = 24;

transport::QvNwkConnecterDesc DescFor(const std::string& ip, int32_t port, uint32_t remoteType) {
    transport::QvNwkConnecterDesc desc;
    desc.m_IP = ip;
    desc.m_Port = port;
    desc.m_IsEncrypt = false;
    desc.m_LocalType = NetworkDefine::Node::GameClient;
    desc.m_LocalID = 0;
    desc.m_RemoteType = remoteType;
    desc.m_RemoteID = 0;
    return desc;
}

}  // namespace

NetworkDispatcher::NetworkDispatcher() : versionText_(engine::App::Version()) {
    // Made by the connection controller and kept for the whole process.
    _IsPersistent = true;
}

NetworkDispatcher::~NetworkDispatcher() = default;

void NetworkDispatcher::OnCreate() {
    Singleton<NetworkDispatcher>::OnCreate();
    // A second dispatcher stays inert: it registers nothing and replaces nothing.
    if (Instance() != this) return;
    awake_ = true;
    NetworkDefine::Init();
    sockets_ = std::make_unique<transport::QvNetworkManager>(m_list_events);
    RegisterParsers();
    errorLogTicket_ = OnError.Subscribe([this](int32_t code, uint32_t msg) { OnErrorLog(code, msg); });
    engine::RegisterSystem(engine::SystemPhase::Network, kSystemName, [this](float) { DispatchEvent(); });
}

void NetworkDispatcher::OnDestroy() {
    if (awake_) {
        engine::UnregisterSystem(kSystemName);
        OnError.Unsubscribe(errorLogTicket_);
        // Closing the sockets joins their threads; nothing is queued from then on.
        sockets_.reset();
        awake_ = false;
    }
    Singleton<NetworkDispatcher>::OnDestroy();
}

// ---------------------------------------------------------------- registry

bool NetworkDispatcher::AddParser(uint32_t id, DgtParsePacket parser) {
    if (!parser) return false;
    if (m_dct_parsers.contains(id)) {
        runtime::LogError("message {} already has a reply parser; the second one is refused", id);
        return false;
    }
    m_dct_parsers.emplace(id, std::move(parser));
    parserOrder_.push_back(id);
    return true;
}

std::vector<uint32_t> NetworkDispatcher::ParserIds() const {
    return parserOrder_;
}

void NetworkDispatcher::RegisterParsers() {
    // In the catalogue's registration order (MessageCatalogue's ParserRegistrationOrder).
    // The parsers of the game requests (the equipment, item, shop, mail, map, battle
    // and arena replies) are added here by the code that reads their replies; until
    // then their replies are dropped like any id without a parser.
    auto bind = [this](void (NetworkDispatcher::*method)(transport::QvNwkPacket&, transport::QvNwkPacket*)) {
        return [this, method](transport::QvNwkPacket& pkt, transport::QvNwkPacket* rq) {
            (this->*method)(pkt, rq);
        };
    };
    AddParser(0x65000005, bind(&NetworkDispatcher::OnParseCreateAccount));
    AddParser(0x65000009, bind(&NetworkDispatcher::OnParseCreateRandomAccount));
    AddParser(0x65000001, bind(&NetworkDispatcher::OnParseValidateNameAndPassword));
    AddParser(0x65000003, bind(&NetworkDispatcher::OnParseUpdateNameAndPassword));
    AddParser(0x6500000A, bind(&NetworkDispatcher::OnParseBindDeviceWithUid));
    AddParser(0x6500000C, bind(&NetworkDispatcher::OnParseChangeAccountBySDK));
    AddParser(0x640000A7, bind(&NetworkDispatcher::OnParseClientOffline));
    AddParser(0x65000025, bind(&NetworkDispatcher::OnParseGetServerList));
    AddParser(1, bind(&NetworkDispatcher::OnParseValidateBySdkId));
    AddParser(0x65000036, bind(&NetworkDispatcher::OnParseBoardCastMsgList));
    AddParser(100032, bind(&NetworkDispatcher::OnParseSyncDateTimeData));
    RegisterEnterGameParsers(*this);  // 10000 and 0x64000002
}

// ---------------------------------------------------------------- queue and dispatch

void NetworkDispatcher::PushEvent(transport::NetworkEvent evt) {
    m_list_events.Push(std::move(evt));
}

void NetworkDispatcher::DispatchEvent() {
    // The whole list at once: what arrives while these are handled waits for the next frame.
    // A handler that dispatches again gets a list of its own, leaving this one intact.
    std::vector<transport::NetworkEvent> nested;
    std::vector<transport::NetworkEvent>& events = dispatching_ ? nested : batch_;
    const bool outermost = !dispatching_;
    dispatching_ = true;
    m_list_events.TakeAll(events);
    for (auto& evt : events) {
        // One event's failure costs that event only; the rest of the frame's batch goes on.
        try {
            if (evt.Type == transport::NetworkEventType::PacketRecieve) {
                HandlePacket(evt);
            } else {
                HandleConnectionEvent(evt);
            }
        } catch (const std::exception& e) {
            const uint32_t id =
                evt.Type == transport::NetworkEventType::PacketRecieve ? evt.Packet.GetPacketID() : 0;
            runtime::LogError("network event dropped: message {} failed in its handler: {}", id, e.what());
        } catch (...) {
            runtime::LogError("network event dropped: its handler failed with an unknown error");
        }
    }
    events.clear();  // the packets go now; the list's storage stays for the next frame
    if (outermost) dispatching_ = false;
}

void NetworkDispatcher::HandlePacket(transport::NetworkEvent& evt) {
    transport::QvNwkPacket& pkt = evt.Packet;
    const uint32_t id = pkt.GetPacketID();
    const uint32_t result = pkt.GetPacketResult();
    if (result != 0) {
        // The socket layer has already taken the answered request out of its pending table.
        OnError.Raise(static_cast<int32_t>(result), id);
        return;
    }
    auto it = m_dct_parsers.find(id);
    if (it == m_dct_parsers.end()) return;
    transport::QvNwkPacket* request = nullptr;
    if (pkt.GetPacketType() == transport::NPT_ACK) {
        if (!evt.Request) {
            runtime::LogWarn("acknowledgement of message {} (token {}) answers no request; dropped", id,
                             pkt.GetPacketToken());
            return;
        }
        request = &*evt.Request;
        request->SetReadOffset(transport::QvNwkPacket::_DataPos);
    }
    // Parsers are never removed, and adding one keeps references into the map valid.
    const DgtParsePacket& parser = it->second;
    try {
        parser(pkt, request);
    } catch (const std::exception& e) {
        runtime::LogError("reply parser of message {} failed; the reply is dropped: {}", id, e.what());
    }
}

void NetworkDispatcher::HandleConnectionEvent(const transport::NetworkEvent& evt) {
    const auto& info = evt.Info;
    const bool game = info.RemoteType == NetworkDefine::Node::GameServer;
    const bool login = info.RemoteType == NetworkDefine::Node::LoginServer;
    if (!game && !login) return;
    switch (evt.Type) {
        case transport::NetworkEventType::Connect:
            game ? OnGameConnected(info) : OnLoginConnected(info);
            break;
        case transport::NetworkEventType::Disconnect:
            game ? OnGameDisconnected(info) : OnLoginDisconnected(info);
            break;
        case transport::NetworkEventType::ConnectFailed:
            game ? OnGameConnectFailed(info) : OnLoginConnectFailed(info);
            break;
        case transport::NetworkEventType::PacketRecieve:
            break;
    }
}

// ---------------------------------------------------------------- connections

LoginEndpoint NetworkDispatcher::LoginServerEndpoint(int32_t gameServerType) {
    LoginEndpoint endpoint;
    endpoint.ip = gameServerType == 1 ? runtime::Settings::GetText("net.loginAddress1", "127.0.0.1")
                                      : runtime::Settings::GetText("net.loginAddress2", "127.0.0.1");
    const int64_t port = gameServerType == 2 ? runtime::Settings::GetInt("net.loginPort", 30000)
                                             : runtime::Settings::GetInt("net.loginTestPort", 25000);
    endpoint.port = port >= 0 && port <= 65535 ? int32_t(port) : 0;
    return endpoint;
}

void NetworkDispatcher::ConnectLoginServer() {
    if (!sockets_) return;
    if (loginConnecter_ || loginInfo_) {
        runtime::LogInfo("ConnectLoginServer, m_connecter_login != null || m_login_connect_info != null");
        return;
    }
    ServerInfo::SetGameServerCurrent(nullptr);
    // The game connection is forgotten. Left open it would be a second live channel
    // once the player enters again, so it is closed too, quietly: its end is no loss
    // to reconnect from.
    if (gameInfo_) {
        const int32_t handle = gameInfo_->HandleChannel;
        gameInfo_.reset();
        sockets_->CloseChannel(handle);
    }
    int32_t type = int32_t(GameServerTypeEnum::正式);
    if (auto* controller = CommonNetwork::Instance()) type = int32_t(controller->gameServerTypeEnum);
    const LoginEndpoint endpoint = LoginServerEndpoint(type);
    LoginServerName = "LoginServer";
    LoginServerIP = endpoint.ip;
    LoginServerPort = std::to_string(endpoint.port);
    auto connecter = sockets_->CreateConnecter(
        DescFor(endpoint.ip, endpoint.port, NetworkDefine::Node::LoginServer), false);
    if (!connecter) {
        // Reported like any failed connect, on the next frame.
        runtime::LogError("login server address {}:{} is not a numeric IPv4 address and port; not connecting",
                          endpoint.ip, endpoint.port);
        transport::NetworkEvent failed;
        failed.Type = transport::NetworkEventType::ConnectFailed;
        failed.Info.RemoteType = NetworkDefine::Node::LoginServer;
        m_list_events.Push(std::move(failed));
        return;
    }
    runtime::LogInfo("connecting to the login server {}:{} (channel tag {})", endpoint.ip, endpoint.port,
                     kLoginChannelTag);
    loginConnecter_ = *connecter;
}

bool NetworkDispatcher::ConnectGameServer(ServerInfo::ServerPtr server, bool is_reconnect) {
    if (!sockets_ || gameInfo_ || gameConnecter_ || !server) return false;
    if (!transport::QvNwkAddressIP::IsNumericIPv4(server->IP)) {
        runtime::LogError(
            "game server {} \"{}\" has the address \"{}\", which is not a numeric IPv4 address; "
            "not connecting",
            server->ID, server->Name, server->IP);
        return false;
    }
    ServerInfo::SetGameServerCurrent(server);
    // Never the socket library's reconnect-on-close: the controller runs the one loop.
    auto connecter =
        sockets_->CreateConnecter(DescFor(server->IP, server->Port, NetworkDefine::Node::GameServer), false);
    if (!connecter) {
        runtime::LogError("game server {} \"{}\" at {}:{} cannot be connected to (bad port)", server->ID,
                          server->Name, server->IP, server->Port);
        return false;
    }
    runtime::LogInfo("connecting to game server {} at {}:{}{} (channel tag {})", server->ID, server->IP,
                     server->Port, is_reconnect ? " again" : "", kGameChannelTag);
    gameConnecter_ = *connecter;
    return true;
}

void NetworkDispatcher::DisconnectLoginServer() {
    if (loginInfo_) {
        RememberClosed(loginInfo_->HandleChannel);
        const int32_t handle = loginInfo_->HandleChannel;
        loginInfo_.reset();
        loginConnecter_.reset();
        if (sockets_) sockets_->CloseChannel(handle);
        return;
    }
    if (loginConnecter_) {
        // A connect still under way: stop it so it cannot come up unasked.
        if (sockets_) sockets_->CloseConnecter(*loginConnecter_);
        loginConnecter_.reset();
    }
    runtime::LogInfo("DisconnectLoginServer, m_login_connect_info == null");
}

void NetworkDispatcher::DisconnectGameServer() {
    if (gameConnecter_) {
        if (sockets_) sockets_->CloseConnecter(*gameConnecter_);
        gameConnecter_.reset();
    }
    if (!gameInfo_) return;
    const int32_t handle = gameInfo_->HandleChannel;
    RememberClosed(handle);
    gameInfo_.reset();
    if (sockets_) sockets_->CloseChannel(handle);
}

void NetworkDispatcher::RememberClosed(int32_t handle) {
    // A handle whose Disconnect never comes (it was reported before the close) would
    // stay for good: keep only the last few.
    constexpr size_t kKept = 16;
    if (closedByUs_.size() >= kKept) closedByUs_.erase(closedByUs_.begin());
    closedByUs_.push_back(handle);
}

void NetworkDispatcher::OnLoginConnected(const transport::ConnectEventInfo& info) {
    const bool ours = loginConnecter_ && (info.ConnecterID == 0 || info.ConnecterID == *loginConnecter_);
    if (!ours || loginInfo_) {
        runtime::LogWarn("login channel {} came up unasked; closed", info.HandleChannel);
        if (sockets_) sockets_->CloseChannel(info.HandleChannel);
        return;
    }
    loginConnecter_.reset();
    loginInfo_ = info;
    OnConnectLoginServerConfirm.Raise();
}

void NetworkDispatcher::OnLoginDisconnected(const transport::ConnectEventInfo& info) {
    auto closed = std::find(closedByUs_.begin(), closedByUs_.end(), info.HandleChannel);
    const bool current = loginInfo_ && loginInfo_->HandleChannel == info.HandleChannel;
    if (!current && closed == closedByUs_.end()) return;  // a channel we never kept
    if (closed != closedByUs_.end()) closedByUs_.erase(closed);
    if (current) {
        loginInfo_.reset();
        loginConnecter_.reset();
    }
    runtime::LogInfo("OnEventDisconnectLoginServer");
    OnDisconnectLoginServerConfirm.Raise();
}

void NetworkDispatcher::OnLoginConnectFailed(const transport::ConnectEventInfo& info) {
    const bool ours = loginConnecter_ ? (info.ConnecterID == 0 || info.ConnecterID == *loginConnecter_)
                                      : info.ConnecterID == 0;
    if (!ours) return;
    loginConnecter_.reset();
    loginInfo_.reset();
    OnConnectLoginServerFailed.Raise();
}

void NetworkDispatcher::OnGameConnected(const transport::ConnectEventInfo& info) {
    const bool ours = gameConnecter_ && (info.ConnecterID == 0 || info.ConnecterID == *gameConnecter_);
    if (!ours || gameInfo_) {
        // At most one live game channel: a second one is closed at once.
        runtime::LogWarn("game channel {} came up while another is kept or none was asked for; closed",
                         info.HandleChannel);
        if (sockets_) sockets_->CloseChannel(info.HandleChannel);
        return;
    }
    gameConnecter_.reset();
    gameInfo_ = info;
    OnConnectGameServerConfirm.Raise();
}

void NetworkDispatcher::OnGameDisconnected(const transport::ConnectEventInfo& info) {
    auto closed = std::find(closedByUs_.begin(), closedByUs_.end(), info.HandleChannel);
    const bool current = gameInfo_ && gameInfo_->HandleChannel == info.HandleChannel;
    if (!current && closed == closedByUs_.end()) return;
    if (closed != closedByUs_.end()) closedByUs_.erase(closed);
    if (current) gameInfo_.reset();
    runtime::LogInfo("game channel {} is gone", info.HandleChannel);
    OnDisconnectGameServerConfirm.Raise();
}

void NetworkDispatcher::OnGameConnectFailed(const transport::ConnectEventInfo& info) {
    const bool ours = gameConnecter_ ? (info.ConnecterID == 0 || info.ConnecterID == *gameConnecter_)
                                     : info.ConnecterID == 0;
    if (!ours) return;
    gameConnecter_.reset();
    gameInfo_.reset();
    OnConnectGameServerFailed.Raise();
}

uint32_t NetworkDispatcher::GetConnectedGameServerID() const {
    auto current = ServerInfo::GameServerCurrent();
    return current ? current->ID : 0;
}

bool NetworkDispatcher::CheckGameServerConnect() {
    if (gameInfo_) return true;
    if (auto* controller = CommonNetwork::Instance()) controller->SetIsReconnectingGame(true);
    return false;
}

// ---------------------------------------------------------------- generic senders

bool NetworkDispatcher::SendOnLogin(transport::QvNwkPacket& packet) {
    if (!sockets_ || !loginInfo_) return false;
    return sockets_->SendRequest(loginInfo_->HandleChannel, packet);
}

bool NetworkDispatcher::SendOnGame(transport::QvNwkPacket& packet) {
    if (!sockets_ || !gameInfo_) return false;
    return sockets_->SendRequest(gameInfo_->HandleChannel, packet);
}

bool NetworkDispatcher::SubmitRequestToLoginServer(transport::QvNwkPacket& packet) {
    return SendOnLogin(packet);
}

bool NetworkDispatcher::SubmitRequestToGameServer(transport::QvNwkPacket& packet) {
    if (!CheckGameServerConnect()) return false;
    return SendOnGame(packet);
}

bool NetworkDispatcher::SendRequestByLoginChannel(uint32_t messageId, const std::vector<LoginArg>& args) {
    if (!loginInfo_) return false;
    transport::QvNwkPacket packet(transport::NPT_REQUEST);
    packet.SetPacketID(messageId);
    for (const auto& arg : args) {
        if (const auto* text = std::get_if<std::string>(&arg)) packet.Write(*text);
        if (const auto* number = std::get_if<int32_t>(&arg)) packet.Write(*number);
    }
    return SendOnLogin(packet);
}

// ---------------------------------------------------------------- connection control

void NetworkDispatcher::SubmitClientOnPause(bool paused) {
    if (!gameInfo_) return;
    transport::QvNwkPacket packet(transport::NPT_MESSAGE);
    packet.SetPacketID(0x640000B4);
    packet.Write(paused);
    SendOnGame(packet);
}

void NetworkDispatcher::SubmitDisconnectFromGameServer() {
    if (!gameInfo_) return;
    transport::QvNwkPacket packet(transport::NPT_MESSAGE);
    packet.SetPacketID(0x640000A8);
    SendOnGame(packet);
}

void NetworkDispatcher::OnParseClientOffline(transport::QvNwkPacket&, transport::QvNwkPacket*) {
    if (auto* controller = CommonNetwork::Instance()) controller->OnClientOffline();
}

void NetworkDispatcher::OnErrorLog(int32_t, uint32_t) {}

std::string NetworkDispatcher::CheckStringValidate(const std::string& text, int32_t length) {
    return CleanPlayerText(text, length);
}

}  // namespace arpg::net
