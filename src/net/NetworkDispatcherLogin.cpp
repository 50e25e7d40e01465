// The login server's requests and replies, and the requests that take the player into the
// game after them (the token check 10000 and the map entry 100001).

#include <string>

#include "net/AccountInfo.h"
#include "net/CommonNetwork.h"
#include "net/GameProtocol.h"
#include "net/NetProtocol.h"
#include "net/NetworkDispatcher.h"
#include "net/TextRules.h"
#include "platform/runtime/Log.h"
#include "protocol/GameRequests.h"
#include "protocol/LoginReplies.h"
#include "protocol/LoginRequests.h"
#include "protocol/MessageReader.h"
#include "screens/Login.h"
#include "screens/UIIErrorInfoPanel.h"

namespace arpg::net {

namespace {

// Shown when the app's own version cannot travel as a number: the build is broken.
constexpr const char* kBadVersionText = "版本号错误,请重新安装游戏";

// The payload starts empty and callers append their fields in wire order, so the order of the
// writes in each sender is part of the protocol.
transport::QvNwkPacket Request(uint32_t id) {
    transport::QvNwkPacket packet(transport::NPT_REQUEST);
    packet.SetPacketID(id);
    return packet;
}

}  // namespace

// ---------------------------------------------------------------- senders
// Every login request goes out only while a login connection exists; else nothing is sent.

void NetworkDispatcher::SubmitValidateBySdkId(const std::string& id, const std::string& deviceId) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2));
    protocol::WriteStoreUserLogin(packet, {id, deviceId});
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitValidateNameAndPassword(const std::string& name, const std::string& password) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::EVENT_MLS_VALIDATE_NAME_AND_PASSWORD));
    protocol::WriteNameLogin(packet, {name, password});
    SendOnLogin(packet);
    // The reply to this request brings no name or password back, so the pair is held here until
    // OnParseValidateNameAndPassword saves it. A refused login goes to OnError instead of that
    // parser, so its pair is not saved from there.
    AccountInfo::CacheAccountInfo(name, password);
}

void NetworkDispatcher::SubmitCreateAccount(const std::string& name, const std::string& password,
                                            const std::string& deviceId) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::EVENT_MLS_CREATE_ACCOUNT));
    // The same three-text layout serves SubmitUpdateNameAndPassword, with the device id here
    // standing where that request puts its identifier. A change to the layout affects both
    // requests.
    protocol::WriteNamePassword(packet, {name, password, deviceId});
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitCreateRandomAccount(const std::string& deviceId) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::EVENT_MLS_CREATE_RANDOM_ACCOUNT));
    packet.Write(deviceId);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitUpdateNameAndPassword(const std::string& name, const std::string& password,
                                                    const std::string& identifier) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::EVENT_MLS_UPDATE_NAME_AND_PASSWOR));
    protocol::WriteNamePassword(packet, {name, password, identifier});
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitBindDeviceWithUid(const std::string& sdkName, const std::string& sdkUid,
                                                const std::string& deviceId) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::EVENT_MLS_BIND_DEVICE_WITH_UID));
    // The account token is read from AccountInfo at the moment of sending, not passed in, so a
    // caller needs a completed login behind it for the token to be current.
    protocol::WriteSdkAccount(packet, {AccountInfo::Token, sdkName, sdkUid, deviceId});
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitChangeAccountBySDK(const std::string& sdkName, const std::string& sdkUid,
                                                 const std::string& deviceId, bool useLocal) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::EVENT_MLS_CHANGE_SDK_ACCOUNT));
    // The inner braces hold the same four values as the bind request, and useLocal is added to
    // them. The reply does not echo that flag; OnParseChangeAccountBySDK reads it back out of this
    // packet.
    protocol::WriteChangeSdkAccount(packet, {{AccountInfo::Token, sdkName, sdkUid, deviceId}, useLocal});
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitValidateSDKUID(const std::string& sdk, const std::string& uid,
                                             const std::string& deviceId) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::EVENT_MLS_VALIDATE_SDKNAME_AND_SDKUID));
    packet.Write(sdk);
    packet.Write(uid);
    packet.Write(deviceId);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitGetVersionEntites(int32_t ver) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::GetVersionEntites));
    // The conversion is modulo 2^32, so a negative version is not rejected: -1 would travel as
    // 4294967295.
    packet.Write(static_cast<uint32_t>(ver));
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitGetServerListByToken(const std::string& token) {
    if (!HasLoginConnection()) return;
    auto packet = Request(Id(NetProtocol::EVENT_MLS_GET_SERVERLIST_BY_TOKEN));
    packet.Write(token);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitGetBoardCastMsgList(int32_t type, bool inGame) {
    // Only the chosen connection is tested: no reconnection starts for a notice.
    auto packet = Request(Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST));
    packet.Write(type);
    // The same request id is valid on both channels. The send result is dropped, so when the
    // chosen connection is down the call does nothing and the caller is not told.
    if (inGame) {
        SendOnGame(packet);
    } else {
        SendOnLogin(packet);
    }
}

