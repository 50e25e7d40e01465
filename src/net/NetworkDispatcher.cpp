/*
 * Runs the client's two server connections, login and game, and hands received packets to the
 * parsers registered by message id. Socket threads push events into m_list_events; once a frame
 * DispatchEvent() takes them all on the main thread and passes packets to HandlePacket and
 * connection changes to HandleConnectionEvent. Each connection moves through two optionals: a
 * connecter id while connecting, then the channel info once it is up. The connection handlers
 * update these and raise the public events. Senders need the channel info, so they work only after
 * the connect event has been dispatched.
 */
#include "net/NetworkDispatcher.h"

#include <algorithm>
#include <exception>

#include "net/ArenaRequests.h"
#include "net/CommonNetwork.h"
#include "net/EnterGame.h"
#include "net/EquipRequests.h"
#include "net/GameProtocol.h"
#include "net/ItemRequests.h"
#include "net/MapRequests.h"
#include "net/MessageCatalogue.h"
#include "net/NetProtocol.h"
#include "net/NetworkDefine.h"
#include "net/SmeltRequests.h"
#include "net/TextRules.h"
#include "net/transport/QvNetworkManager.h"
#include "net/transport/QvNwkAddressIP.h"
#include "platform/engine/App.h"
#include "platform/engine/Systems.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

