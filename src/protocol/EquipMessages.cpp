/*
 * Maps the equipment requests and replies to wire fields and back, with no field names or tags
 * written, so order and type alone give a value its meaning. The type of a struct member selects
 * what Write puts out; widening one therefore changes the format and needs the matching Read call
 * changed with it. Leading reply texts and embedded pieces are not handled here: callers read or
 * write them around these calls.
 */
#include "protocol/EquipMessages.h"

#include <fmt/format.h>

namespace arpg::protocol {

void WriteDressRole(transport::QvBuffer& out, const DressRoleRecord& record) {
    out.Write(record.kind);
    out.Write(record.pieceId);
    out.Write(record.roleId);
}

DressRoleRecord ReadDressRole(MessageReader& in) {
    DressRoleRecord record;
    record.kind = in.ReadInt32();
    record.pieceId = in.ReadInt64();
    record.roleId = in.ReadInt32();
    return record;
}

void WriteDressRoleReply(transport::QvBuffer& out, const DressRoleReply& reply) {
    WriteDressRole(out, reply.dress);
    out.Write(reply.unused);
}

// Reuses the request's reader because the reply echoes the same three fields. The trailing number
// is read although it has no use, which leaves the reader past the whole record.
DressRoleReply ReadDressRoleReply(MessageReader& in) {
    DressRoleReply reply;
    reply.dress = ReadDressRole(in);
    reply.unused = in.ReadInt32();
    return reply;
}

void WriteXiLianStart(transport::QvBuffer& out, const XiLianStartRequest& request) {
    out.Write(request.pieceId);
    out.Write(request.lock1);
    out.Write(request.lock2);
    out.Write(request.autoBuy);
}

// Values are taken as sent: -1 for no lock comes through like any other number, and range checks
// are left to the caller.
XiLianStartRequest ReadXiLianStart(MessageReader& in) {
    XiLianStartRequest request;
    request.pieceId = in.ReadInt64();
    request.lock1 = in.ReadInt32();
    request.lock2 = in.ReadInt32();
    request.autoBuy = in.ReadBoolean();
    return request;
}

void WriteXiLianStartHead(transport::QvBuffer& out, const XiLianStartHead& head) {
    out.Write(head.coin);
    out.Write(head.gold);
    out.Write(head.stones);
    out.Write(head.refineCount);
}

// The stone count is 64 bits wide here but 32 in EnhanceReply, so the two reads are not
// interchangeable.
XiLianStartHead ReadXiLianStartHead(MessageReader& in) {
    XiLianStartHead head;
    head.coin = in.ReadInt64();
    head.gold = in.ReadInt64();
    head.stones = in.ReadInt64();
    head.refineCount = in.ReadInt32();
    return head;
}

void WritePieceId(transport::QvBuffer& out, int64_t pieceId) {
    out.Write(pieceId);
}

int64_t ReadPieceId(MessageReader& in) {
    return in.ReadInt64();
}

void WritePieceFlag(transport::QvBuffer& out, const PieceFlagRecord& record) {
    out.Write(record.flag);
    out.Write(record.pieceId);
}

// The flag comes before the id, the reverse of the sale request, where the id leads.
PieceFlagRecord ReadPieceFlag(MessageReader& in) {
    PieceFlagRecord record;
    record.flag = in.ReadBoolean();
    record.pieceId = in.ReadInt64();
    return record;
}

void WriteSell(transport::QvBuffer& out, const SellRequest& request) {
    out.Write(request.pieceId);
    out.Write(request.selector);
}

// Both fields are present in either form: selling piece 42 arrives as 42 and 0, selling quality 3
// as 0 and 3.
SellRequest ReadSell(MessageReader& in) {
    SellRequest request;
    request.pieceId = in.ReadInt64();
    request.selector = in.ReadInt32();
    return request;
}

void WriteBaptizeReply(transport::QvBuffer& out, const BaptizeReply& reply) {
    out.Write(reply.pieceId);
    WriteIdValues(out, reply.attributes);
}

BaptizeReply ReadBaptizeReply(MessageReader& in) {
    BaptizeReply reply;
    reply.pieceId = in.ReadInt64();
    reply.attributes = ReadIdValues(in, "baptized attribute");
    return reply;
}

void WriteEnhance(transport::QvBuffer& out, int64_t part) {
    out.Write(part);
}

int64_t ReadEnhance(MessageReader& in) {
    return in.ReadInt64();
}

// The levels carry no part number; position gives it, entry 0 being part 1. The list must hold at
// most kEnhanceSlots entries, since the reader reports a longer one as malformed.
void WriteEnhanceReply(transport::QvBuffer& out, const EnhanceReply& reply) {
    WriteIdValues(out, reply.levels);
    out.Write(reply.coin);
    out.Write(reply.stones);
}

EnhanceReply ReadEnhanceReply(MessageReader& in) {
    EnhanceReply reply;
    reply.levels = ReadIdValues(in, "enhanced part");
    // The limit is tested once the list has been read and before the balances: 11 entries pass, 12
    // are reported through Fail.
    if (reply.levels.size() > size_t(kEnhanceSlots))
        in.Fail(fmt::format("{} enhanced parts, the role has {}", reply.levels.size(), kEnhanceSlots));
    reply.coin = in.ReadInt64();
    reply.stones = in.ReadInt32();
    return reply;
}

void WriteSellRateReply(transport::QvBuffer& out, const SellRateReply& reply) {
    out.Write(reply.gold);
    out.Write(reply.nextRefresh);
    out.Write(reply.rate);
    out.Write(reply.refreshCount);
}

SellRateReply ReadSellRateReply(MessageReader& in) {
    SellRateReply reply;
    reply.gold = in.ReadInt64();
    reply.nextRefresh = in.ReadDouble();
    reply.rate = in.ReadInt32();
    reply.refreshCount = in.ReadInt32();
    return reply;
}

}  // namespace arpg::protocol