bool NetworkDispatcher::SubmitValidateLoginToken(const std::string& token, bool reconnect, bool data) {
    // This check comes before the version test and may itself start a reconnection. A bad version
    // text is therefore reported only once a game connection exists.
    if (!CheckGameServerConnect()) return false;
    // Going by the rule in the log text below, "1.2.3" is sent as 123. The test that follows asks
    // whether there is a number at all, so a version of 0 still passes.
    const auto version = ParseAppVersion(m_version_text);
    if (!version) {
        runtime::LogError(
            "app version \"{}\" is not a number once its dots are removed; "
            "the enter-game request 10000 is not sent",
            m_version_text);
        // The popup may not exist yet; then the log line is the only trace, and the caller still
        // gets false.
        if (auto* popup = screens::UIIErrorInfoPanel::Instance()) popup->OpenPanel(kBadVersionText);
        return false;
    }
    auto packet = Request(Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN));
    protocol::WriteTokenCheck(packet, {token, *version, reconnect, data});
    // True means that the request was handed to the game channel, not that the server accepted the
    // token.
    return SendOnGame(packet);
}

// ---------------------------------------------------------------- parsers

uint32_t NetworkDispatcher::ApplyServerList(protocol::ServerListRecord record) {
    // One shared, read-only object is made per server, and the same pointers go to ServerInfo, to
    // the current-server choice and to the event's subscribers.
    std::vector<ServerInfo::ServerPtr> servers;
    servers.reserve(record.servers.size());
    // Each entry is moved out, so record.servers holds only emptied entries after this loop; the
    // code below uses nothing of the record but recentId.
    for (auto& s : record.servers)
        servers.push_back(std::make_shared<const GameServerInfo>(std::move(s)));

    // An id of 0 means that the account has no recent server; the recent list is then left as it
    // was.
    if (record.recentId != 0) {
        ServerInfo::SetRecentServers({record.recentId});
        // A server already chosen is kept, so a refreshed list never switches the player to
        // another one.
        if (!ServerInfo::GameServerCurrent()) {
            for (const auto& s : servers) {
                // If the recent id is not in the list, nothing is chosen here and the fallback
                // below gets its turn.
                if (s->ID == record.recentId) {
                    ServerInfo::SetGameServerCurrent(s);
                    break;
                }
            }
        }
    }
    ServerInfo::SetServers(servers);
    if (!ServerInfo::GameServerCurrent()) {
        // The walk runs from the back, so the last server with State 2 wins: for states 2, 1, 2, 0
        // it skips the fourth entry and takes the third. With no such entry there is still no
        // current server afterwards.
        for (auto it = servers.rbegin(); it != servers.rend(); ++it) {
            if ((*it)->State == 2) {
                ServerInfo::SetGameServerCurrent(*it);
                break;
            }
        }
    }
    // Raised only after the list and the current server are set, so subscribers and the login
    // screen's Flush see the new state in ServerInfo.
    OnGetGameServerList.Raise(servers);
    if (auto* login = screens::Login::Instance()) login->Flush();
    return record.recentId;
}

// Every parser reads its reply whole through the checked reader before it acts on any of
// it: a reply cut short, holding an impossible count or bytes left over is dropped.

uint32_t NetworkDispatcher::ParseServerList(transport::QvBuffer& pkt) {
    protocol::MessageReader in(pkt);
    protocol::ServerListRecord record = protocol::ReadServerList(in);
    in.Finish();
    return ApplyServerList(std::move(record));
}

