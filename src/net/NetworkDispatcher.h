#pragma once
// The client's network hub: a persistent scene singleton made by CommonNetwork. It
// owns the socket manager and its event queue, takes the whole queue once per frame
// and hands each event on (connection events by kind of server, packets with a
// non-zero result to OnError, others to the parser registered for their id), keeps
// the login and game connections, and sends every request. Main thread only; the
// socket threads touch nothing here but the queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "net/BoardCastItemInfo.h"
#include "net/Multicast.h"
#include "net/ServerInfo.h"
#include "net/transport/NetworkEvent.h"
#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNwkPacket.h"
#include "platform/engine/Singleton.h"

namespace arpg::transport {
class QvNetworkManager;
}

namespace arpg::net {

// A reply parser: the received packet (read offset at its payload) and, for an
// acknowledgement, the request it answers (read offset at its payload, 28); null for
// messages. A parser may throw: the dispatcher logs it with the id and goes on.
using DgtParsePacket = std::function<void(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq)>;

// Where the login server is; the deployment's settings, read when a login connection
// is opened: "net.loginAddress1" (test planning), "net.loginAddress2" (the others),
// "net.loginPort" (release, default 30000), "net.loginTestPort" (default 25000).
struct LoginEndpoint {
    std::string ip;
    int32_t port = 0;
};

class NetworkDispatcher : public engine::Singleton<NetworkDispatcher> {
public:
    // One argument of SendRequestByLoginChannel: a text, an i32, or nothing (skipped).
    using LoginArg = std::variant<std::monostate, std::string, int32_t>;

    NetworkDispatcher();
    ~NetworkDispatcher() override;

    // --- queue and dispatch ---
    void PushEvent(transport::NetworkEvent evt);
    // Takes every queued event and handles it, oldest first. The frame loop calls
    // it in its network phase; events pushed meanwhile wait for the next call.
    void DispatchEvent();
    [[nodiscard]] transport::NetworkEventQueue& EventQueue() { return m_list_events; }
    // Null on an inert duplicate.
    [[nodiscard]] transport::QvNetworkManager* Sockets() { return sockets_.get(); }

    // --- parser registry ---
    // False (and logged) when the id already has a parser: the first one stays.
    bool AddParser(uint32_t id, DgtParsePacket parser);
    [[nodiscard]] bool HasParser(uint32_t id) const { return m_dct_parsers.contains(id); }
    [[nodiscard]] std::vector<uint32_t> ParserIds() const;

    // --- connections ---
    void ConnectLoginServer();
    // False when a game connection or connect is under way, `server` is null, or its
    // address is not a numeric IPv4 address (logged). `is_reconnect` is kept for the
    // callers' sake only: the socket library never reconnects by itself, the
    // controller's loop is the one reconnection.
    bool ConnectGameServer(ServerInfo::ServerPtr server, bool is_reconnect);
    void DisconnectLoginServer();
    void DisconnectGameServer();
    [[nodiscard]] bool HasLoginConnection() const { return loginInfo_.has_value(); }
    [[nodiscard]] bool HasGameConnection() const { return gameInfo_.has_value(); }
    [[nodiscard]] bool IsConnectingLogin() const { return loginConnecter_.has_value(); }
    [[nodiscard]] bool IsConnectingGame() const { return gameConnecter_.has_value(); }
    [[nodiscard]] const std::optional<transport::ConnectEventInfo>& LoginConnectInfo() const {
        return loginInfo_;
    }
    [[nodiscard]] const std::optional<transport::ConnectEventInfo>& GameConnectInfo() const {
        return gameInfo_;
    }
    // The endpoint the next login connection goes to (from the settings).
    [[nodiscard]] static LoginEndpoint LoginServerEndpoint(int32_t gameServerType);
    // The ID of the current game server, 0 when none.
    [[nodiscard]] uint32_t GetConnectedGameServerID() const;

    // True when a game connection exists; otherwise starts the reconnection of the
    // connection controller (when there is one) and gives false.
    bool CheckGameServerConnect();

    // --- generic senders ---
    bool SubmitRequestToLoginServer(transport::QvNwkPacket& packet);
    bool SubmitRequestToGameServer(transport::QvNwkPacket& packet);
    bool SendRequestByLoginChannel(uint32_t messageId, const std::vector<LoginArg>& args);

    // --- heartbeat and server clock ---
    void SubmitSyncDateTime();
    void SubmitSyncDateTimeMsg();
    // Wall-clock milliseconds of the last time-sync request; 0 before the first.
    [[nodiscard]] int64_t SyncDateTime() const { return syncDateTimeMillis_; }

    // --- connection control messages ---
    void SubmitClientOnPause(bool paused);
    void SubmitDisconnectFromGameServer();

    // --- login server ---
    void SubmitValidateBySdkId(const std::string& id, const std::string& deviceId);
    void SubmitValidateNameAndPassword(const std::string& name, const std::string& password);
    void SubmitCreateAccount(const std::string& name, const std::string& password,
                             const std::string& deviceId);
    void SubmitCreateRandomAccount(const std::string& deviceId);
    void SubmitUpdateNameAndPassword(const std::string& name, const std::string& password,
                                     const std::string& identifier);
    void SubmitBindDeviceWithUid(const std::string& sdkName, const std::string& sdkUid,
                                 const std::string& deviceId);
    void SubmitChangeAccountBySDK(const std::string& sdkName, const std::string& sdkUid,
                                  const std::string& deviceId, bool useLocal);
    void SubmitValidateSDKUID(const std::string& sdk, const std::string& uid, const std::string& deviceId);
    void SubmitGetVersionEntites(int32_t ver);
    void SubmitGetServerListByToken(const std::string& token);
    void SubmitGetBoardCastMsgList(int32_t type, bool inGame);

