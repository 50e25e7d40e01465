/*
 * Sends the equipment requests over the game connection and applies their replies to the player's
 * pieces, currencies and open screens. A parser reads its reply to the end before it shows the
 * toast, and shows the toast before it asks ReplyPlayer for the player; with no player it stops
 * there. Only then does it change the model and afterwards redraw the screens, which are optional
 * and tested for null. Replies that do not name their piece or part take it from the request
 * packet handed in beside them. The senders change nothing locally, so the model follows the
 * server's answer.
 */
#include "net/EquipRequests.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "battle/GameManage2d.h"
#include "model/EquipUtil.h"
#include "model/MapRewardNet.h"
#include "model/PlayerEquipModule.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "net/GameReply.h"
#include "net/NetworkDispatcher.h"
#include "platform/runtime/Log.h"
#include "protocol/EquipMessages.h"
#include "screens/TianChuangEnumType.h"
#include "screens/UIBag.h"
#include "screens/UIEquipBaptize.h"
#include "screens/UIEquipInfo.h"
#include "screens/UISellMorePanel.h"
#include "screens/UITipPanel.h"
#include "screens/UIXiLianPoolPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::net {

namespace {

using transport::NPT_REQUEST;
using transport::QvNwkPacket;
using G = GameProtocol;

// One constant per message serves the sender, the parser's player and request lookups, and the
// registration at the end, which keeps the three in step.
constexpr uint32_t kDress = Id(G::onEquipDressRole);
constexpr uint32_t kXiLianStart = Id(G::onEquipXiLianStart);
constexpr uint32_t kXiLianSave = Id(G::onEquipXiLianSave);
constexpr uint32_t kLock = Id(G::OnEquipLock);
constexpr uint32_t kStorage = Id(G::OnEquipStorage);
constexpr uint32_t kSell = Id(G::onEquipSell);
constexpr uint32_t kBaptize = Id(G::OnEquipBaptize);
constexpr uint32_t kEnhance = Id(G::onEquipEnhance);
constexpr uint32_t kBagExtend = Id(G::onEquipBagExtend);
constexpr uint32_t kStorageExtend = Id(G::onEquipStorageExtend);
constexpr uint32_t kSellRate = Id(G::RefreshfEquipSellRate);

// The bag piece, else the storage piece, with that id.
model::EquipEntity* FindPiece(model::PlayerData& data, int64_t id) {
    // The lock and baptize replies use this because they may concern a stored piece. The refine
    // and dress replies look in the bag alone.
    if (model::EquipEntity* piece = data.getEquipById(id)) return piece;
    return data.getEquipByIdFromStorage(id);
}

// The text that opens a reply: on a text that does not succeed, the reply must end there;
// the toast is shown then and the parse ends (false).
bool ReadOnAfterText(protocol::MessageReader& in, std::string& text) {
    // The text is handed back on success too, without a toast: the caller shows it once the rest
    // of the reply has been read.
    text = in.ReadString();
    if (protocol::Succeeded(text)) return true;
    in.Finish();
    Toast(text);
    return false;
}

// The first refine slot not locked on the cultivation screen whose row the target pool
// marks as wanted for the preview's kind of piece: the congratulation tip shows it.
void ShowWantedRefine(const model::EquipEntity& preview, const screens::UIXiuXing* screen) {
    auto* pool = screens::UIXiLianPoolPanel::Instance();
    auto* tip = screens::UITipPanel::Instance();
    if (!pool || !tip) return;
    // Without a screen no locks are known, so every slot is considered. With slot 0 locked and
    // wanted rows in slots 0 and 2, slot 0 is skipped, slot 2 opens the tip and the return stops
    // the search, so one reply gives at most one tip.
    for (int32_t i = 0; i < int32_t(preview.addAttrType.size()); ++i) {
        if (screen && std::find(screen->XiLianLockIndexs.begin(), screen->XiLianLockIndexs.end(), i) !=
                          screen->XiLianLockIndexs.end())
            continue;
        const int32_t row = preview.addAttrType[size_t(i)];
        if (!pool->IsHaveXiLianId(preview.equipId, row)) continue;
        // A row without a text adds an empty string, and the tip still opens.
        tip->OpenPanel("恭喜", "洗炼出" + model::EquipEntity::GetExtString(row, 100).value_or(""),
                       screens::TianChuangEnumType::Tips);
        return;
    }
}

}  // namespace

// ---------------------------------------------------------------- senders

