#pragma once
// The item, shop, mail, name, gift-code, setting, offline-award, profession and advert
// requests and the plain parts of their replies, one writer and one reader each (see
// EquipMessages.h for who writes and reads which).
//
//   BuyItem            request: ItemCountRequest (1 arena fights, 2 challenge attempts, else
//                               a shop slot id).
//                      reply:   text, i32 kind; kind 1 or 2: when the text is exactly
//                               kSuccessWord, BoughtTimes. Any other kind: ShopDayCount;
//                               when the text succeeded, CoinGold, MapRewardNet, i64 honour.
//   GetShopBuyInfo     request: none.        reply: ShopBuyInfo.
//   UseItem            request: ItemCountRequest.
//                      reply:   bool ok; false: text. True: i32 item id, and for the
//                               experience item a StackTime (the buff's end).
//   AutoUseItem        request: Int32Field (item id).
//                      reply:   bool used, i32 item id; unless both are empty a StackTime.
//   ChangeJob          request: Int32Field (profession).
//                      reply:   bool ok; false: text. True: JobChangeHead, i32 n, n SkillEntity.
//   ChangeName         request: TextField (cleaned name).
//                      reply:   bool ok; true: text new name, i64 gold balance.
//   UseGift            request: TextField (cleaned code).
//                      reply:   bool ok, text (the award list when ok); true: MapRewardNet,
//                               f64 advert-free end (OLE date).
//   LeaveTime2Reward   request: Int32Field (multiplier 1 or 2).
//                      reply:   bool ok; true: i64 experience gained, i64 coin balance.
//   SystemSetting      message: IdValues (setting, value); no reply.
//   ADEnd              request: none.        reply: bool ok; true: AdEndReply.
//   GetMailList        message: none; the server answers with a message of the same id.
//   EVENT_MGS_READ_MAIL2 request: ReadMailRequest.
//                      reply:   CoinGold, MapRewardNet, IdValues (item id, count).

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"

namespace arpg::protocol {

// i32 item id, i32 count.
struct ItemCountRequest {
    int32_t itemId = 0;
    int32_t count = 0;
};
void WriteItemCount(transport::QvBuffer& out, const ItemCountRequest& request);
[[nodiscard]] ItemCountRequest ReadItemCount(MessageReader& in);

// Kinds of BuyItem that buy daily attempts rather than a shop slot.
inline constexpr int32_t kBuyArenaFights = 1;
inline constexpr int32_t kBuyChallenges = 2;

// i64 gold balance, i32 bought today, i32 attempts left today.
struct BoughtTimes {
    int64_t gold = 0;
    int32_t boughtToday = 0;
    int32_t times = 0;
};
void WriteBoughtTimes(transport::QvBuffer& out, const BoughtTimes& record);
[[nodiscard]] BoughtTimes ReadBoughtTimes(MessageReader& in);

// i32 server day, i32 bought today of the slot.
struct ShopDayCount {
    int32_t day = 0;
    int32_t boughtToday = 0;
};
void WriteShopDayCount(transport::QvBuffer& out, const ShopDayCount& record);
[[nodiscard]] ShopDayCount ReadShopDayCount(MessageReader& in);

// i64 coin balance, i64 gold balance.
struct CoinGold {
    int64_t coin = 0;
    int64_t gold = 0;
};
void WriteCoinGold(transport::QvBuffer& out, const CoinGold& record);
[[nodiscard]] CoinGold ReadCoinGold(MessageReader& in);

// i32 server day, IdValues (shop slot id, bought today).
struct ShopBuyInfo {
    int32_t day = 0;
    IdValues bought;
};
void WriteShopBuyInfo(transport::QvBuffer& out, const ShopBuyInfo& record);
[[nodiscard]] ShopBuyInfo ReadShopBuyInfo(MessageReader& in);

// i64 the stack's new count, f64 a time (OLE date).
struct StackTime {
    int64_t count = 0;
    double time = 0.0;
};
void WriteStackTime(transport::QvBuffer& out, const StackTime& record);
[[nodiscard]] StackTime ReadStackTime(MessageReader& in);

// i32 profession, i32 the profession item's id, i32 its new count.
struct JobChangeHead {
    int32_t profession = 0;
    int32_t itemId = 0;
    int32_t itemCount = 0;
};
void WriteJobChangeHead(transport::QvBuffer& out, const JobChangeHead& head);
[[nodiscard]] JobChangeHead ReadJobChangeHead(MessageReader& in);

// i32 adverts today, i32 the day they count from, i32 diamonds gained, i64 gold balance.
struct AdEndReply {
    int32_t adCount = 0;
    int32_t flushDay = 0;
    int32_t diamonds = 0;
    int64_t gold = 0;
};
void WriteAdEndReply(transport::QvBuffer& out, const AdEndReply& reply);
[[nodiscard]] AdEndReply ReadAdEndReply(MessageReader& in);

// i32 mail id (0 = every mail), bool delete.
struct ReadMailRequest {
    int32_t mailId = 0;
    bool remove = false;
};
void WriteReadMail(transport::QvBuffer& out, const ReadMailRequest& request);
[[nodiscard]] ReadMailRequest ReadReadMail(MessageReader& in);

}  // namespace arpg::protocol