    // --- entering the game (the sender; its reply belongs to the player model) ---
    // Request 10000 {str token, i32 app version, bool reconnect, bool data}. A version
    // text that is not a number once its dots are removed is logged and shown in the
    // fatal popup, and nothing is sent; the result says whether it was sent.
    bool SubmitValidateLoginToken(const std::string& token, bool reconnect, bool data);
    // --- maps (the sender; its reply belongs to the battle) ---
    // Request 100001 {i32 map id, i32 difficulty} after the game-connection check.
    void EnterMap(int32_t map, int32_t difficulty);

    // The version text sent with 10000; the app's version unless replaced.
    void SetVersionText(std::string text) { versionText_ = std::move(text); }

    // --- text cleaner of the rename and gift-code senders ---
    [[nodiscard]] static std::string CheckStringValidate(const std::string& text, int32_t length);

    // --- parsers (registered for their ids when the dispatcher wakes) ---
    void OnParseSyncDateTimeData(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseValidateBySdkId(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseValidateNameAndPassword(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseCreateAccount(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseCreateRandomAccount(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseUpdateNameAndPassword(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseBindDeviceWithUid(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseChangeAccountBySDK(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseGetServerList(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseBoardCastMsgList(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseClientOffline(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // Defined but not registered, as the protocol has it: their replies are dropped.
    void OnParseValidateSDKUID(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    void OnParseGetServerListByToken(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);

    // Reads a server list at the packet's read offset, applies it to ServerInfo
    // (recent and current server), raises OnGetGameServerList, redraws the login
    // screen, and gives the recent server id.
    uint32_t ParseServerList(transport::QvBuffer& pkt);

    // --- events, raised on the main thread during dispatch ---
    Multicast<int32_t, uint32_t> OnError;  // result code, message id
    Multicast<> OnConnectLoginServerConfirm;
    Multicast<> OnConnectLoginServerFailed;
    Multicast<> OnDisconnectLoginServerConfirm;
    Multicast<> OnConnectGameServerConfirm;
    Multicast<> OnConnectGameServerFailed;
    Multicast<> OnDisconnectGameServerConfirm;
    Multicast<std::string, std::string, bool> OnCreateAccount;  // name, password, random
    Multicast<bool, bool> OnChangeAccountBySDK;                 // ret, use local
    Multicast<> OnSyncDateTimeData;
    Multicast<std::vector<ServerInfo::ServerPtr>> OnGetGameServerList;
    Multicast<std::vector<BoardCastItemInfo>, bool> OnGetBoardCastMsg;  // list, only notify
    Multicast<std::string, std::string> OnValidSDKUid;                  // token, last game id
    Multicast<int32_t, uint32_t, std::string> OnValidateLoginToken;     // never raised
    Multicast<bool, bool> OnCheckAccountBySDK;                          // never raised
    Multicast<> OnConnectUpdateConfirm;                                 // never raised
    Multicast<> OnTryLoginByDeviceID;                                   // never raised
    Multicast<> OnParsePacket;                                          // never raised

    // The error handler that does nothing, subscribed to OnError while awake.
    void OnErrorLog(int32_t code, uint32_t msg);

    std::string LoginServerName;
    std::string LoginServerIP;
    std::string LoginServerPort;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void RegisterParsers();
    void HandleConnectionEvent(const transport::NetworkEvent& evt);
    void HandlePacket(transport::NetworkEvent& evt);

    void OnLoginConnected(const transport::ConnectEventInfo& info);
    void OnLoginDisconnected(const transport::ConnectEventInfo& info);
    void OnLoginConnectFailed(const transport::ConnectEventInfo& info);
    void OnGameConnected(const transport::ConnectEventInfo& info);
    void OnGameDisconnected(const transport::ConnectEventInfo& info);
    void OnGameConnectFailed(const transport::ConnectEventInfo& info);

    // The request path of the socket manager on the login or the game channel (also
    // for messages, which then carry no token); false when that connection is down.
    bool SendOnLogin(transport::QvNwkPacket& packet);
    bool SendOnGame(transport::QvNwkPacket& packet);
    void RememberClosed(int32_t handle);

    transport::NetworkEventQueue m_list_events;
    std::unique_ptr<transport::QvNetworkManager> sockets_;
    std::unordered_map<uint32_t, DgtParsePacket> m_dct_parsers;
    std::vector<uint32_t> parserOrder_;
    bool awake_ = false;  // this is the registered instance
    Multicast<int32_t, uint32_t>::Ticket errorLogTicket_ = 0;

    std::optional<int32_t> loginConnecter_;
    std::optional<int32_t> gameConnecter_;
    std::optional<transport::ConnectEventInfo> loginInfo_;
    std::optional<transport::ConnectEventInfo> gameInfo_;

    int64_t syncDateTimeMillis_ = 0;
    std::string versionText_;
    // Channels this side closed: their Disconnect is still reported as a loss once.
    std::vector<int32_t> closedByUs_;
};

}  // namespace arpg::net