bool EquipRequests::onEquipDressRole(int64_t id, int32_t roleId, int32_t kind) {
    // The writers in these senders capture the arguments by reference, so SendGame has to run them
    // before the sender returns.
    return SendGame(kDress, NPT_REQUEST, [&](QvNwkPacket& p) {
        // The record's order differs from the parameters': onEquipDressRole(7, 2, 1) writes {1, 7,
        // 2}, that is kind, piece, role. Piece id and role id are both integers, so a swap could
        // compile unnoticed.
        protocol::WriteDressRole(p, {kind, id, roleId});
    });
}

bool EquipRequests::onEquipXiLianStart(int64_t id, int32_t lockIndex1, int32_t lockIndex2, bool isAutoBuy) {
    return SendGame(kXiLianStart, NPT_REQUEST, [&](QvNwkPacket& p) {
        protocol::WriteXiLianStart(p, {id, lockIndex1, lockIndex2, isAutoBuy});
    });
}

bool EquipRequests::onEquipXiLianSave(int64_t id) {
    return SendGame(kXiLianSave, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WritePieceId(p, id); });
}

bool EquipRequests::OnEquipLock(bool isLock, int64_t id) {
    return SendGame(kLock, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WritePieceFlag(p, {isLock, id}); });
}

bool EquipRequests::OnEquipStorage(bool isInStorage, int64_t id) {
    return SendGame(kStorage, NPT_REQUEST, [&](QvNwkPacket& p) {
        protocol::WritePieceFlag(p, {isInStorage, id});
    });
}

bool EquipRequests::onEquipSell(int64_t id, int32_t selector) {
    return SendGame(kSell, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteSell(p, {id, selector}); });
}

bool EquipRequests::OnEquipBaptize(int64_t id) {
    return SendGame(kBaptize, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WritePieceId(p, id); });
}

bool EquipRequests::onEquipEnhance(int64_t part) {
    return SendGame(kEnhance, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteEnhance(p, part); });
}

bool EquipRequests::onEquipBagExtend() {
    // The empty writer means the request has no body; the packet id alone says what is asked. The
    // storage extension and the sell-rate refresh work the same way.
    return SendGame(kBagExtend, NPT_REQUEST, [](QvNwkPacket&) {});
}

bool EquipRequests::onEquipStorageExtend() {
    return SendGame(kStorageExtend, NPT_REQUEST, [](QvNwkPacket&) {});
}

bool EquipRequests::onRefreshfEquipSellRate() {
    return SendGame(kSellRate, NPT_REQUEST, [](QvNwkPacket&) {});
}

// Gives the part the enhance-all pass goes to next, or 0 for a part outside 1 to 10, which callers
// take as "keep the selection". The table forms one ring through all ten parts: 1, 4, 7, 2, 5, 9,
// 10, 3, 8, 6 and back to 1. An edit must keep it a single ring, or a pass would repeat some parts
// and miss others.
int32_t EquipRequests::NextEnhancePart(int64_t part) {
    // Index p - 1 holds the part after p.
    constexpr int32_t kNext[10] = {4, 5, 8, 7, 9, 1, 2, 6, 10, 3};
    return part >= 1 && part <= 10 ? kNext[part - 1] : 0;
}

// ---------------------------------------------------------------- parsers

// Reply: text; on success i32 kind, i64 id, i32 role id, i32 (skipped).
void EquipRequests::OnParseDressRole(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    std::string text;
    if (!ReadOnAfterText(in, text)) return;
    const protocol::DressRoleReply reply = protocol::ReadDressRoleReply(in);
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kDress);
    if (!player) return;
    const auto& dress = reply.dress;
    // A false result ends the parse after the toast, with no slot or attribute redrawn.
    if (!model::PlayerEquipModule::onEquipDressRole(dress.pieceId, dress.roleId, dress.kind)) return;
    // The piece is looked up only to learn which slot to redraw. If the bag does not hold it, that
    // redraw is skipped but the attributes are still refreshed.
    if (const model::EquipEntity* piece = player->getPlayerData().getEquipById(dress.pieceId)) {
        if (auto* bag = screens::UIBag::Instance()) (void)bag->FlushEquip(PartOf(*piece));
    }
    FlushAtt();
}