void NetworkDispatcher::OnParseValidateBySdkId(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    protocol::LoginReplyRecord reply = protocol::ReadLoginReply(in);
    in.Finish();
    // Only the list member is moved from; reply.token stays intact for the two uses below.
    const uint32_t recent = ApplyServerList(std::move(reply.list));
    AccountInfo::SaveTokenAndChannelID(reply.token, "", std::to_string(recent));
    // Raised last, because its handlers may rely on the saved token and the chosen server.
    CommonNetwork::OnLoginSucess().Raise(reply.token);
}

void NetworkDispatcher::OnParseValidateNameAndPassword(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    protocol::LoginReplyRecord reply = protocol::ReadLoginReply(in);
    in.Finish();
    const uint32_t recent = ApplyServerList(std::move(reply.list));
    AccountInfo::SaveTokenAndChannelID(reply.token, "", std::to_string(recent));
    // Saves the pair that SubmitValidateNameAndPassword cached, before the success event goes out.
    AccountInfo::SaveCachedNameAndPassword();
    CommonNetwork::OnLoginSucess().Raise(reply.token);
}

void NetworkDispatcher::OnParseCreateAccount(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::CreateAccountRecord reply = protocol::ReadCreateAccountReply(in);
    in.Finish();
    // The new credentials are only handed to subscribers; nothing is cached or saved here. The
    // last argument tells this case from the random account, whose reply has the same layout.
    OnCreateAccount.Raise(reply.name, reply.password, false);
}

void NetworkDispatcher::OnParseCreateRandomAccount(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::CreateAccountRecord reply = protocol::ReadCreateAccountReply(in);
    in.Finish();
    OnCreateAccount.Raise(reply.name, reply.password, true);
}

void NetworkDispatcher::OnParseUpdateNameAndPassword(transport::QvNwkPacket&,
                                                     transport::QvNwkPacket* pkt_rq) {
    // Nothing is read from the reply: what the request carried is what the server took.
    if (!pkt_rq) return;
    // This must read exactly what SubmitUpdateNameAndPassword wrote through WriteNamePassword, so
    // the two have to change together.
    protocol::MessageReader request(*pkt_rq);
    const protocol::NamePasswordRequest asked = protocol::ReadNamePassword(request);
    // Caching comes first because the save takes no arguments and works on the cached pair.
    AccountInfo::CacheAccountInfo(asked.name, asked.password);
    AccountInfo::SaveCachedNameAndPassword();
}

// A successful bind changes no local state: the token and the cached account stay as they are.
void NetworkDispatcher::OnParseBindDeviceWithUid(transport::QvNwkPacket&, transport::QvNwkPacket*) {}

void NetworkDispatcher::OnParseChangeAccountBySDK(transport::QvNwkPacket& pkt,
                                                  transport::QvNwkPacket* pkt_rq) {
    protocol::MessageReader in(pkt);
    const bool ret = in.ReadBoolean();
    in.Finish();
    // Without the originating request the flag falls back to false.
    bool useLocal = false;
    if (pkt_rq) {
        protocol::MessageReader request(*pkt_rq);
        useLocal = protocol::ReadChangeSdkAccount(request).useLocal;
    }
    // Raised for a refusal carried in the reply as well, so subscribers have to look at the first
    // argument.
    OnChangeAccountBySDK.Raise(ret, useLocal);
}

void NetworkDispatcher::OnParseGetServerList(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    (void)ParseServerList(pkt);
}

void NetworkDispatcher::OnParseBoardCastMsgList(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    protocol::NoticeListRecord reply = protocol::ReadNoticeList(in);
    in.Finish();
    // Moving the items does not touch onlyNotify, so the order in which the two arguments are
    // evaluated does not matter.
    OnGetBoardCastMsg.Raise(std::move(reply.items), reply.onlyNotify);
}

void NetworkDispatcher::OnParseValidateSDKUID(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    // The two reads need statements of their own: as arguments of one call their order would be
    // unspecified, and the token and the game id could be swapped.
    const std::string token = in.ReadString();
    const std::string lastGameId = in.ReadString();
    in.Finish();
    OnValidSDKUid.Raise(token, lastGameId);
}

void NetworkDispatcher::OnParseGetServerListByToken(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    // Only the server list is used from this reply: no token is saved and no login success is
    // raised, unlike the two login parsers.
    protocol::ServerListByTokenRecord reply = protocol::ReadServerListByTokenReply(in);
    in.Finish();
    (void)ApplyServerList(std::move(reply.list));
}

}  // namespace arpg::net
