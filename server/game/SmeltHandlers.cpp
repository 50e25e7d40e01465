#include "server/game/SmeltHandlers.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/EquipTables.h"
#include "gamedata/SkillTables.h"
#include "model/AwardDelivery.h"
#include "model/AwardItems.h"
#include "model/Const.h"
#include "model/EquipFactory.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/GsConst.h"
#include "model/MapRewardNet.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"
#include "protocol/SmeltMessages.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/Replies.h"
#include "server/game/DayCounters.h"
#include "server/game/HeldItems.h"

namespace arpg::server {
namespace {

using arpg::protocol::MessageReader;
using gamedata::equipCfgEntity;
using model::GamePlayer;
using model::MapRewardNet;
using model::SysBasicCfg;
using transport::QvNwkPacket;

// The smelting screen's selection slots: one smelt takes at most this many pieces.
constexpr size_t kMaxSmeltPieces = 10;
constexpr int32_t kForgeCounts[] = {1, 10, 100};
constexpr int32_t kEquipType = model::ToInt(model::Const::itemType::EQUIP) * model::GsConst::ITEM_TYPE_BASE;

// The reply texts; the client shows each as it is.
constexpr const char* kSmelted = "熔炼成功";
constexpr const char* kNothingToSmelt = "请选择要熔炼的装备";
constexpr const char* kTooManyPieces = "单次最多熔炼{0}件装备";  // the smelting screen's own text
constexpr const char* kRepeatedPiece = "熔炼装备重复";
constexpr const char* kPieceNotFound = "装备没有找到";
constexpr const char* kPieceWorn = "穿戴中的装备无法熔炼";
constexpr const char* kPieceLocked = "锁定的装备无法熔炼";
constexpr const char* kNoPieceRow = "装备配置数据没有找到";
constexpr const char* kSmeltFailed = "熔炼失败";
constexpr const char* kForged = "打造成功";
constexpr const char* kBadForgeCount = "打造次数错误";
constexpr const char* kNoOffer = "没有可打造的装备";
constexpr const char* kNoSmeltValue = "熔炼值不足";
constexpr const char* kBagFull = "背包空间不足";
constexpr const char* kRefreshed = "刷新成功";
constexpr const char* kNoGold = "钻石不足";
constexpr const char* kOfferShown = "";  // opening the forge has nothing to announce

// What a request's rule made of it. A refusal is answered with its reply and stores
// nothing; a failure part-way (the player half changed in memory) stores nothing either and
// is answered with a non-zero result, so the client applies no reply at all.
enum class Verdict { Done, Refused, Failed };

// Runs one request's rule on the session's player in one transaction. `rule(player,
// answer)` writes the whole reply into `answer`; without a character, or when the record
// does not read, the request is answered UserNotExists with no payload.
template <typename Rule>
QvNwkPacket Answer(GameContext& game, const QvNwkPacket& request, const char* what, Rule rule) {
    const int32_t playerId = game.SessionOf(request.GetPacketChannelID())->playerId;
    if (playerId == 0) {
        runtime::LogInfo("game: {} refused: no character entered", what);
        return MakeAck(request, protocol::kUserNotExists);
    }
    QvNwkPacket answer = MakeAck(request, protocol::kResultOk);
    Verdict verdict = Verdict::Failed;
    const ChangeStatus status = game.players.Change(playerId, [&](GamePlayer& player) {
        verdict = rule(player, answer);
        return verdict == Verdict::Done;
    });
    if (status == ChangeStatus::Saved || (status == ChangeStatus::Refused && verdict == Verdict::Refused))
        return answer;
    if (status == ChangeStatus::Refused) {
        runtime::LogError("game: {} of player {} failed part-way; nothing kept", what, playerId);
    } else {
        runtime::LogError("game: {} of player {} refused: the player record does not read", what, playerId);
    }
    return MakeAck(request, protocol::kUserNotExists);
}

// The balances every change record carries, as the player now holds them.
void SetBalances(MapRewardNet& reward, const GamePlayer& player) {
    reward.coin = player.getCoin();
    reward.gold = player.getGold();
    reward.exp = player.getExp();
}

// Whether the item's stack can take `count` more without passing the 64-bit range.
bool StackFits(const model::PlayerData& data, int32_t itemId, int64_t count) {
    const model::ItemEntity* stack = data.getItemByItemId(itemId);
    return !stack || stack->itemCount <= std::numeric_limits<int64_t>::max() - count;
}

// Adds `count` (above 0) of an item and notes its new total in the record; false when the
// item table has no such item.
bool AddStack(GamePlayer& player, int32_t itemId, int64_t count, MapRewardNet& reward) {
    const model::ItemEntity* stack = player.increaseTools(itemId, count);
    if (!stack) return false;
    reward.Items.push_back(std::make_unique<model::ItemEntity>(itemId, stack->itemCount));
    return true;
}

// ---- Smelting --------------------------------------------------------------------------

// What smelting a set of pieces gives: each piece's smeltGain in smelt value and, for a
// piece whose refine stones come back, the stones spent on it.
struct SmeltYield {
    int64_t smeltValue = 0;
    int64_t stones = 0;
};

// Why the pieces may not be smelted ("" when they may), with what they would give. Only
// distinct, unlocked, unworn bag pieces with an equipment row are smelted, at most 10.
std::string SmeltRefusal(const GamePlayer& player, const std::vector<int64_t>& ids, SmeltYield& yield) {
    if (ids.empty()) return kNothingToSmelt;
    if (ids.size() > kMaxSmeltPieces) return fmt::format(fmt::runtime(kTooManyPieces), kMaxSmeltPieces);
    std::vector<int64_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return kRepeatedPiece;
    const model::PlayerData& data = player.getPlayerData();
    for (const int64_t id : ids) {
        const model::EquipEntity* piece = data.getEquipById(id);  // the bag only: stored pieces stay
        if (!piece) return kPieceNotFound;
        if (piece->IsEquip(player)) return kPieceWorn;
        if (piece->IsILock) return kPieceLocked;
        const equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId);
        if (!row) return kNoPieceRow;
        yield.smeltValue += std::max(0, row->smeltGain);
        if (piece->IsCanBackXiLianShi()) yield.stones += std::max(0, piece->XiLianItemCount);
    }
    // The reply carries each gain as an i32; ten pieces of i32 values fit 64 bits.
    constexpr int64_t kMaxGain = std::numeric_limits<int32_t>::max();
    if (yield.smeltValue > kMaxGain || yield.stones > kMaxGain ||
        !StackFits(data, SysBasicCfg::RongLianId, yield.smeltValue) ||
        !StackFits(data, SysBasicCfg::XiLianShiId, yield.stones)) {
        return kSmeltFailed;
    }
    return {};
}

// Request: i32 n, n × i64 piece id. Reply: text, i64 coin, MapRewardNet (the new smelt
// value and stone totals), i32 n + n i64 pieces removed, i32 n + n (i32 item, i32 count)
// gained. A refusal names its reason, removes and gains nothing.
std::optional<QvNwkPacket> Smelt(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const std::vector<int64_t> ids = arpg::protocol::ReadIds(in, "smelted piece");
    in.Finish();
    return Answer(game, request, "smelt", [&](GamePlayer& player, QvNwkPacket& answer) {
        SmeltYield yield;
        const std::string why = SmeltRefusal(player, ids, yield);
        MapRewardNet reward;
        arpg::protocol::IdValues gained;
        if (why.empty()) {
            for (const int64_t id : ids) {
                if (!player.consumeEquip(id)) return Verdict::Failed;
            }
            const std::pair<int32_t, int64_t> gains[] = {{SysBasicCfg::RongLianId, yield.smeltValue},
                                                         {SysBasicCfg::XiLianShiId, yield.stones}};
            for (const auto& [itemId, count] : gains) {
                if (count <= 0) continue;
                if (!AddStack(player, itemId, count, reward)) return Verdict::Failed;
                gained.emplace_back(itemId, static_cast<int32_t>(count));
            }
        } else {
            runtime::LogInfo("game: smelt of {} pieces by player {} refused: {}", ids.size(), player.getId(),
                             why);
        }
        SetBalances(reward, player);
        answer.Write(why.empty() ? std::string(kSmelted) : why);
        answer.Write(player.getCoin());
        reward.WriteDate(answer, 0);
        arpg::protocol::WriteIds(answer, why.empty() ? ids : std::vector<int64_t>{});
        arpg::protocol::WriteIdValues(answer, gained);
        return why.empty() ? Verdict::Done : Verdict::Refused;
    });
}

// ---- Forging ---------------------------------------------------------------------------

// The row of the piece on offer, or null when nothing forgeable is offered.
const equipCfgEntity* OfferRow(model::StateEntity& state) {
    const model::EquipEntity* offer = state.getEquipSmeltCreateEntity();
    if (!offer || offer->equipId <= 0) return nullptr;
    const equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(offer->equipId);
    return row && row->forgeSmeltNeed > 0 ? row : nullptr;
}

// A new offer: a kind that is open, has a forge cost and that the player's profession may
// wear, from the highest level band the player has reached (the lowest band before that),
// drawn evenly on the server's source, other than `current` when the band has another. Its
// slots are one roll of the kind for the forge screen to list; each forge rolls its pieces
// anew. An empty piece when no kind qualifies.
std::unique_ptr<model::EquipEntity> RollOffer(const GamePlayer& player, int32_t current,
                                              model::RandomSource& random) {
    const auto& rows = gamedata::equipCfgDBModel::Instance().GetList();
    const auto forgeable = [&](const equipCfgEntity& row) {
        return row.isOpen > 0 && row.forgeSmeltNeed > 0 &&
               (row.profession == 0 || row.profession == player.getProf());
    };
    int32_t reached = std::numeric_limits<int32_t>::min();
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (const equipCfgEntity* row : rows) {
        if (!forgeable(*row)) continue;
        lowest = std::min(lowest, row->level);
        if (row->level <= player.getLevel()) reached = std::max(reached, row->level);
    }
    const int32_t band = reached == std::numeric_limits<int32_t>::min() ? lowest : reached;
    std::vector<const equipCfgEntity*> pool;
    for (const equipCfgEntity* row : rows) {
        if (forgeable(*row) && row->level == band) pool.push_back(row);
    }
    if (pool.size() > 1) std::erase_if(pool, [&](const equipCfgEntity* row) { return row->Id == current; });
    if (pool.empty()) return std::make_unique<model::EquipEntity>();
    const equipCfgEntity& row = *pool[size_t(random.RandomNumber(0, static_cast<int32_t>(pool.size())))];
    return model::EquipFactory::Create(row, false, random);
}

// How a forge reply ends: the client version its state record is written for, and whether
// the gold balance follows it.
struct ForgeTail {
    int32_t clientVersion = 0;
    bool withGold = false;
};

// The forge replies: text, MapRewardNet, the StateEntity written for the asking client's
// version, and for the offer and its refresh an i64 gold balance after them.
void WriteForgeReply(QvNwkPacket& answer, std::string_view text, MapRewardNet& reward, GamePlayer& player,
                     ForgeTail tail) {
    SetBalances(reward, player);
    answer.Write(std::string(text));
    reward.WriteDate(answer, 0);
    player.getPlayerData().stateEntity.WriteData(answer, tail.clientVersion);
    if (tail.withGold) answer.Write(player.getGold());
}

int32_t ClientVersionOf(GameContext& game, const QvNwkPacket& request) {
    return game.SessionOf(request.GetPacketChannelID())->clientVersion;
}

// Why the forge may not run `count` times ("" when it may).
std::string ForgeRefusal(GamePlayer& player, int32_t count) {
    if (std::find(std::begin(kForgeCounts), std::end(kForgeCounts), count) == std::end(kForgeCounts))
        return kBadForgeCount;
    const equipCfgEntity* row = OfferRow(player.getPlayerData().stateEntity);
    if (!row) return kNoOffer;
    if (player.getSmeltValue() < int64_t{row->forgeSmeltNeed} * count) return kNoSmeltValue;
    const int32_t room =
        player.getPlayerData().stateEntity.getEquipBagSize() - model::EquipUtil::getBagUsedCount(player);
    if (room < count) return kBagFull;
    return {};
}

// Request: i32 count (1, 10 or 100). Forges that many pieces of the kind on offer, each
// rolled anew, for count × its forgeSmeltNeed in smelt value, then offers a new kind.
// Reply: text, MapRewardNet (the pieces, the new smelt value total), StateEntity.
std::optional<QvNwkPacket> Forge(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const int32_t count = arpg::protocol::ReadInt32Field(in);
    in.Finish();
    const int32_t version = ClientVersionOf(game, request);
    return Answer(game, request, "forge", [&](GamePlayer& player, QvNwkPacket& answer) {
        MapRewardNet reward;
        const std::string why = ForgeRefusal(player, count);
        if (!why.empty()) {
            runtime::LogInfo("game: forge ×{} by player {} refused: {}", count, player.getId(), why);
            WriteForgeReply(answer, why, reward, player, {version, false});
            return Verdict::Refused;
        }
        model::StateEntity& state = player.getPlayerData().stateEntity;
        const equipCfgEntity& row = *OfferRow(state);
        if (!player.consumeTools(SysBasicCfg::RongLianId, int64_t{row.forgeSmeltNeed} * count))
            return Verdict::Failed;
        model::AwardItems pieces;
        pieces.addItem(kEquipType, row.Id, count);
        const model::AwardDelivery delivery(gamedata::equipCfgDBModel::Instance(), game.random);
        (void)delivery.Deliver(pieces, player, reward, nullptr);
        if (reward.EquipEntitys.size() != size_t(count)) return Verdict::Failed;
        const model::ItemEntity* smeltValue = player.getPlayerData().getItemByItemId(SysBasicCfg::RongLianId);
        reward.Items.push_back(
            std::make_unique<model::ItemEntity>(SysBasicCfg::RongLianId, smeltValue->itemCount));
        state.setEquipSmeltCreateEntity(RollOffer(player, row.Id, game.random));
        WriteForgeReply(answer, kForged, reward, player, {version, false});
        return Verdict::Done;
    });
}

// Request: none. Reply: text, MapRewardNet, StateEntity, i64 gold. Starts the day's free
// refreshes on a new server day and makes an offer when none stands.
std::optional<QvNwkPacket> ForgeInfo(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    in.Finish();
    const double now = game.clock.NowOle();
    const int32_t version = ClientVersionOf(game, request);
    return Answer(game, request, "forge info", [&](GamePlayer& player, QvNwkPacket& answer) {
        model::StateEntity& state = player.getPlayerData().stateEntity;
        StartServerDay(state, now);
        if (!OfferRow(state)) state.setEquipSmeltCreateEntity(RollOffer(player, 0, game.random));
        MapRewardNet reward;
        WriteForgeReply(answer, kOfferShown, reward, player, {version, true});
        return Verdict::Done;
    });
}

// Request: none. A new offer, free while the day's free refreshes last (2 a day on the
// server's clock), then for EQUIP_CREATE_REFRESH gold each: the price the forge screen
// shows. Reply as ForgeInfo's, the gold balance after the price.
std::optional<QvNwkPacket> ForgeRefresh(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    in.Finish();
    const double now = game.clock.NowOle();
    const int32_t version = ClientVersionOf(game, request);
    return Answer(game, request, "forge refresh", [&](GamePlayer& player, QvNwkPacket& answer) {
        model::StateEntity& state = player.getPlayerData().stateEntity;
        StartServerDay(state, now);
        const int32_t free = state.equipSmeltRefesh;
        MapRewardNet reward;
        if (free <= 0 && player.getGold() < SysBasicCfg::EQUIP_CREATE_REFRESH) {
            runtime::LogInfo("game: forge refresh by player {} refused: {} gold held", player.getId(),
                             player.getGold());
            WriteForgeReply(answer, kNoGold, reward, player, {version, true});
            return Verdict::Refused;
        }
        if (free > 0) {
            state.equipSmeltRefesh = free - 1;
        } else {
            state.equipSmeltRefesh = 0;
            if (!player.consumeGold(SysBasicCfg::EQUIP_CREATE_REFRESH)) return Verdict::Failed;
        }
        const model::EquipEntity* offer = state.getEquipSmeltCreateEntity();
        state.setEquipSmeltCreateEntity(RollOffer(player, offer ? offer->equipId : 0, game.random));
        WriteForgeReply(answer, kRefreshed, reward, player, {version, true});
        return Verdict::Done;
    });
}

// ---- Skills ----------------------------------------------------------------------------

// Why the learned skill may not go up a level (null when it may), with the items it takes
// (item id → count, 64-bit sums of the row's entries).
const char* SkillUpRefusal(const GamePlayer& player, const model::SkillEntity* skill,
                           std::map<int32_t, int64_t>& needs) {
    if (!skill) return "the skill is not learned";
    if (skill->skillLevel == std::numeric_limits<int32_t>::max()) return "the skill is at its top level";
    const auto* row = gamedata::SkillLevelUpCfgDBModel::Instance().GetSkillLevelUpCfgEntity(
        skill->skillId, skill->skillLevel);
    if (!row) return "the skill is at its top level";
    const size_t entries = std::min(row->itemIds.size(), row->itemCounts.size());
    for (size_t k = 0; k < entries; ++k) {
        if (row->itemCounts[k] > 0) needs[row->itemIds[k]] += row->itemCounts[k];
    }
    for (const auto& [itemId, count] : needs) {
        if (HeldCount(player.getPlayerData(), itemId) < count) return "the items it takes are short";
    }
    return nullptr;
}

// Request: i32 skill id. Raises a learned skill one level for the items of its
// SkillLevelUpCfg row at its current level (coin among them). Reply: bool ok; when ok, i32
// skill id, i32 new level, i64 coin, MapRewardNet (the new totals of the items taken).
std::optional<QvNwkPacket> SkillUp(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const int32_t skillId = arpg::protocol::ReadInt32Field(in);
    in.Finish();
    return Answer(game, request, "skill up", [&](GamePlayer& player, QvNwkPacket& answer) {
        model::SkillEntity* skill = player.getPlayerData().getSkillById(skillId);
        std::map<int32_t, int64_t> needs;
        if (const char* why = SkillUpRefusal(player, skill, needs)) {
            runtime::LogInfo("game: skill {} of player {} not raised: {}", skillId, player.getId(), why);
            answer.Write(false);
            return Verdict::Refused;
        }
        MapRewardNet reward;
        for (const auto& [itemId, count] : needs) {
            const model::ItemEntity* stack = player.consumeTools(itemId, count);
            if (!stack) return Verdict::Failed;
            reward.Items.push_back(std::make_unique<model::ItemEntity>(itemId, stack->itemCount));
        }
        ++skill->skillLevel;
        SetBalances(reward, player);
        answer.Write(true);
        arpg::protocol::WriteSkillUpHead(answer, {skillId, skill->skillLevel, player.getCoin()});
        reward.WriteDate(answer, 0);
        return Verdict::Done;
    });
}

}  // namespace

void AddSmeltHandlers(HandlerTable& table) {
    using transport::NPT_REQUEST;
    const HandlerEntry entries[] = {
        {NPT_REQUEST, Id(GameProtocol::RongLian), SessionNeed::Account, &Smelt},
        {NPT_REQUEST, Id(GameProtocol::RongLianCreate), SessionNeed::Account, &Forge},
        {NPT_REQUEST, Id(GameProtocol::RongLianInfo), SessionNeed::Account, &ForgeInfo},
        {NPT_REQUEST, Id(GameProtocol::RongLianRefresh), SessionNeed::Account, &ForgeRefresh},
        {NPT_REQUEST, Id(GameProtocol::SkillUp), SessionNeed::Account, &SkillUp},
    };
    table.Add(entries);
}

}  // namespace arpg::server