// Reply: text; on success the XiLianStartHead, then the preview piece. The piece is the
// one the request named.
void EquipRequests::OnParseXiLianStart(QvNwkPacket& pkt, QvNwkPacket* pkt_rq) {
    // The success reply carries the preview but the parser needs the id of the piece being
    // refined, so the request is decoded first, even when the text turns out to be a refusal.
    protocol::MessageReader rq = RequestReader(pkt_rq, kXiLianStart);
    const protocol::XiLianStartRequest request = protocol::ReadXiLianStart(rq);
    protocol::MessageReader in(pkt);
    std::string text;
    if (!ReadOnAfterText(in, text)) return;
    const protocol::XiLianStartHead head = protocol::ReadXiLianStartHead(in);
    // Held by pointer because the cultivation screen takes ownership of it below. The bag piece
    // keeps its old attributes until a save reply arrives.
    auto preview = std::make_unique<model::EquipEntity>();
    preview->ReadData(pkt);
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kXiLianStart);
    if (!player) return;
    model::PlayerData& data = player->getPlayerData();
    // Coin, gold and stones arrive as new totals and are set, not added or subtracted.
    player->setCoin(head.coin);
    player->setGold(head.gold);
    SetStack(data, model::SysBasicCfg::XiLianShiId, head.stones);
    // A missing piece only costs the lock and the refine count; the preview below is still shown.
    if (model::EquipEntity* piece = data.getEquipById(request.pieceId)) {
        // A piece's first refine locks it, so it is not sold or smelted by accident. The
        // request names the flag the piece has now (unlocked), as the server reads it.
        if (piece->XiLianItemCount == 0 && !piece->IsILock) (void)OnEquipLock(piece->IsILock, piece->Id);
        piece->XiLianItemCount = head.refineCount;
    } else {
        runtime::LogWarn("refine reply for piece {}, which the bag does not hold", request.pieceId);
    }
    (void)model::EquipUtil::refreshAttribute(preview.get());
    auto* screen = screens::UIXiuXing::Instance();
    // Taken before the pointer is moved. Moving a unique_ptr hands over ownership but leaves the
    // object where it is, so the reference stays good while the screen holds the preview, or while
    // the local does when there is no screen.
    const model::EquipEntity& shown = *preview;
    if (screen) {
        screen->XiLian_Aft_Equip = std::move(preview);
        screen->FlushXiLian();
    }
    ShowWantedRefine(shown, screen);
}

// Reply: text; on success the kept piece, which replaces the bag piece the request named.
void EquipRequests::OnParseXiLianSave(QvNwkPacket& pkt, QvNwkPacket* pkt_rq) {
    protocol::MessageReader rq = RequestReader(pkt_rq, kXiLianSave);
    const int64_t id = protocol::ReadPieceId(rq);
    protocol::MessageReader in(pkt);
    std::string text;
    if (!ReadOnAfterText(in, text)) return;
    model::EquipEntity kept;
    kept.ReadData(pkt);
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kXiLianSave);
    if (!player) return;
    auto* screen = screens::UIXiuXing::Instance();
    // The preview is dropped before the bag piece changes, and the screen is redrawn at the very
    // end, so that redraw finds no preview and the piece already replaced.
    if (screen) screen->XiLian_Aft_Equip.reset();
    // The kept piece is copied over the existing object, so its address in the bag does not
    // change. The copy takes in every copied field of the record, which is why the attributes are
    // refreshed afterwards.
    if (model::EquipEntity* piece = player->getPlayerData().getEquipById(id)) {
        *piece = kept;
        (void)model::EquipUtil::refreshAttribute(piece);
        // Only a worn piece counts for its slot and the fight attributes; for any other, the
        // screen redraw below is enough.
        if (piece->IsEquip(*player)) {
            if (auto* bag = screens::UIBag::Instance()) (void)bag->FlushEquip(PartOf(*piece));
            FlushAtt();
        }
    } else {
        runtime::LogWarn("refine keep reply for piece {}, which the bag does not hold", id);
    }
    if (screen) screen->FlushXiLian();
}

// Reply: text; on success bool lock, i64 id.
void EquipRequests::OnParseLock(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    std::string text;
    if (!ReadOnAfterText(in, text)) return;
    const protocol::PieceFlagRecord lock = protocol::ReadPieceFlag(in);
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kLock);
    if (!player) return;
    // When neither the bag nor the storage holds the piece, the parse ends silently, after the
    // toast.
    model::EquipEntity* piece = FindPiece(player->getPlayerData(), lock.pieceId);
    if (!piece) return;
    // The flag comes from the reply, not from the request, so the piece takes the state the server
    // reports.
    piece->IsILock = lock.flag;
    if (auto* info = screens::UIEquipInfo::Instance()) info->Flush();
    RedrawBagFor(*player, *piece);
}

