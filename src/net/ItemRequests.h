#pragma once
// The item, shop, mail, rename, gift-code, setting, offline-award, profession-change and
// advert requests of the game server and the parsers of their replies. The payloads are
// protocol/ItemMessages.h and protocol/MailRecords.h. Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "net/transport/QvNwkPacket.h"

namespace arpg::net {

class NetworkDispatcher;

class ItemRequests {
public:
    // Senders: false when nothing was sent (no hub, or the game connection is down).
    static bool SubmiteBuyItem(int32_t itemId, int32_t count);
    static bool onGetShopBuyInfo();
    static bool SubmiteUseItem(int32_t itemId, int32_t count);
    static bool SubmiteAutoUseItem(int32_t itemId);
    static bool SubmitChangeJob(int32_t profession);
    // The name and the code are cleaned to at most 12 UTF-16 units first.
    static bool SubmitTribeNameChange(const std::string& name);
    static bool SubmitTribeUseGiftCard(const std::string& code);
    static bool LeaveTime2Reward(int32_t multiplier);
    // A message on the request path; nothing is sent for a missing map.
    static bool SetSysSetting(const std::map<int32_t, int32_t>* settings);
    static bool SubmitADEnd();
    static bool SubmitGetTribeMailList();
    static bool SubmitReadMail(int32_t mailId, bool remove);

    // Parsers; each reads the whole reply before it changes anything.
    static void OnParseBuyItem(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseShopBuyInfo(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseUseItem(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseAutoUseItem(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseChangeJob(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseChangeName(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseUseGift(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseOfflineAward(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseADEnd(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseMailList(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseReadMail(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);

    static constexpr int32_t kCleanedLength = 12;
    static constexpr const char* kChangeJobText = "转职成功";
    static constexpr const char* kRenameFailedText = "改名失败";
    static constexpr const char* kRenameText = "改名成功";
    static constexpr const char* kGiftTitle = "礼包码";
    static constexpr const char* kGiftBadListText = "礼包码数据异常,请加群联系游戏客服";
    static constexpr const char* kOfflineTakenText = "离线奖励已领取";
    static constexpr const char* kOfflineText = "离线奖励领取成功";
    static constexpr const char* kAdFailedText = "广告结算失败,请联系客服";
    static constexpr const char* kMailTitle = "邮件奖励";
};

// Adds the parsers above to `hub`; ids that already have a parser keep it.
void RegisterItemParsers(NetworkDispatcher& hub);

}  // namespace arpg::net