namespace arpg::net {

namespace {

constexpr const char* kSystemName = "net";
constexpr uint32_t kLoginChannelTag = 32;  // the channel observers' tags: logged, read by nothing
constexpr uint32_t kGameChannelTag = 24;

// The remote type comes back in the connection events, and HandleConnectionEvent sorts login from
// game by it, so it must be one of those two node types here.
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

NetworkDispatcher::NetworkDispatcher() : m_version_text(engine::App::Version()) {
    // Made by the connection controller and kept for the whole process.
    _IsPersistent = true;
}

NetworkDispatcher::~NetworkDispatcher() = default;

void NetworkDispatcher::OnCreate() {
    Singleton<NetworkDispatcher>::OnCreate();
    // A second dispatcher stays inert: it registers nothing and replaces nothing.
    if (Instance() != this) return;
    m_awake = true;
    NetworkDefine::Init();
    // The manager is given the queue that DispatchEvent() empties, so the queue has to outlive it;
    // OnDestroy() resets the manager while the queue still exists.
    m_sockets = std::make_unique<transport::QvNetworkManager>(m_list_events);
    RegisterParsers();
    m_error_log_ticket = OnError.Subscribe([this](int32_t code, uint32_t msg) { OnErrorLog(code, msg); });
    engine::RegisterSystem(engine::SystemPhase::Network, kSystemName, [this](float) { DispatchEvent(); });
}

void NetworkDispatcher::OnDestroy() {
    // An inert second dispatcher must skip this: the frame system is registered under one shared
    // name, so its teardown would stop the first dispatcher's events.
    if (m_awake) {
        engine::UnregisterSystem(kSystemName);
        OnError.Unsubscribe(m_error_log_ticket);
        // Closing the sockets joins their threads; nothing is queued from then on.
        m_sockets.reset();
        m_awake = false;
    }
    Singleton<NetworkDispatcher>::OnDestroy();
}

// ---------------------------------------------------------------- registry

bool NetworkDispatcher::AddParser(uint32_t id, DgtParsePacket parser) {
    if (!ARPG_ASSERT(parser != nullptr)) return false;
    // The first parser of an id wins. Since RegisterParsers() adds the dispatcher's own before
    // those of the areas, an area cannot replace a login parser.
    if (m_dct_parsers.contains(id)) {
        runtime::LogError("message {} already has a reply parser; the second one is refused", id);
        return false;
    }
    m_dct_parsers.emplace(id, std::move(parser));
    m_parser_order.push_back(id);
    return true;
}

std::vector<uint32_t> NetworkDispatcher::ParserIds() const {
    return m_parser_order;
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
    AddParser(Id(NetProtocol::EVENT_MLS_CREATE_ACCOUNT), bind(&NetworkDispatcher::OnParseCreateAccount));
    AddParser(Id(NetProtocol::EVENT_MLS_CREATE_RANDOM_ACCOUNT),
              bind(&NetworkDispatcher::OnParseCreateRandomAccount));
    AddParser(Id(NetProtocol::EVENT_MLS_VALIDATE_NAME_AND_PASSWORD),
              bind(&NetworkDispatcher::OnParseValidateNameAndPassword));
    AddParser(Id(NetProtocol::EVENT_MLS_UPDATE_NAME_AND_PASSWOR),
              bind(&NetworkDispatcher::OnParseUpdateNameAndPassword));
    AddParser(Id(NetProtocol::EVENT_MLS_BIND_DEVICE_WITH_UID),
              bind(&NetworkDispatcher::OnParseBindDeviceWithUid));
    AddParser(Id(NetProtocol::EVENT_MLS_CHANGE_SDK_ACCOUNT),
              bind(&NetworkDispatcher::OnParseChangeAccountBySDK));
    AddParser(Id(NetProtocol::EVENT_MGS_SEND_CLIENTOFFLINE), bind(&NetworkDispatcher::OnParseClientOffline));
    AddParser(Id(NetProtocol::EVENT_MLS_GET_SERVERLIST), bind(&NetworkDispatcher::OnParseGetServerList));
    AddParser(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2),
              bind(&NetworkDispatcher::OnParseValidateBySdkId));
    AddParser(Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST),
              bind(&NetworkDispatcher::OnParseBoardCastMsgList));
    AddParser(Id(GameProtocol::SyncDateTimeRequest), bind(&NetworkDispatcher::OnParseSyncDateTimeData));
    RegisterArenaParsers(*this);      // the arena rank list, the opponents, an arena fight
    RegisterEnterGameParsers(*this);  // the token check and the character creation
    RegisterEquipParsers(*this);
    RegisterSmeltParsers(*this);
    RegisterMapParsers(*this);  // entering a map, the kill reply, the challenge floors
    RegisterItemParsers(*this);
    // Each area adds its own parsers; the registry lists them in the catalogue's order
    // whichever area adds first.
    const auto order = ParserRegistrationOrder();
    // An id missing from the catalogue's order gets rank order.size(), behind the known ones: with
    // three ids in the order the known ranks are 0 to 2 and a stranger gets 3. Such ids keep the
    // order in which they were added, since the sort is stable.
    auto rank = [&order](uint32_t id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    std::stable_sort(m_parser_order.begin(), m_parser_order.end(),
                     [&rank](uint32_t a, uint32_t b) { return rank(a) < rank(b); });
}

// ---------------------------------------------------------------- queue and dispatch

void NetworkDispatcher::PushEvent(transport::NetworkEvent evt) {
    m_list_events.Push(std::move(evt));
}

void NetworkDispatcher::DispatchEvent() {
    // The whole list at once: what arrives while these are handled waits for the next frame.
    // A handler that dispatches again gets a list of its own, leaving this one intact.
    std::vector<transport::NetworkEvent> nested;
    // A nested call must not touch m_batch: the outer loop is still walking it, and refilling or
    // clearing it would invalidate the iterators. If event 2 of 5 dispatches again, the nested
    // call handles what has arrived since, then the outer loop goes on with event 3.
    std::vector<transport::NetworkEvent>& events = m_dispatching ? nested : m_batch;
    const bool outermost = !m_dispatching;
    m_dispatching = true;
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
    // Only the call that set the flag clears it; a nested call doing so would let a later nested
    // one take m_batch while it is in use.
    if (outermost) m_dispatching = false;
}

// Routes one packet. A nonzero result goes to OnError and ends there, so parsers see successful
// replies alone and need not check the result. An id without a parser is dropped silently, but its
// errors are still raised, because the result is tested before the lookup.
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
    // An acknowledgement must bring the request it answers; other packets pass a null request, so
    // a parser that can be reached both ways has to check the pointer.
    if (pkt.GetPacketType() == transport::NPT_ACK) {
        if (!evt.Request) {
            runtime::LogWarn("acknowledgement of message {} (token {}) answers no request; dropped", id,
                             pkt.GetPacketToken());
            return;
        }
        request = &*evt.Request;
        // Rewound to the start of the data, so that the parser can read back what was sent.
        request->SetReadOffset(transport::QvNwkPacket::_DataPos);
    }
    // Parsers are never removed, and adding one keeps references into the map valid.
    const DgtParsePacket& parser = it->second;
    // Caught here so that the log names the reply parser. What OnError handlers throw, and
    // anything not derived from std::exception, goes on to the catches in DispatchEvent().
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
    // The address and the port are chosen by different tests. Type 1 takes net.loginAddress1 with
    // net.loginTestPort, type 2 takes net.loginAddress2 with net.loginPort, and any other type
    // takes net.loginAddress2 with net.loginTestPort.
    endpoint.ip = gameServerType == 1 ? runtime::Settings::GetText("net.loginAddress1", "127.0.0.1")
                                      : runtime::Settings::GetText("net.loginAddress2", "127.0.0.1");
    const int64_t port = gameServerType == 2 ? runtime::Settings::GetInt("net.loginPort", 30000)
                                             : runtime::Settings::GetInt("net.loginTestPort", 25000);
    // Checked in 64 bits before narrowing: 65535 is kept, 70000 and -1 become 0.
    endpoint.port = port >= 0 && port <= 65535 ? int32_t(port) : 0;
    return endpoint;
}