// Reply: text; on success bool (the piece was in storage), i64 id.
void EquipRequests::OnParseStorage(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    std::string text;
    if (!ReadOnAfterText(in, text)) return;
    const protocol::PieceFlagRecord move = protocol::ReadPieceFlag(in);
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kStorage);
    if (!player) return;
    model::PlayerData& data = player->getPlayerData();
    // The flag names the side the piece leaves: true takes it from storage to the bag, false from
    // the bag to storage. A move that fails is only logged, and the bag is redrawn in either case.
    const bool moved = move.flag ? data.moveEquipToBag(move.pieceId) : data.moveEquipToStorage(move.pieceId);
    if (!moved)
        runtime::LogWarn("storage reply moves piece {}, which is not where it comes from", move.pieceId);
    if (auto* bag = screens::UIBag::Instance()) bag->Flush();
}

// Reply: text (read on whatever it says), i64 coin, MapRewardNet: its stacks are new
// totals and its pieces are the ones sold.
void EquipRequests::OnParseSell(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    // No success test here: coin and rewards follow the text even when it is a refusal, so using
    // ReadOnAfterText would break on such a reply.
    const std::string text = in.ReadString();
    const int64_t coin = in.ReadInt64();
    model::MapRewardNet sold;
    sold.ReadData(pkt);
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kSell);
    if (!player) return;
    player->setCoin(coin);
    // A stack of 10 with an item count of 50 in the reply becomes 50, not 60.
    for (const auto& item : sold.Items)
        SetStack(player->getPlayerData(), item->itemId, item->itemCount);
    // The pieces in the reply serve only for their ids; the player's own pieces are the ones
    // removed.
    for (const auto& piece : sold.EquipEntitys)
        (void)player->consumeEquip(piece->Id);
    if (auto* sale = screens::UISellMorePanel::Instance()) sale->FlushSell();
    if (auto* bag = screens::UIBag::Instance()) bag->Flush();
}

// Reply: text; on success i64 id, i32 n, n × (attribute, value).
void EquipRequests::OnParseBaptize(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    std::string text;
    if (!ReadOnAfterText(in, text)) return;
    const protocol::BaptizeReply reply = protocol::ReadBaptizeReply(in);
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kBaptize);
    if (!player) return;
    model::EquipEntity* piece = FindPiece(player->getPlayerData(), reply.pieceId);
    if (!piece) {
        runtime::LogWarn("baptize reply for piece {}, which the player does not hold", reply.pieceId);
        return;
    }
    // Overwrites just the attributes listed, leaving the others as they were. The refresh has to
    // follow the loop so that it works from the new values.
    for (const auto& [attr, value] : reply.attributes)
        piece->setAttr(attr, value);
    (void)model::EquipUtil::refreshAttribute(piece);
    if (auto* baptize = screens::UIEquipBaptize::Instance()) baptize->Flush();
    if (auto* info = screens::UIEquipInfo::Instance()) info->Flush();
    if (auto* bag = screens::UIBag::Instance()) bag->Flush();
    // The full bag redraw above happens for any piece; the slot and the fight attributes are
    // redone only when the piece is worn.
    if (piece->IsEquip(*player)) {
        if (auto* bag = screens::UIBag::Instance()) (void)bag->FlushEquip(PartOf(*piece));
        FlushAtt();
    }
}

