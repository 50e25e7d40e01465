// The login server's requests and replies, and the requests that take the player into the
// game after them (the token check 10000 and the map entry 100001).

#include <string>

#include "net/AccountInfo.h"
#include "net/CommonNetwork.h"
#include "net/LoginReplies.h"
#include "net/NetworkDispatcher.h"
#include "net/TextRules.h"
#include "platform/runtime/Log.h"
#include "screens/Login.h"
#include "screens/UIIErrorInfoPanel.h"

namespace arpg::net {

namespace {

// Shown when the app's own version cannot travel as a number: the build is broken.
constexpr const char* kBadVersionText = "版本号错误,请重新安装游戏";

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
    auto packet = Request(1);
    packet.Write(id);
    packet.Write(deviceId);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitValidateNameAndPassword(const std::string& name, const std::string& password) {
    if (!HasLoginConnection()) return;
    auto packet = Request(0x65000001);
    packet.Write(name);
    packet.Write(password);
    packet.Write(uint32_t{1});
    SendOnLogin(packet);
    AccountInfo::CacheAccountInfo(name, password);
}

void NetworkDispatcher::SubmitCreateAccount(const std::string& name, const std::string& password,
                                            const std::string& deviceId) {
    if (!HasLoginConnection()) return;
    auto packet = Request(0x65000005);
    packet.Write(name);
    packet.Write(password);
    packet.Write(deviceId);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitCreateRandomAccount(const std::string& deviceId) {
    if (!HasLoginConnection()) return;
    auto packet = Request(0x65000009);
    packet.Write(deviceId);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitUpdateNameAndPassword(const std::string& name, const std::string& password,
                                                    const std::string& identifier) {
    if (!HasLoginConnection()) return;
    auto packet = Request(0x65000003);
    packet.Write(name);
    packet.Write(password);
    packet.Write(identifier);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitBindDeviceWithUid(const std::string& sdkName, const std::string& sdkUid,
                                                const std::string& deviceId) {
    if (!HasLoginConnection()) return;
    auto packet = Request(0x6500000A);
    packet.Write(AccountInfo::Token);
    packet.Write(sdkName);
    packet.Write(sdkUid);
    packet.Write(deviceId);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitChangeAccountBySDK(const std::string& sdkName, const std::string& sdkUid,
                                                 const std::string& deviceId, bool useLocal) {
    if (!HasLoginConnection()) return;
    auto packet = Request(0x6500000C);
    packet.Write(AccountInfo::Token);
    packet.Write(sdkName);
    packet.Write(sdkUid);
    packet.Write(deviceId);
    packet.Write(useLocal);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitValidateSDKUID(const std::string& sdk, const std::string& uid,
                                             const std::string& deviceId) {
    if (!HasLoginConnection()) return;
    auto packet = Request(0x65000006);
    packet.Write(sdk);
    packet.Write(uid);
    packet.Write(deviceId);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitGetVersionEntites(int32_t ver) {
    if (!HasLoginConnection()) return;
    auto packet = Request(0x65000008);
    packet.Write(static_cast<uint32_t>(ver));
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitGetServerListByToken(const std::string& token) {
    if (!HasLoginConnection()) return;
    auto packet = Request(0x65000022);
    packet.Write(token);
    SendOnLogin(packet);
}

void NetworkDispatcher::SubmitGetBoardCastMsgList(int32_t type, bool inGame) {
    // Only the chosen connection is tested: no reconnection starts for a notice.
    auto packet = Request(0x65000036);
    packet.Write(type);
    if (inGame) {
        SendOnGame(packet);
    } else {
        SendOnLogin(packet);
    }
}

bool NetworkDispatcher::SubmitValidateLoginToken(const std::string& token, bool reconnect, bool data) {
    if (!CheckGameServerConnect()) return false;
    const auto version = ParseAppVersion(versionText_);
    if (!version) {
        runtime::LogError(
            "app version \"{}\" is not a number once its dots are removed; "
            "the enter-game request 10000 is not sent",
            versionText_);
        if (auto* popup = screens::UIIErrorInfoPanel::Instance()) popup->OpenPanel(kBadVersionText);
        return false;
    }
    auto packet = Request(10000);
    packet.Write(token);
    packet.Write(*version);
    packet.Write(reconnect);
    packet.Write(data);
    return SendOnGame(packet);
}

void NetworkDispatcher::EnterMap(int32_t map, int32_t difficulty) {
    auto packet = Request(100001);
    packet.Write(map);
    packet.Write(difficulty);
    (void)SubmitRequestToGameServer(packet);
}

// ---------------------------------------------------------------- parsers

uint32_t NetworkDispatcher::ParseServerList(transport::QvBuffer& pkt) {
    ServerListRecord record = ReadServerList(pkt);
    std::vector<ServerInfo::ServerPtr> servers;
    servers.reserve(record.servers.size());
    for (auto& s : record.servers)
        servers.push_back(std::make_shared<const GameServerInfo>(std::move(s)));

    if (record.recentId != 0) {
        ServerInfo::SetRecentServers({record.recentId});
        if (!ServerInfo::GameServerCurrent()) {
            for (const auto& s : servers) {
                if (s->ID == record.recentId) {
                    ServerInfo::SetGameServerCurrent(s);
                    break;
                }
            }
        }
    }
    ServerInfo::SetServers(servers);
    if (!ServerInfo::GameServerCurrent()) {
        for (auto it = servers.rbegin(); it != servers.rend(); ++it) {
            if ((*it)->State == 2) {
                ServerInfo::SetGameServerCurrent(*it);
                break;
            }
        }
    }
    OnGetGameServerList.Raise(servers);
    if (auto* login = screens::Login::Instance()) login->Flush();
    return record.recentId;
}

void NetworkDispatcher::OnParseValidateBySdkId(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    const std::string token = pkt.ReadString();
    const uint32_t recent = ParseServerList(pkt);
    AccountInfo::SaveTokenAndChannelID(token, "", std::to_string(recent));
    CommonNetwork::OnLoginSucess().Raise(token);
}

void NetworkDispatcher::OnParseValidateNameAndPassword(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    const std::string token = pkt.ReadString();
    const uint32_t recent = ParseServerList(pkt);
    AccountInfo::SaveTokenAndChannelID(token, "", std::to_string(recent));
    AccountInfo::SaveCachedNameAndPassword();
    CommonNetwork::OnLoginSucess().Raise(token);
}

void NetworkDispatcher::OnParseCreateAccount(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    auto record = ReadCreateAccountReply(pkt);
    OnCreateAccount.Raise(record.name, record.password, false);
}

void NetworkDispatcher::OnParseCreateRandomAccount(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    auto record = ReadCreateAccountReply(pkt);
    OnCreateAccount.Raise(record.name, record.password, true);
}

void NetworkDispatcher::OnParseUpdateNameAndPassword(transport::QvNwkPacket&,
                                                     transport::QvNwkPacket* pkt_rq) {
    // Nothing is read from the reply: what the request carried is what the server took.
    if (!pkt_rq) return;
    const std::string name = pkt_rq->ReadString();
    const std::string password = pkt_rq->ReadString();
    AccountInfo::CacheAccountInfo(name, password);
    AccountInfo::SaveCachedNameAndPassword();
}

void NetworkDispatcher::OnParseBindDeviceWithUid(transport::QvNwkPacket&, transport::QvNwkPacket*) {}

void NetworkDispatcher::OnParseChangeAccountBySDK(transport::QvNwkPacket& pkt,
                                                  transport::QvNwkPacket* pkt_rq) {
    const bool ret = pkt.ReadBoolean();
    bool useLocal = false;
    if (pkt_rq) {
        // The request was {str token, str sdk name, str sdk uid, str device id, bool use local}.
        for (int i = 0; i < 4; ++i)
            (void)pkt_rq->ReadString();
        useLocal = pkt_rq->ReadBoolean();
    }
    OnChangeAccountBySDK.Raise(ret, useLocal);
}

void NetworkDispatcher::OnParseGetServerList(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    (void)ParseServerList(pkt);
}

void NetworkDispatcher::OnParseBoardCastMsgList(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    auto record = ReadNoticeList(pkt);
    OnGetBoardCastMsg.Raise(std::move(record.items), record.onlyNotify);
}

void NetworkDispatcher::OnParseValidateSDKUID(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    const std::string token = pkt.ReadString();
    const std::string lastGameId = pkt.ReadString();
    OnValidSDKUid.Raise(token, lastGameId);
}

void NetworkDispatcher::OnParseGetServerListByToken(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    (void)pkt.ReadBoolean();
    (void)pkt.ReadInt32();
    (void)ParseServerList(pkt);
}

}  // namespace arpg::net