// Starts a login connect without waiting for it; the outcome arrives as
// OnConnectLoginServerConfirm or OnConnectLoginServerFailed from a later dispatch. If a connect is
// under way or a login channel is live, the call changes nothing, and the game connection stays as
// it is.
void NetworkDispatcher::ConnectLoginServer() {
    if (!m_sockets) return;
    if (m_connecter_login || m_login_connect_info) {
        runtime::LogInfo("ConnectLoginServer, m_connecter_login != null || m_login_connect_info != null");
        return;
    }
    ServerInfo::SetGameServerCurrent(nullptr);
    // The game connection is forgotten. Left open it would be a second live channel
    // once the player enters again, so it is closed too, quietly: its end is no loss
    // to reconnect from.
    if (m_game_connect_info) {
        // The handle is not given to RememberClosed(), so when its disconnect arrives
        // OnGameDisconnected() does not recognise it and raises no event. It is copied out first
        // because reset() destroys the info holding it.
        const int32_t handle = m_game_connect_info->HandleChannel;
        m_game_connect_info.reset();
        m_sockets->CloseChannel(handle);
    }
    int32_t type = int32_t(GameServerTypeEnum::正式);
    if (auto* controller = CommonNetwork::Instance()) type = int32_t(controller->gameServerTypeEnum);
    const LoginEndpoint endpoint = LoginServerEndpoint(type);
    LoginServerName = "LoginServer";
    LoginServerIP = endpoint.ip;
    LoginServerPort = std::to_string(endpoint.port);
    auto connecter = m_sockets->CreateConnecter(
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
    m_connecter_login = *connecter;
}

// True means that a connect was started, not that it succeeded; that comes with the events. On
// false no failure event is queued, unlike in ConnectLoginServer(), so the caller must act on the
// result.
bool NetworkDispatcher::ConnectGameServer(ServerInfo::ServerPtr server, bool is_reconnect) {
    if (!m_sockets || m_game_connect_info || m_connecter_game || !server) return false;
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
        m_sockets->CreateConnecter(DescFor(server->IP, server->Port, NetworkDefine::Node::GameServer), false);
    if (!connecter) {
        runtime::LogError("game server {} \"{}\" at {}:{} cannot be connected to (bad port)", server->ID,
                          server->Name, server->IP, server->Port);
        return false;
    }
    runtime::LogInfo("connecting to game server {} at {}:{}{} (channel tag {})", server->ID, server->IP,
                     server->Port, is_reconnect ? " again" : "", kGameChannelTag);
    m_connecter_game = *connecter;
    return true;
}

// Handles two cases. A live channel is closed and its handle remembered, so the disconnect event
// that follows still raises OnDisconnectLoginServerConfirm. A connect still under way has no
// channel handle to remember; its connecter is closed and forgotten.
void NetworkDispatcher::DisconnectLoginServer() {
    if (m_login_connect_info) {
        RememberClosed(m_login_connect_info->HandleChannel);
        const int32_t handle = m_login_connect_info->HandleChannel;
        m_login_connect_info.reset();
        m_connecter_login.reset();
        if (m_sockets) m_sockets->CloseChannel(handle);
        return;
    }
    if (m_connecter_login) {
        // A connect still under way: stop it so it cannot come up unasked.
        if (m_sockets) m_sockets->CloseConnecter(*m_connecter_login);
        m_connecter_login.reset();
    }
    runtime::LogInfo("DisconnectLoginServer, m_login_connect_info == null");
}

// Unlike the login version this goes on after stopping a connect, so a pending connect and a live
// channel are both ended in one call.
void NetworkDispatcher::DisconnectGameServer() {
    if (m_connecter_game) {
        if (m_sockets) m_sockets->CloseConnecter(*m_connecter_game);
        m_connecter_game.reset();
    }
    if (!m_game_connect_info) return;
    const int32_t handle = m_game_connect_info->HandleChannel;
    RememberClosed(handle);
    m_game_connect_info.reset();
    if (m_sockets) m_sockets->CloseChannel(handle);
}

void NetworkDispatcher::RememberClosed(int32_t handle) {
    // A handle whose Disconnect never comes (it was reported before the close) would
    // stay for good: keep only the last few.
    constexpr size_t kKept = 16;
    // Makes room before adding: the 17th handle pushes out the oldest, and a late disconnect of
    // that one is then ignored.
    if (m_closed_by_us.size() >= kKept) m_closed_by_us.erase(m_closed_by_us.begin());
    m_closed_by_us.push_back(handle);
}

void NetworkDispatcher::OnLoginConnected(const transport::ConnectEventInfo& info) {
    // ConnecterID 0 counts as a match for whatever connect is pending. With connecter 7 pending,
    // ids 7 and 0 are accepted and 5 is refused; with none pending every channel is refused, which
    // catches a connect that comes up after DisconnectLoginServer().
    const bool ours = m_connecter_login && (info.ConnecterID == 0 || info.ConnecterID == *m_connecter_login);
    if (!ours || m_login_connect_info) {
        runtime::LogWarn("login channel {} came up unasked; closed", info.HandleChannel);
        if (m_sockets) m_sockets->CloseChannel(info.HandleChannel);
        return;
    }
    // The state changes before the event is raised, so a handler may send on the login channel
    // right away.
    m_connecter_login.reset();
    m_login_connect_info = info;
    OnConnectLoginServerConfirm.Raise();
}

void NetworkDispatcher::OnLoginDisconnected(const transport::ConnectEventInfo& info) {
    auto closed = std::find(m_closed_by_us.begin(), m_closed_by_us.end(), info.HandleChannel);
    // A disconnect counts if it is for the current channel or for one closed by us. A late one for
    // an old handle raises the event but leaves a newer connection in place, because only
    // `current` clears the state.
    const bool current = m_login_connect_info && m_login_connect_info->HandleChannel == info.HandleChannel;
    if (!current && closed == m_closed_by_us.end()) return;  // a channel we never kept
    if (closed != m_closed_by_us.end()) m_closed_by_us.erase(closed);
    if (current) {
        m_login_connect_info.reset();
        m_connecter_login.reset();
    }
    runtime::LogInfo("OnEventDisconnectLoginServer");
    OnDisconnectLoginServerConfirm.Raise();
}

void NetworkDispatcher::OnLoginConnectFailed(const transport::ConnectEventInfo& info) {
    // With no connecter pending, a failure with id 0 is accepted too: ConnectLoginServer() queues
    // one without setting an id when it could not make a connecter. A failure carrying the id of
    // an earlier, abandoned connecter is ignored.
    const bool ours = m_connecter_login ? (info.ConnecterID == 0 || info.ConnecterID == *m_connecter_login)
                                        : info.ConnecterID == 0;
    if (!ours) return;
    m_connecter_login.reset();
    m_login_connect_info.reset();
    OnConnectLoginServerFailed.Raise();
}

void NetworkDispatcher::OnGameConnected(const transport::ConnectEventInfo& info) {
    const bool ours = m_connecter_game && (info.ConnecterID == 0 || info.ConnecterID == *m_connecter_game);
    if (!ours || m_game_connect_info) {
        // At most one live game channel: a second one is closed at once.
        runtime::LogWarn("game channel {} came up while another is kept or none was asked for; closed",
                         info.HandleChannel);
        if (m_sockets) m_sockets->CloseChannel(info.HandleChannel);
        return;
    }
    m_connecter_game.reset();
    m_game_connect_info = info;
    OnConnectGameServerConfirm.Raise();
}

void NetworkDispatcher::OnGameDisconnected(const transport::ConnectEventInfo& info) {
    // A channel dropped by ConnectLoginServer() or refused by OnGameConnected() matches neither
    // test below, so its end raises no event.
    auto closed = std::find(m_closed_by_us.begin(), m_closed_by_us.end(), info.HandleChannel);
    const bool current = m_game_connect_info && m_game_connect_info->HandleChannel == info.HandleChannel;
    if (!current && closed == m_closed_by_us.end()) return;
    if (closed != m_closed_by_us.end()) m_closed_by_us.erase(closed);
    if (current) m_game_connect_info.reset();
    runtime::LogInfo("game channel {} is gone", info.HandleChannel);
    OnDisconnectGameServerConfirm.Raise();
}

void NetworkDispatcher::OnGameConnectFailed(const transport::ConnectEventInfo& info) {
    const bool ours = m_connecter_game ? (info.ConnecterID == 0 || info.ConnecterID == *m_connecter_game)
                                       : info.ConnecterID == 0;
    if (!ours) return;
    m_connecter_game.reset();
    m_game_connect_info.reset();
    OnConnectGameServerFailed.Raise();
}

// Gives the chosen server, which may still be connecting or already lost; m_game_connect_info
// tells whether a channel is up.
uint32_t NetworkDispatcher::GetConnectedGameServerID() const {
    auto current = ServerInfo::GameServerCurrent();
    return current ? current->ID : 0;
}

// Has a side effect: without a channel it sets the controller reconnecting. Code that just wants
// to know whether a channel exists tests m_game_connect_info instead.
bool NetworkDispatcher::CheckGameServerConnect() {
    if (m_game_connect_info) return true;
    if (auto* controller = CommonNetwork::Instance()) controller->SetIsReconnectingGame(true);
    return false;
}

// ---------------------------------------------------------------- generic senders

bool NetworkDispatcher::SendOnLogin(transport::QvNwkPacket& packet) {
    if (!m_sockets || !m_login_connect_info) return false;
    return m_sockets->SendRequest(m_login_connect_info->HandleChannel, packet);
}

bool NetworkDispatcher::SendOnGame(transport::QvNwkPacket& packet) {
    if (!m_sockets || !m_game_connect_info) return false;
    return m_sockets->SendRequest(m_game_connect_info->HandleChannel, packet);
}

bool NetworkDispatcher::SubmitRequestToLoginServer(transport::QvNwkPacket& packet) {
    return SendOnLogin(packet);
}

// Requests sent this way start the reconnection when the channel is missing; SendOnGame() alone
// just gives false.
bool NetworkDispatcher::SubmitRequestToGameServer(transport::QvNwkPacket& packet) {
    if (!CheckGameServerConnect()) return false;
    return SendOnGame(packet);
}

bool NetworkDispatcher::SendRequestByLoginChannel(uint32_t messageId, const std::vector<LoginArg>& args) {
    if (!m_login_connect_info) return false;
    transport::QvNwkPacket packet(transport::NPT_REQUEST);
    packet.SetPacketID(messageId);
    // The arguments go into the payload in vector order, each as text or as a 32-bit number, so
    // the caller has to list them in the order the message defines.
    for (const auto& arg : args) {
        if (const auto* text = std::get_if<std::string>(&arg)) packet.Write(*text);
        if (const auto* number = std::get_if<int32_t>(&arg)) packet.Write(*number);
    }
    return SendOnLogin(packet);
}

// ---------------------------------------------------------------- connection control

void NetworkDispatcher::SubmitClientOnPause(bool paused) {
    // Tests the channel itself instead of calling CheckGameServerConnect(), so pausing the app
    // without a connection does not start a reconnection.
    if (!m_game_connect_info) return;
    transport::QvNwkPacket packet(transport::NPT_MESSAGE);
    packet.SetPacketID(Id(NetProtocol::EVENT_MGS_CLIENT_ON_PAUSE));
    packet.Write(paused);
    SendOnGame(packet);
}

// Sends the notice and closes nothing; DisconnectGameServer() is what ends the channel.
void NetworkDispatcher::SubmitDisconnectFromGameServer() {
    if (!m_game_connect_info) return;
    transport::QvNwkPacket packet(transport::NPT_MESSAGE);
    packet.SetPacketID(Id(NetProtocol::EVENT_MGS_OFFLINE_CLIENTSEND_TO_GAMESERVEROFFLINE));
    SendOnGame(packet);
}

// The arrival of the message is the whole signal: neither payload nor request is read.
void NetworkDispatcher::OnParseClientOffline(transport::QvNwkPacket&, transport::QvNwkPacket*) {
    if (auto* controller = CommonNetwork::Instance()) controller->OnClientOffline();
}

void NetworkDispatcher::OnErrorLog(int32_t, uint32_t) {}

std::string NetworkDispatcher::CheckStringValidate(const std::string& text, int32_t length) {
    return CleanPlayerText(text, length);
}

}  // namespace arpg::net
