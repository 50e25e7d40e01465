#pragma once
// Entering the game: the character-creation request and the replies of the
// enter-game request 10000 (offline award and the whole player record) and of
// character creation 0x64000002. The parsers are registered on the live network
// hub by RegisterEnterGameParsers. Main thread only.

#include <cstdint>
#include <string>

#include "net/GameProtocol.h"
#include "net/NetProtocol.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg::net {

class NetworkDispatcher;

class EnterGame {
public:
    static constexpr uint32_t kValidateLoginTokenId = Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN);
    static constexpr uint32_t kCreateTribeId = Id(NetProtocol::EVENT_MGS_CREATE_TRIBE);
    static constexpr const char* kGameScene = "3.Game";
    static constexpr const char* kBannedText = "账号异常,已被封号，如有异议联系客服申诉";
    static constexpr const char* kLoadRoleFailedText = "加载角色数据失败，请加玩家群联系程序";

    // Request 0x64000002 {i32 AccountInfo::TribeInstID, str name, i32 profession}
    // on the game connection; false when it is down (the reconnection starts) or
    // there is no network hub.
    static bool SubmitCreateTribe(int32_t prof, const std::string& name);

    // Reply 10000. Layout after the header:
    //   bool ok                       false: nothing more is read, nothing shown
    //   i32 role id                   AccountInfo::TribeInstID and AccountID
    //   f64 advert-free end           AccountInfo::ADVipDate (OLE date)
    //   bool has role                 false: character creation opens
    //   str (unused), i32 ban, str message
    //   OfflineAward record, PlayerData record
    // A ban above 0 or a non-empty message opens the fatal popup with its text; a
    // reply that cannot be read opens it with kLoadRoleFailedText and leaves the
    // player model as it was. On success the new player replaces the old one and
    // the game scene is loaded, or, when it is already up (a bag screen exists),
    // the battle restarts through GameManage2d::Login.
    static void OnParseValidateLoginToken(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // Reply 0x64000002: i32 (unused); then 10000 goes out again with the stored
    // token, reconnect false, data true.
    static void OnParseCreateTribe(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
};

// Adds the two parsers above to `hub`; ids that already have a parser keep it.
// The hub calls it once when it wakes.
void RegisterEnterGameParsers(NetworkDispatcher& hub);

}  // namespace arpg::net
