/*
 * Encodes and decodes the fixed parts of item, shop, advert and mail traffic. Each pair is a field
 * sequence without tags or versions, so the writer's order and widths are the format, and a change
 * to one half has to be made in the other. Success flags and reply texts around these parts are
 * left to the caller, who must place them in the right order.
 */
#include "protocol/ItemMessages.h"

namespace arpg::protocol {

void WriteItemCount(transport::QvBuffer& out, const ItemCountRequest& request) {
    out.Write(request.itemId);
    out.Write(request.count);
}

ItemCountRequest ReadItemCount(MessageReader& in) {
    ItemCountRequest request;
    request.itemId = in.ReadInt32();
    request.count = in.ReadInt32();
    return request;
}

void WriteBoughtTimes(transport::QvBuffer& out, const BoughtTimes& record) {
    // The gold is i64 and the two counters i32, 16 bytes in all. The record has no flag of its
    // own, so a reader must already know from the reply text that it follows.
    out.Write(record.gold);
    out.Write(record.boughtToday);
    out.Write(record.times);
}

BoughtTimes ReadBoughtTimes(MessageReader& in) {
    BoughtTimes record;
    record.gold = in.ReadInt64();
    record.boughtToday = in.ReadInt32();
    record.times = in.ReadInt32();
    return record;
}

void WriteShopDayCount(transport::QvBuffer& out, const ShopDayCount& record) {
    out.Write(record.day);
    out.Write(record.boughtToday);
}

ShopDayCount ReadShopDayCount(MessageReader& in) {
    ShopDayCount record;
    record.day = in.ReadInt32();
    record.boughtToday = in.ReadInt32();
    return record;
}

void WriteCoinGold(transport::QvBuffer& out, const CoinGold& record) {
    out.Write(record.coin);
    out.Write(record.gold);
}

CoinGold ReadCoinGold(MessageReader& in) {
    CoinGold record;
    record.coin = in.ReadInt64();
    record.gold = in.ReadInt64();
    return record;
}

void WriteShopBuyInfo(transport::QvBuffer& out, const ShopBuyInfo& record) {
    out.Write(record.day);
    WriteIdValues(out, record.bought);
}

ShopBuyInfo ReadShopBuyInfo(MessageReader& in) {
    ShopBuyInfo record;
    record.day = in.ReadInt32();
    // The pair list goes through the IdValues helpers, so its layout is not decided here.
    record.bought = ReadIdValues(in, "shop slot bought today");
    return record;
}

void WriteStackTime(transport::QvBuffer& out, const StackTime& record) {
    out.Write(record.count);
    out.Write(record.time);
}

StackTime ReadStackTime(MessageReader& in) {
    StackTime record;
    record.count = in.ReadInt64();
    record.time = in.ReadDouble();
    return record;
}

void WriteJobChangeHead(transport::QvBuffer& out, const JobChangeHead& head) {
    // Neither the success flag nor the skill list belongs to the head: the caller writes the one
    // before it and the other after it.
    out.Write(head.profession);
    out.Write(head.itemId);
    out.Write(head.itemCount);
}

JobChangeHead ReadJobChangeHead(MessageReader& in) {
    JobChangeHead head;
    head.profession = in.ReadInt32();
    head.itemId = in.ReadInt32();
    head.itemCount = in.ReadInt32();
    return head;
}

void WriteAdEndReply(transport::QvBuffer& out, const AdEndReply& reply) {
    out.Write(reply.adCount);
    out.Write(reply.flushDay);
    out.Write(reply.diamonds);
    out.Write(reply.gold);
}

AdEndReply ReadAdEndReply(MessageReader& in) {
    AdEndReply reply;
    reply.adCount = in.ReadInt32();
    reply.flushDay = in.ReadInt32();
    reply.diamonds = in.ReadInt32();
    // The only 64-bit field of this reply; reading it as i32 would leave four bytes over for
    // whatever is read next.
    reply.gold = in.ReadInt64();
    return reply;
}

void WriteReadMail(transport::QvBuffer& out, const ReadMailRequest& request) {
    out.Write(request.mailId);
    out.Write(request.remove);
}

ReadMailRequest ReadReadMail(MessageReader& in) {
    ReadMailRequest request;
    request.mailId = in.ReadInt32();
    request.remove = in.ReadBoolean();
    return request;
}

}  // namespace arpg::protocol