// Reply: text; when it succeeded or is kEnhanceFailedText, the EnhanceReply. The
// enhance-all pass advances whatever the text.
void EquipRequests::OnParseEnhance(QvNwkPacket& pkt, QvNwkPacket* pkt_rq) {
    protocol::MessageReader rq = RequestReader(pkt_rq, kEnhance);
    // The reply does not say which part was enhanced, and the pass below needs it to find the next
    // one.
    const int64_t part = protocol::ReadEnhance(rq);
    protocol::MessageReader in(pkt);
    const std::string text = in.ReadString();
    // The raised-rate text holds the success word too, yet it is a failure: the levels
    // and counts change, the fight attributes do not.
    const bool failedUp = text == protocol::kEnhanceFailedText;
    const bool succeeded = protocol::Succeeded(text) && !failedUp;
    // Stays empty on any other text, and then the reply must end right after the text. The later
    // steps test it instead of testing the text again.
    std::optional<protocol::EnhanceReply> reply;
    if (succeeded || failedUp) reply = protocol::ReadEnhanceReply(in);
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kEnhance);
    if (!player) return;
    auto* screen = screens::UIXiuXing::Instance();
    if (reply) {
        model::RoleEntity& role = player->getPlayerData().getMainRole();
        // Entry i belongs to index i of both arrays: the pair's first value is the level, the
        // second the count of failures.
        for (size_t i = 0; i < reply->levels.size(); ++i) {
            role.Enhances[i] = reply->levels[i].first;
            role.EnhanceFails[i] = reply->levels[i].second;
        }
        player->setCoin(reply->coin);
        // The stone total is written only to a stack the player already has; no stack is made for
        // it.
        if (model::ItemEntity* stones =
                player->getPlayerData().getItemByItemId(model::SysBasicCfg::EnHanceItemId))
            stones->itemCount = reply->stones;
        if (screen) screen->FlushEnhance();
    }
    if (screen) {
        const int32_t next = NextEnhancePart(part);
        // The counter includes the reply being handled. Starting at 3 on part 1, this reply leaves
        // 2 and calls EnHance for part 4, the next leaves 1 and calls it for part 7. The third
        // finds 1, so it takes the other branch: the flag is cleared and part 2 is selected, with
        // no further call. The selection must be set before EnHance, which is given it.
        if (screen->Enhance_AllPart > 1) {
            --screen->Enhance_AllPart;
            if (next != 0) screen->Enhance_SelectPart = next;
            screen->FlushEnhance();
            if (auto* battle = battle::GameManage2d::Instance()) battle->EnHance(screen->Enhance_SelectPart);
        } else if (screen->Is_Enhance_AllPart) {
            screen->Is_Enhance_AllPart = false;
            if (next != 0) screen->Enhance_SelectPart = next;
            screen->FlushEnhance();
        }
    }
    // Last, so the levels are already in the role. A failed raise skips it although its levels and
    // counts were stored.
    if (succeeded) FlushAtt();
}

// Reply of both extensions: text (read on whatever it says), i64 gold, StateEntity.
void EquipRequests::OnParseExtend(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const std::string text = in.ReadString();
    const int64_t gold = in.ReadInt64();
    // The state record is first read into a scratch entity, so the player's own is untouched until
    // the reply has ended properly and a player is known. ReadInto then applies the kept record.
    KeptRecord state;
    model::StateEntity scratch;
    state.Take(in, scratch);
    in.Finish();
    Toast(text);
    // Two message ids share this parser, so the id is taken from the packet instead of from a
    // constant.
    model::GamePlayer* player = ReplyPlayer(pkt.GetPacketID());
    if (!player) return;
    player->setGold(gold);
    state.ReadInto(player->getPlayerData().stateEntity);
    if (auto* bag = screens::UIBag::Instance()) bag->Flush();
}

// Reply: text (read on whatever it says), SellRateReply.
void EquipRequests::OnParseSellRate(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const std::string text = in.ReadString();
    const protocol::SellRateReply reply = protocol::ReadSellRateReply(in);
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kSellRate);
    if (!player) return;
    // Gold is the total left, and the three sell-rate fields are replaced together so that rate,
    // count and next refresh time come from the same reply. The sale screen is redrawn after them.
    player->setGold(reply.gold);
    model::StateEntity& state = player->getPlayerData().stateEntity;
    state.NextRefreshfEquipSellRateTime = reply.nextRefresh;
    state.RefreshfEquipSellRate = reply.rate;
    state.RefreshfEquipSellRateCount = reply.refreshCount;
    if (auto* sale = screens::UISellMorePanel::Instance()) sale->FlushSell();
}

// Ties each reply id to its parser. A new request needs its row here as well as its sender; both
// extension ids deliberately lead to the same function, since their replies have one layout.
void RegisterEquipParsers(NetworkDispatcher& hub) {
    const std::pair<uint32_t, DgtParsePacket> parsers[] = {
        {kBagExtend, &EquipRequests::OnParseExtend},
        {kStorageExtend, &EquipRequests::OnParseExtend},
        {kSell, &EquipRequests::OnParseSell},
        {kStorage, &EquipRequests::OnParseStorage},
        {kLock, &EquipRequests::OnParseLock},
        {kDress, &EquipRequests::OnParseDressRole},
        {kBaptize, &EquipRequests::OnParseBaptize},
        {kEnhance, &EquipRequests::OnParseEnhance},
        {kSellRate, &EquipRequests::OnParseSellRate},
        {kXiLianStart, &EquipRequests::OnParseXiLianStart},
        {kXiLianSave, &EquipRequests::OnParseXiLianSave},
    };
    AddParsers(hub, parsers);
}

}  // namespace arpg::net
