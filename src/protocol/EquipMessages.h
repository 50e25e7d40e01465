#pragma once
// The equipment requests and the plain parts of their replies, one writer and one reader
// each: the client's senders write the requests, the server's handlers read them; the
// server writes the replies, the client's parsers read them. A reply that embeds a piece,
// a reward or the day state carries the model's own record at the place its layout names.
//
// Every reply of these requests begins with a text (ReplyParts' Succeeded says whether
// the rest follows; the sale, the extensions and the sale-rate refresh always read on).

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"

namespace arpg::protocol {

// onEquipDressRole request: i32 kind (1 wear, 2 take off), i64 piece id, i32 role id.
// Its reply after a success text: the same three fields and an i32 the client skips.
struct DressRoleRecord {
    int32_t kind = 0;
    int64_t pieceId = 0;
    int32_t roleId = 0;
};
void WriteDressRole(transport::QvBuffer& out, const DressRoleRecord& record);
[[nodiscard]] DressRoleRecord ReadDressRole(MessageReader& in);
struct DressRoleReply {
    DressRoleRecord dress;
    int32_t unused = 0;
};
void WriteDressRoleReply(transport::QvBuffer& out, const DressRoleReply& reply);
[[nodiscard]] DressRoleReply ReadDressRoleReply(MessageReader& in);

// onEquipXiLianStart request: i64 piece id, i32 locked slot, i32 locked slot (-1 none),
// bool buy missing stones.
struct XiLianStartRequest {
    int64_t pieceId = 0;
    int32_t lock1 = -1;
    int32_t lock2 = -1;
    bool autoBuy = false;
};
void WriteXiLianStart(transport::QvBuffer& out, const XiLianStartRequest& request);
[[nodiscard]] XiLianStartRequest ReadXiLianStart(MessageReader& in);
// Its reply after a success text: i64 coin, i64 gold (balances), i64 refine-stone count
// (the stack's total), i32 stones spent on the piece so far; then the preview piece
// (an EquipEntity record).
struct XiLianStartHead {
    int64_t coin = 0;
    int64_t gold = 0;
    int64_t stones = 0;
    int32_t refineCount = 0;
};
void WriteXiLianStartHead(transport::QvBuffer& out, const XiLianStartHead& head);
[[nodiscard]] XiLianStartHead ReadXiLianStartHead(MessageReader& in);

// One i64 piece id: the onEquipXiLianSave and OnEquipBaptize requests. The save reply
// after a success text is the kept piece (an EquipEntity record).
void WritePieceId(transport::QvBuffer& out, int64_t pieceId);
[[nodiscard]] int64_t ReadPieceId(MessageReader& in);

// bool flag, i64 piece id: the OnEquipLock request (lock) and the OnEquipStorage request
// (the piece is in storage now), and both replies after a success text.
struct PieceFlagRecord {
    bool flag = false;
    int64_t pieceId = 0;
};
void WritePieceFlag(transport::QvBuffer& out, const PieceFlagRecord& record);
[[nodiscard]] PieceFlagRecord ReadPieceFlag(MessageReader& in);

// onEquipSell request: i64 piece id (0 for a selection), i32 selector: 0 that piece, a
// quality 1..5, -1 all, -2 the other professions' pieces. Its reply: text, i64 coin
// balance, then a MapRewardNet record whose pieces are the ones sold.
struct SellRequest {
    int64_t pieceId = 0;
    int32_t selector = 0;
};
void WriteSell(transport::QvBuffer& out, const SellRequest& request);
[[nodiscard]] SellRequest ReadSell(MessageReader& in);

// OnEquipBaptize reply after a success text: i64 piece id, i32 n, n × (i32 attribute id,
// i32 value).
struct BaptizeReply {
    int64_t pieceId = 0;
    IdValues attributes;
};
void WriteBaptizeReply(transport::QvBuffer& out, const BaptizeReply& reply);
[[nodiscard]] BaptizeReply ReadBaptizeReply(MessageReader& in);

// onEquipEnhance request: i64 part (1..10).
void WriteEnhance(transport::QvBuffer& out, int64_t part);
[[nodiscard]] int64_t ReadEnhance(MessageReader& in);
// Its reply after a text that succeeded or equals kEnhanceFailedText: i32 n, n × (i32
// enhance level, i32 fail count) from part 1 on, i64 coin balance, i32 enhance-stone
// count. The role has 11 part slots: more entries are malformed.
inline constexpr std::string_view kEnhanceFailedText = "强化失败,成功率上升";
inline constexpr int32_t kEnhanceSlots = 11;
struct EnhanceReply {
    IdValues levels;  // (level, fails) per part
    int64_t coin = 0;
    int32_t stones = 0;
};
void WriteEnhanceReply(transport::QvBuffer& out, const EnhanceReply& reply);
[[nodiscard]] EnhanceReply ReadEnhanceReply(MessageReader& in);

// onEquipBagExtend, onEquipStorageExtend: no payload. Reply: text, i64 gold balance, then
// the StateEntity record.

// RefreshfEquipSellRate: no payload. Reply: text, then i64 gold balance, f64 next refresh
// (OLE date), i32 rate, i32 refreshes today.
struct SellRateReply {
    int64_t gold = 0;
    double nextRefresh = 0.0;
    int32_t rate = 0;
    int32_t refreshCount = 0;
};
void WriteSellRateReply(transport::QvBuffer& out, const SellRateReply& reply);
[[nodiscard]] SellRateReply ReadSellRateReply(MessageReader& in);

}  // namespace arpg::protocol
