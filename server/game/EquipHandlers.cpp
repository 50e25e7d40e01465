#include "server/game/EquipHandlers.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/EquipTables.h"
#include "model/Const.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "protocol/EquipMessages.h"
#include "protocol/MessageReader.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/Replies.h"
#include "server/game/DayCounters.h"
#include "server/game/EquipRules.h"
#include "server/game/HeldItems.h"

namespace arpg::server {
namespace {

namespace p = arpg::protocol;
using arpg::protocol::MessageReader;
using model::SysBasicCfg;
using transport::QvNwkPacket;

// Why a request was refused, as the text the client shows; null when its change was kept.
// No refusal holds the success word, or the client would read on.
using Refusal = const char*;

constexpr Refusal kBadRequest = "数据错误";
constexpr Refusal kNoPiece = "装备没有找到";
constexpr Refusal kNoRow = "装备配置数据没有找到";
constexpr Refusal kCoinShort = "金币不足";
constexpr Refusal kGoldShort = "仙石不足";

constexpr int32_t kMainRole = 1;  // the only role id a player has
constexpr int32_t kWear = 1, kTakeOff = 2, kWearInPlace = 3;
constexpr int32_t kSellAll = -1, kSellOtherProfessions = -2;

struct Outcome {
    // No character yet, or its record does not read: there is no player to show balances
    // of, so the request is answered with a failure code and no payload.
    bool noPlayer = false;
    Refusal refusal = nullptr;
};

// Runs `change` on the channel's player in one transaction: it gives null to keep what it
// did, or its refusal, and then nothing is kept. A refusal is logged.
template <typename Change>
Outcome ChangePlayer(GameContext& game, const QvNwkPacket& request, Change&& change) {
    const Session& session = *game.SessionOf(request.GetPacketChannelID());
    Outcome outcome;
    if (session.playerId == 0) {
        runtime::LogInfo("game: equipment request {} before a character entered", request.GetPacketID());
        outcome.noPlayer = true;
        return outcome;
    }
    const ChangeStatus status = game.players.Change(session.playerId, [&](model::GamePlayer& player) {
        outcome.refusal = change(player);
        return outcome.refusal == nullptr;
    });
    if (status == ChangeStatus::Saved) return outcome;
    outcome.noPlayer = status != ChangeStatus::Refused;
    runtime::LogInfo("game: equipment request {} of player {} refused: {}", request.GetPacketID(),
                     session.playerId,
                     outcome.noPlayer ? "the player record does not read" : outcome.refusal);
    return outcome;
}

// The acknowledgement that opens with `text`.
QvNwkPacket TextAck(const QvNwkPacket& request, std::string_view text) {
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    ack.Write(text);
    return ack;
}

QvNwkPacket NoPlayerAck(const QvNwkPacket& request) {
    return MakeAck(request, protocol::kUserNotExists);
}

const gamedata::equipCfgEntity* RowOf(const model::EquipEntity& piece) {
    return gamedata::equipCfgDBModel::Instance().Get(piece.equipId);
}

// The bag piece, else the storage piece, with that id.
model::EquipEntity* FindPiece(model::PlayerData& data, int64_t id) {
    if (id <= 0) return nullptr;
    if (model::EquipEntity* piece = data.getEquipById(id)) return piece;
    return data.getEquipByIdFromStorage(id);
}

// The stack of `itemId`, made empty when the player has none (the client makes the same
// when a reply sets its total).
model::ItemEntity& Stack(model::PlayerData& data, int32_t itemId) {
    if (model::ItemEntity* stack = data.getItemByItemId(itemId)) return *stack;
    return *data.addItemEntity(std::make_unique<model::ItemEntity>(itemId, 0));
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ---------------------------------------------------------------- wear and take off

// The piece's wear-level refine lowers the level it needs.
bool TooHighForRole(model::EquipEntity& piece, const gamedata::equipCfgEntity& row,
                    const model::RoleEntity& role) {
    (void)model::EquipUtil::refreshAttribute(&piece);
    const int64_t bonus = piece.attribute.getValue(model::Const::attr::Equipleveluse);
    return int64_t{row.level} - role.level - bonus > 0;
}

// The client's own wear rules, and the ones it leaves to the server: the piece must be of
// the role's profession, and only the worn piece can be taken off.
Refusal Dress(model::GamePlayer& player, const p::DressRoleRecord& asked) {
    if (asked.kind < kWear || asked.kind > kWearInPlace || asked.pieceId <= 0) return kBadRequest;
    if (asked.roleId != kMainRole) return "角色数据错误";
    model::PlayerData& data = player.getPlayerData();
    model::EquipEntity* piece = data.getEquipById(asked.pieceId);
    if (!piece) return kNoPiece;
    const gamedata::equipCfgEntity* row = RowOf(*piece);
    if (!row || row->part < 1 || row->part > model::RoleEntity::kParts - 1) return kNoRow;
    model::RoleEntity& role = data.MainRoleEntity;
    const int64_t worn = role.getPartEquipId(row->part);
    if (asked.kind == kTakeOff) {
        if (worn != piece->Id) return "装备已卸载过了";
        role.setPartEquipId(row->part, 0);
        return nullptr;
    }
    if (asked.kind == kWearInPlace && worn == 0) return "装备已卸载过了";
    if (worn == piece->Id) return "装备已穿戴";
    if (!row->IsCanEuiped(role.profession)) return "职业不符,无法装备";
    if (TooHighForRole(*piece, *row, role)) return "无法装备比角色等级高的装备";
    role.setPartEquipId(row->part, piece->Id);
    return nullptr;
}

// Request: DressRoleRecord. Reply: text; when kept, the record again and an i32 0.
std::optional<QvNwkPacket> DressRole(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const p::DressRoleRecord asked = p::ReadDressRole(in);
    in.Finish();
    const Outcome outcome =
        ChangePlayer(game, request, [&](model::GamePlayer& player) { return Dress(player, asked); });
    if (outcome.noPlayer) return NoPlayerAck(request);
    if (outcome.refusal) return TextAck(request, outcome.refusal);
    QvNwkPacket ack = TextAck(request, asked.kind == kTakeOff ? "卸下成功" : "穿戴成功");
    p::WriteDressRoleReply(ack, {asked, 0});
    return ack;
}

// ---------------------------------------------------------------- refine

struct RefineDone {
    p::XiLianStartHead head;
    model::EquipEntity preview;
};

// Pays the refine and rolls its preview; the piece keeps its refine slots until the
// preview is kept. Missing stones are bought at kRefineStoneGold each when asked. The stones
// count towards the piece's XiLianItemCount whether they were held or bought.
Refusal StartRefine(model::GamePlayer& player, const p::XiLianStartRequest& asked,
                    model::RandomSource& random, RefineDone& done) {
    model::PlayerData& data = player.getPlayerData();
    model::EquipEntity* piece = asked.pieceId > 0 ? data.getEquipById(asked.pieceId) : nullptr;
    if (!piece) return kNoPiece;
    const gamedata::equipCfgEntity* row = RowOf(*piece);
    if (!row) return kNoRow;
    const int32_t slots = RefineSlots(*row);
    if (slots <= 0) return "该装备无法洗炼";
    std::vector<int32_t> locked;
    for (const int32_t slot : {asked.lock1, asked.lock2}) {
        if (slot == -1) continue;
        // Only a slot that holds a refine can be kept, and each once.
        if (slot < 0 || slot >= slots || piece->addAttrType[size_t(slot)] <= 0 ||
            std::find(locked.begin(), locked.end(), slot) != locked.end())
            return kBadRequest;
        locked.push_back(slot);
    }
    if (std::ssize(locked) >= slots) return "没有可洗炼的属性";
    const int64_t stoneCost = RefineStoneCost(*row, locked.size());
    const int64_t coinCost = std::max(row->washCoinCost, 0);
    const int64_t held = std::max<int64_t>(HeldCount(data, SysBasicCfg::XiLianShiId), 0);
    const int64_t bought = std::max<int64_t>(stoneCost - held, 0);
    if (bought > 0 && !asked.autoBuy) return "洗炼石不足";
    const int64_t goldCost = bought * kRefineStoneGold;
    if (player.getCoin() < coinCost) return kCoinShort;
    if (player.getGold() < goldCost) return kGoldShort;
    if (coinCost > 0 && !player.consumeCoin(coinCost)) return kCoinShort;
    if (goldCost > 0 && !player.consumeGold(goldCost)) return kGoldShort;
    model::ItemEntity& stones = Stack(data, SysBasicCfg::XiLianShiId);
    stones.itemCount -= stoneCost - bought;
    piece->XiLianItemCount = ClampToInt32(int64_t{piece->XiLianItemCount} + stoneCost);
    const int32_t job = row->profession > 0 ? row->profession : player.getProf();
    done.preview = RollRefine(*piece, *row, job, locked, random);
    done.head = {player.getCoin(), player.getGold(), stones.itemCount, piece->XiLianItemCount};
    return nullptr;
}

// Request: XiLianStartRequest. Reply: text; when kept, XiLianStartHead and the preview
// piece, which the session keeps for 60008.
std::optional<QvNwkPacket> XiLianStart(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const p::XiLianStartRequest asked = p::ReadXiLianStart(in);
    in.Finish();
    RefineDone done;
    const Outcome outcome = ChangePlayer(game, request, [&](model::GamePlayer& player) {
        return StartRefine(player, asked, game.random, done);
    });
    if (outcome.noPlayer) return NoPlayerAck(request);
    if (outcome.refusal) return TextAck(request, outcome.refusal);
    QvNwkPacket ack = TextAck(request, "洗炼成功");
    p::WriteXiLianStartHead(ack, done.head);
    done.preview.WriteData(ack);
    game.SessionOf(request.GetPacketChannelID())
        ->refinePreviews.insert_or_assign(asked.pieceId, std::move(done.preview));
    return ack;
}

// Keeps the preview's refine slots on the piece; the rest of the piece stays as it is now
// (a lock or a baptize since the refine is not undone).
Refusal KeepRefine(model::GamePlayer& player, int64_t id, const model::EquipEntity* preview,
                   model::EquipEntity& kept) {
    if (!preview || preview->Id != id || id <= 0) return "没有可保存的洗炼属性";
    model::EquipEntity* piece = player.getPlayerData().getEquipById(id);
    if (!piece || piece->equipId != preview->equipId) return kNoPiece;
    piece->addAttrType = preview->addAttrType;
    piece->addAttrValue = preview->addAttrValue;
    kept = *piece;
    return nullptr;
}

// Request: i64 piece id. Reply: text; when kept, the piece (EquipEntity record).
std::optional<QvNwkPacket> XiLianSave(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const int64_t id = p::ReadPieceId(in);
    in.Finish();
    Session& session = *game.SessionOf(request.GetPacketChannelID());
    model::EquipEntity kept;
    const auto held = session.refinePreviews.find(id);
    const model::EquipEntity* preview = held == session.refinePreviews.end() ? nullptr : &held->second;
    const Outcome outcome = ChangePlayer(
        game, request, [&](model::GamePlayer& player) { return KeepRefine(player, id, preview, kept); });
    if (outcome.noPlayer) return NoPlayerAck(request);
    if (outcome.refusal) return TextAck(request, outcome.refusal);
    session.refinePreviews.erase(id);
    QvNwkPacket ack = TextAck(request, "保存成功");
    kept.WriteData(ack);
    return ack;
}

// ---------------------------------------------------------------- lock and storage

// Request: PieceFlagRecord, the lock flag the client sees on the piece. Reply: text; when
// kept, the piece's new lock flag and its id. A piece of the bag or the storage. The flag
// is the piece's state as the asker saw it, and the piece takes the other: a flag that is
// no longer the piece's (a second tap sent before the first reply) changes nothing.
std::optional<QvNwkPacket> Lock(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const p::PieceFlagRecord asked = p::ReadPieceFlag(in);
    in.Finish();
    bool locked = false;
    const Outcome outcome = ChangePlayer(game, request, [&](model::GamePlayer& player) -> Refusal {
        model::EquipEntity* piece = FindPiece(player.getPlayerData(), asked.pieceId);
        if (!piece) return kNoPiece;
        if (piece->IsILock != asked.flag) return piece->IsILock ? "装备已锁定" : "装备未锁定";
        piece->IsILock = locked = !asked.flag;
        return nullptr;
    });
    if (outcome.noPlayer) return NoPlayerAck(request);
    if (outcome.refusal) return TextAck(request, outcome.refusal);
    QvNwkPacket ack = TextAck(request, locked ? "锁定成功" : "解锁成功");
    p::WritePieceFlag(ack, {locked, asked.pieceId});
    return ack;
}

Refusal MoveStorage(model::GamePlayer& player, const p::PieceFlagRecord& asked) {
    model::PlayerData& data = player.getPlayerData();
    const model::StateEntity& state = data.stateEntity;
    if (asked.pieceId <= 0) return kNoPiece;
    if (asked.flag) {
        if (!data.getEquipByIdFromStorage(asked.pieceId)) return kNoPiece;
        if (model::EquipUtil::getBagUsedCount(player) >= state.getEquipBagSize()) return "背包已满";
        return data.moveEquipToBag(asked.pieceId) ? nullptr : kNoPiece;
    }
    if (!data.getEquipById(asked.pieceId)) return kNoPiece;
    if (data.checkEquipInDress(asked.pieceId)) return "穿戴中的装备无法存入仓库";
    if (std::ssize(data.StoryEntities) >= state.getEquipStorageSize()) return "仓库已满";
    return data.moveEquipToStorage(asked.pieceId) ? nullptr : kNoPiece;
}

// Request: PieceFlagRecord, the storage flag the client sees on the piece (true: it is in
// storage and goes to the bag). A flag that is no longer the piece's finds no piece where
// it says and changes nothing. Reply: text; when kept, the record again.
std::optional<QvNwkPacket> Storage(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const p::PieceFlagRecord asked = p::ReadPieceFlag(in);
    in.Finish();
    const Outcome outcome =
        ChangePlayer(game, request, [&](model::GamePlayer& player) { return MoveStorage(player, asked); });
    if (outcome.noPlayer) return NoPlayerAck(request);
    if (outcome.refusal) return TextAck(request, outcome.refusal);
    QvNwkPacket ack = TextAck(request, asked.flag ? "取出成功" : "存入成功");
    p::WritePieceFlag(ack, asked);
    return ack;
}

// ---------------------------------------------------------------- sale

// The bag pieces a selection names: not locked, not worn, with an equipment row, and of the
// quality, or that the profession cannot wear; every such piece for kSellAll.
std::vector<model::EquipEntity*> SelectedPieces(model::GamePlayer& player, int32_t selector) {
    model::PlayerData& data = player.getPlayerData();
    std::vector<model::EquipEntity*> chosen;
    for (const auto& piece : data.equipEntities) {
        if (!piece || piece->IsILock || data.checkEquipInDress(piece->Id)) continue;
        const gamedata::equipCfgEntity* row = RowOf(*piece);
        if (!row) continue;
        if (selector == kSellOtherProfessions && row->IsCanEuiped(player.getProf())) continue;
        if (selector > 0 && row->quality != selector) continue;
        chosen.push_back(piece.get());
    }
    return chosen;
}

// Sells at the rate the state holds, the one the client shows. The reply carries no rate,
// so a sale never draws the day's next one: the client's refresh (3000001), sent when its
// countdown ends, does. A piece that returns its refine stones (IsCanBackXiLianShi) gives
// them back to the stone stack. `sold` is filled with the balances even when the sale is
// refused, as the reply carries them either way.
Refusal Sell(model::GamePlayer& player, const p::SellRequest& asked, model::MapRewardNet& sold) {
    model::PlayerData& data = player.getPlayerData();
    const auto balances = [&] {
        sold.coin = player.getCoin();
        sold.gold = player.getGold();
        sold.exp = player.getExp();
    };
    balances();
    std::vector<model::EquipEntity*> chosen;
    if (asked.pieceId != 0) {
        if (asked.pieceId < 0 || asked.selector != 0) return kBadRequest;
        model::EquipEntity* piece = data.getEquipById(asked.pieceId);
        if (!piece) return kNoPiece;
        if (!RowOf(*piece)) return kNoRow;
        if (piece->IsILock) return "装备已锁定,无法出售";
        if (data.checkEquipInDress(piece->Id)) return "穿戴中的装备无法出售";
        chosen.push_back(piece);
    } else {
        const bool known = asked.selector == kSellAll || asked.selector == kSellOtherProfessions ||
                           (asked.selector >= 1 && asked.selector <= 5);
        if (!known) return kBadRequest;
        chosen = SelectedPieces(player, asked.selector);
        if (chosen.empty()) return "没有可出售的装备";
    }
    int64_t prices = 0;
    int64_t stones = 0;
    for (model::EquipEntity* piece : chosen) {
        prices += std::max(RowOf(*piece)->sellPrice, 0);
        if (piece->IsCanBackXiLianShi()) stones += std::max(piece->XiLianItemCount, 0);
        sold.EquipEntitys.push_back(data.removeEquipEntity(piece));
    }
    const int64_t gain = SaleValue(prices, data.stateEntity.RefreshfEquipSellRate);
    player.increaseCoin(gain);
    if (stones > 0) {
        model::ItemEntity& stack = Stack(data, SysBasicCfg::XiLianShiId);
        stack.itemCount += stones;
        sold.Items.push_back(std::make_unique<model::ItemEntity>(stack.itemId, stack.itemCount));
    }
    sold.addCoin = gain;
    balances();
    return nullptr;
}

// Request: SellRequest. Reply: text, then whatever it says, i64 coin and a MapRewardNet
// whose pieces are the ones sold and whose items are the new totals of the stacks that
// changed.
std::optional<QvNwkPacket> SellPieces(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const p::SellRequest asked = p::ReadSell(in);
    in.Finish();
    model::MapRewardNet sold;
    const Outcome outcome =
        ChangePlayer(game, request, [&](model::GamePlayer& player) { return Sell(player, asked, sold); });
    if (outcome.noPlayer) return NoPlayerAck(request);
    if (!outcome.refusal) {
        runtime::LogInfo("game: player {} sold {} piece(s) (piece {}, selector {}) for {} coin, coin now {}",
                         game.SessionOf(request.GetPacketChannelID())->playerId, sold.EquipEntitys.size(),
                         asked.pieceId, asked.selector, sold.addCoin, sold.coin);
    }
    // A refusal comes before anything is sold, so `sold` then holds the balances only.
    QvNwkPacket ack = TextAck(request, outcome.refusal ? outcome.refusal : "出售成功");
    ack.Write(sold.coin);
    sold.WriteDate(ack, 0);
    return ack;
}

// ---------------------------------------------------------------- baptize

Refusal Baptize(model::GamePlayer& player, int64_t id, model::RandomSource& random, p::BaptizeReply& done) {
    model::EquipEntity* piece = FindPiece(player.getPlayerData(), id);
    if (!piece) return kNoPiece;
    const gamedata::equipCfgEntity* row = RowOf(*piece);
    if (!row) return kNoRow;
    if (!CanBaptize(*piece, *row)) return "该装备无法洗礼";
    const int64_t cost = std::max(row->washCoinCost, 0);
    if (player.getCoin() < cost) return kCoinShort;
    if (cost > 0 && !player.consumeCoin(cost)) return kCoinShort;
    done.pieceId = piece->Id;
    done.attributes = RollBaptize(*piece, *row, random);
    return nullptr;
}

// Request: i64 piece id. Reply: text; when kept, BaptizeReply. Costs the row's washCoinCost,
// which the reply does not carry: the client learns the coin balance from the next reply
// that does (a sale, a refine, an enhance).
std::optional<QvNwkPacket> BaptizePiece(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const int64_t id = p::ReadPieceId(in);
    in.Finish();
    p::BaptizeReply done;
    const Outcome outcome = ChangePlayer(
        game, request, [&](model::GamePlayer& player) { return Baptize(player, id, game.random, done); });
    if (outcome.noPlayer) return NoPlayerAck(request);
    if (outcome.refusal) return TextAck(request, outcome.refusal);
    QvNwkPacket ack = TextAck(request, "洗礼成功");
    p::WriteBaptizeReply(ack, done);
    return ack;
}

// ---------------------------------------------------------------- enhance

constexpr int32_t kFirstPart = 1, kLastPart = 10;
static_assert(model::RoleEntity::kParts == p::kEnhanceSlots, "the reply carries every part slot");

// Pays the next level's costs and rolls it: success raises the level and clears the
// failures, a failure counts one more (the next chance is higher by FailAddRate).
Refusal Enhance(model::GamePlayer& player, int64_t part, model::RandomSource& random, bool& succeeded,
                p::EnhanceReply& done) {
    if (part < kFirstPart || part > kLastPart) return kBadRequest;
    model::PlayerData& data = player.getPlayerData();
    model::RoleEntity& role = data.MainRoleEntity;
    const auto index = static_cast<size_t>(part - 1);
    const int32_t level = role.Enhances[index];
    const gamedata::EquipEnhaCfgEntity* next = level < std::numeric_limits<int32_t>::max()
                                                   ? gamedata::EquipEnhaCfgDBModel::Instance().Get(level + 1)
                                                   : nullptr;
    if (!next) return "已达到最高强化等级";
    const int64_t coinCost = std::max(next->NeedCoin, 0);
    const int64_t stoneCost = std::max(next->NeedItem, 0);
    if (player.getCoin() < coinCost) return kCoinShort;
    if (HeldCount(data, SysBasicCfg::EnHanceItemId) < stoneCost) return "强化石不足";
    if (coinCost > 0 && !player.consumeCoin(coinCost)) return kCoinShort;
    if (stoneCost > 0 && !player.consumeTools(SysBasicCfg::EnHanceItemId, stoneCost)) return "强化石不足";
    succeeded = RollEnhance(EnhanceChance(*next, role.EnhanceFails[index]), random);
    if (succeeded) {
        role.Enhances[index] = level + 1;
        role.EnhanceFails[index] = 0;
    } else {
        role.EnhanceFails[index] = ClampToInt32(int64_t{role.EnhanceFails[index]} + 1);
    }
    for (size_t i = 0; i < role.Enhances.size(); ++i)
        done.levels.emplace_back(role.Enhances[i], role.EnhanceFails[i]);
    done.coin = player.getCoin();
    done.stones = ClampToInt32(HeldCount(data, SysBasicCfg::EnHanceItemId));
    return nullptr;
}

// Request: i64 part. Reply: text ("强化成功", or kEnhanceFailedText for a paid failure);
// either is followed by EnhanceReply with all 11 part slots. A refusal is its text alone,
// even without a player to change: the client's enhance-all pass goes on with each reply
// it reads, and a failure code would reach no parser and halt it.
std::optional<QvNwkPacket> EnhancePart(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const int64_t part = p::ReadEnhance(in);
    in.Finish();
    bool succeeded = false;
    p::EnhanceReply done;
    const Outcome outcome = ChangePlayer(game, request, [&](model::GamePlayer& player) {
        return Enhance(player, part, game.random, succeeded, done);
    });
    if (outcome.noPlayer) return TextAck(request, "角色数据错误");
    if (outcome.refusal) return TextAck(request, outcome.refusal);
    QvNwkPacket ack = TextAck(request, succeeded ? std::string_view("强化成功") : p::kEnhanceFailedText);
    p::WriteEnhanceReply(ack, done);
    return ack;
}

// ---------------------------------------------------------------- extensions

struct ExtendDone {
    int64_t gold = 0;
    transport::QvBuffer state;  // the StateEntity record as it is after the request
};

// One more bag or storage extension for equipExtendGoldCost × (extensions bought + 1) gold,
// up to the limit.
Refusal Extend(model::GamePlayer& player, bool storage, int32_t clientVersion, ExtendDone& done) {
    model::StateEntity& state = player.getPlayerData().stateEntity;
    int32_t& times = storage ? state.equipStorageExtendTimes : state.equipBagExtendTimes;
    const int32_t most = storage ? SysBasicCfg::equipStorageExtendTimes : SysBasicCfg::equipExtendTimes;
    const int64_t cost = int64_t{SysBasicCfg::equipExtendGoldCost} * (int64_t{std::max(times, 0)} + 1);
    Refusal refusal = nullptr;
    if (times >= most) {
        refusal = "扩展次数已用完";
    } else if (player.getGold() < cost || !player.consumeGold(cost)) {
        refusal = kGoldShort;
    } else {
        times = std::max(times, 0) + 1;
    }
    done.gold = player.getGold();
    state.WriteData(done.state, clientVersion);
    return refusal;
}

// No payload. Reply: text, then whatever it says, i64 gold and the StateEntity record (for
// the asking client's version).
template <bool Storage>
std::optional<QvNwkPacket> ExtendPlaces(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    in.Finish();
    ExtendDone done;
    const int32_t version = game.SessionOf(request.GetPacketChannelID())->clientVersion;
    const Outcome outcome = ChangePlayer(
        game, request, [&](model::GamePlayer& player) { return Extend(player, Storage, version, done); });
    if (outcome.noPlayer) return NoPlayerAck(request);
    QvNwkPacket ack = TextAck(request, outcome.refusal ? outcome.refusal : "扩展成功");
    ack.Write(done.gold);
    ack.WriteData(done.state.Bytes());
    return ack;
}

// ---------------------------------------------------------------- sale rate

// Once the rate has run out the refresh draws a new one for free. Otherwise it draws a new
// rate until the old one would have run out: kFreeSellRateRefreshes times a server day for
// free, then for RefreshfEquipSellRatePrice gold each.
Refusal RefreshSellRate(model::GamePlayer& player, double nowOle, model::RandomSource& random,
                        p::SellRateReply& done) {
    model::StateEntity& state = player.getPlayerData().stateEntity;
    StartServerDay(state, nowOle);
    Refusal refusal = nullptr;
    if (!RenewSellRateIfDue(state, nowOle, random)) {
        if (state.RefreshfEquipSellRateCount >= kFreeSellRateRefreshes &&
            !player.consumeGold(SysBasicCfg::RefreshfEquipSellRatePrice))
            refusal = "仙石不足,无法刷新";
        if (!refusal) {
            state.RefreshfEquipSellRate = NewSellRate(random);
            state.RefreshfEquipSellRateCount =
                ClampToInt32(int64_t{std::max(state.RefreshfEquipSellRateCount, 0)} + 1);
        }
    }
    done = {player.getGold(), state.NextRefreshfEquipSellRateTime, state.RefreshfEquipSellRate,
            state.RefreshfEquipSellRateCount};
    return refusal;
}

// No payload. Reply: text, then whatever it says, SellRateReply.
std::optional<QvNwkPacket> SellRate(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    in.Finish();
    p::SellRateReply done;
    const double now = game.clock.NowOle();
    const Outcome outcome = ChangePlayer(game, request, [&](model::GamePlayer& player) {
        return RefreshSellRate(player, now, game.random, done);
    });
    if (outcome.noPlayer) return NoPlayerAck(request);
    QvNwkPacket ack = TextAck(request, outcome.refusal ? outcome.refusal : "刷新成功");
    p::WriteSellRateReply(ack, done);
    return ack;
}

}  // namespace

void AddEquipHandlers(HandlerTable& table) {
    using transport::NPT_REQUEST;
    constexpr SessionNeed kAccount = SessionNeed::Account;
    const HandlerEntry entries[] = {
        {NPT_REQUEST, Id(GameProtocol::onEquipDressRole), kAccount, &DressRole},
        {NPT_REQUEST, Id(GameProtocol::onEquipXiLianStart), kAccount, &XiLianStart},
        {NPT_REQUEST, Id(GameProtocol::onEquipXiLianSave), kAccount, &XiLianSave},
        {NPT_REQUEST, Id(GameProtocol::OnEquipLock), kAccount, &Lock},
        {NPT_REQUEST, Id(GameProtocol::OnEquipStorage), kAccount, &Storage},
        {NPT_REQUEST, Id(GameProtocol::onEquipSell), kAccount, &SellPieces},
        {NPT_REQUEST, Id(GameProtocol::OnEquipBaptize), kAccount, &BaptizePiece},
        {NPT_REQUEST, Id(GameProtocol::onEquipEnhance), kAccount, &EnhancePart},
        {NPT_REQUEST, Id(GameProtocol::onEquipBagExtend), kAccount, &ExtendPlaces<false>},
        {NPT_REQUEST, Id(GameProtocol::onEquipStorageExtend), kAccount, &ExtendPlaces<true>},
        {NPT_REQUEST, Id(GameProtocol::RefreshfEquipSellRate), kAccount, &SellRate},
    };
    table.Add(entries);
}

}  // namespace arpg::server
