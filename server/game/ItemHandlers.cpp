#include "server/game/ItemHandlers.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "framework/IllegalWordsDetection.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "model/AwardDelivery.h"
#include "model/AwardItems.h"
#include "model/Const.h"
#include "model/GamePlayer.h"
#include "model/GsConst.h"
#include "model/MapRewardNet.h"
#include "model/SkillEntity.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/OleDate.h"
#include "protocol/ItemMessages.h"
#include "protocol/MessageReader.h"
#include "server/GameService.h"
#include "server/Protocol.h"
#include "server/Replies.h"
#include "server/StarterPlayer.h"
#include "server/game/DayCounters.h"
#include "server/game/HeldItems.h"

namespace arpg::server {
namespace {

namespace proto = arpg::protocol;
using model::SysBasicCfg;
using proto::MessageReader;
using transport::QvNwkPacket;

// What the client shows for a refusal (the replies carry the text).
constexpr const char* kBoughtText = "购买成功";
constexpr const char* kNoSuchSlotText = "商品不存在";
constexpr const char* kBadCountText = "数量不正确";
constexpr const char* kDailyLimitText = "今日购买次数已达上限";
constexpr const char* kLevelTooLowText = "等级不足";
constexpr const char* kNoCoinText = "灵石不足";
constexpr const char* kNoGoldText = "仙石不足";
constexpr const char* kNoHonourText = "荣誉不足";
constexpr const char* kNotForSaleText = "该商品无法购买";
constexpr const char* kNotUsableText = "该物品不能直接使用";
constexpr const char* kTooFewText = "物品数量不足";
constexpr const char* kBuffFullText = "经验加成时间已达上限";
constexpr const char* kNoProfessionText = "职业不存在";
constexpr const char* kSameProfessionText = "已是该职业";
constexpr const char* kNoJobItemText = "缺少转职令";
constexpr const char* kUnknownCodeText = "礼包码无效";
constexpr const char* kUsedCodeText = "礼包码已使用";
constexpr const char* kFailedText = "操作失败";

constexpr int32_t kToolType =
    static_cast<int32_t>(model::Const::itemType::TOOL) * model::GsConst::ITEM_TYPE_BASE;
constexpr int32_t kNoDailyLimit = std::numeric_limits<int32_t>::max();
// Purchases of a slot without a daily limit, at most, in one request.
constexpr int32_t kMaxUnlimitedPurchase = 9999;
// Server seconds of experience buff one experience item gives, and how far ahead the buff
// may run at most.
constexpr double kExpItemSeconds = 30 * 60;
constexpr double kMaxExpBuffSeconds = 30 * 86400.0;
// Settings a player record may hold (the settings screen has twelve).
constexpr std::size_t kMaxSettings = 64;
// The server clock counts in days, so a wait of whole seconds comes back a hair short.
constexpr double kClockSlackSeconds = 0.001;
constexpr double kSecondsPerDay = 86400.0;

// ---------------------------------------------------------------- the item tables in the file

// Purchases of shop slots per server day (only the latest day a slot was bought on) and
// the gift codes each player used. Made on first use, in the request's own transaction.
void EnsureItemTables(SQLite::Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS shop_day_buys ("
        "  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
        "  slot      INTEGER NOT NULL,"
        "  day       INTEGER NOT NULL,"  // the server day (ShopDay)
        "  bought    INTEGER NOT NULL,"
        "  PRIMARY KEY (player_id, slot));"
        "CREATE TABLE IF NOT EXISTS gift_code_uses ("
        "  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
        "  code      TEXT NOT NULL,"
        "  used_at   REAL NOT NULL,"  // server clock, OLE date
        "  PRIMARY KEY (player_id, code))");
}

int32_t BoughtToday(SQLite::Database& db, int32_t playerId, int32_t slot, int32_t day) {
    SQLite::Statement query(db,
                            "SELECT bought FROM shop_day_buys WHERE player_id = ? AND slot = ? AND day = ?");
    query.bind(1, playerId);
    query.bind(2, slot);
    query.bind(3, day);
    return query.executeStep() ? query.getColumn(0).getInt() : 0;
}

void SetBoughtToday(SQLite::Database& db, int32_t playerId, int32_t slot, int32_t day, int32_t bought) {
    SQLite::Statement upsert(db,
                             "INSERT INTO shop_day_buys (player_id, slot, day, bought) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (player_id, slot) DO UPDATE SET day = excluded.day, bought = "
                             "excluded.bought");
    upsert.bind(1, playerId);
    upsert.bind(2, slot);
    upsert.bind(3, day);
    upsert.bind(4, bought);
    upsert.exec();
}

proto::IdValues BoughtOnDay(SQLite::Database& db, int32_t playerId, int32_t day) {
    SQLite::Statement query(db,
                            "SELECT slot, bought FROM shop_day_buys WHERE player_id = ? AND day = ? "
                            "ORDER BY slot");
    query.bind(1, playerId);
    query.bind(2, day);
    proto::IdValues bought;
    while (query.executeStep())
        bought.emplace_back(query.getColumn(0).getInt(), query.getColumn(1).getInt());
    return bought;
}

bool UsedCode(SQLite::Database& db, int32_t playerId, const std::string& code) {
    SQLite::Statement query(db, "SELECT 1 FROM gift_code_uses WHERE player_id = ? AND code = ?");
    query.bind(1, playerId);
    query.bind(2, code);
    return query.executeStep();
}

void MarkCodeUsed(SQLite::Database& db, int32_t playerId, const std::string& code, double nowOle) {
    SQLite::Statement insert(db, "INSERT INTO gift_code_uses (player_id, code, used_at) VALUES (?, ?, ?)");
    insert.bind(1, playerId);
    insert.bind(2, code);
    insert.bind(3, nowOle);
    insert.exec();
}

// Whether another player carries the name (names compare as the players table does).
bool NameTaken(SQLite::Database& db, int32_t playerId, const std::string& name) {
    SQLite::Statement query(db, "SELECT 1 FROM players WHERE name = ? AND id <> ?");
    query.bind(1, name);
    query.bind(2, playerId);
    return query.executeStep();
}

void StoreName(SQLite::Database& db, int32_t playerId, const std::string& name) {
    SQLite::Statement update(db, "UPDATE players SET name = ? WHERE id = ?");
    update.bind(1, name);
    update.bind(2, playerId);
    update.exec();
}

// ---------------------------------------------------------------- shared rules

// The day the shop's daily limits count in: the server day (DayCounters) under its whole-day
// key, as UserData.Day keeps it, so they start again when the state's daily counters do.
int32_t ShopDay(const ServerClock& clock) {
    return ServerDayAt(clock.NowOle()).value_or(ServerDay{}).oleDay;
}

int32_t PlayerOf(GameContext& game, const QvNwkPacket& packet) {
    return game.SessionOf(packet.GetPacketChannelID())->playerId;
}

// A date the state keeps, as the OLE date the wire carries.
double OleOf(const runtime::DateTime& date) {
    return runtime::OleFromDateTime(date);
}

// Runs one request's change. Empty when it was kept; else the reason for the log, and
// `shown` holds the client's text (a general one when the change left none).
std::string RunChange(GameContext& game, int32_t playerId, std::string& shown,
                      const PlayerStore::PlayerTableChange& change) {
    std::string reason = "no character entered";
    if (playerId != 0) {
        switch (game.players.ChangeWithTables(playerId, change)) {
            case ChangeStatus::Saved:
                return {};
            case ChangeStatus::Refused:
                reason = shown.empty() ? "refused" : shown;
                break;
            case ChangeStatus::NoPlayer:
                reason = "no player record";
                break;
            case ChangeStatus::Unreadable:
                reason = "the player record does not read";
                break;
        }
    }
    if (shown.empty()) shown = kFailedText;
    return reason;
}

void LogRefusal(uint32_t id, int32_t playerId, const std::string& reason) {
    runtime::LogInfo("game: request {} of player {} refused: {}", id, playerId, reason);
}

// Gold, coin or honour by the shop's currency number (1 coin, 2 gold, 3 honour); null for
// any other currency.
struct Currency {
    int32_t itemId;
    const char* shortText;
};
const Currency* CurrencyOf(int32_t currency) {
    static constexpr Currency kCoin{SysBasicCfg::CoinId, kNoCoinText};
    static constexpr Currency kGold{SysBasicCfg::GoldId, kNoGoldText};
    static constexpr Currency kHonour{SysBasicCfg::RongYuId, kNoHonourText};
    switch (currency) {
        case 1:
            return &kCoin;
        case 2:
            return &kGold;
        case 3:
            return &kHonour;
        default:
            return nullptr;
    }
}

// Takes `amount` (above 0, covered: the caller checked) from the stack.
void Pay(model::GamePlayer& player, int32_t itemId, int64_t amount) {
    player.getPlayerData().getItemByItemId(itemId)->itemCount -= amount;
}

// ---------------------------------------------------------------- 100023 arena fights and challenge attempts

struct AttemptKind {
    const char* name;
    int32_t price;  // the first attempt of the day; each further one costs one step more
    int32_t dailyLimit;
    int32_t levelNeeded;
    int32_t model::StateEntity::*bought;
    int32_t model::StateEntity::*left;
};

constexpr AttemptKind kArenaFights{"arena fights",
                                   SysBasicCfg::pvpBuyPrice,
                                   SysBasicCfg::pvpBuyCount,
                                   SysBasicCfg::pvpLimit,
                                   &model::StateEntity::pvpDayBuyTimes,
                                   &model::StateEntity::pvpDayTimes};
constexpr AttemptKind kChallenges{"challenge attempts",
                                  SysBasicCfg::TiaoZhanBuyPrice,
                                  SysBasicCfg::TiaoZhanBuyCount,
                                  SysBasicCfg::TiaoZanLimit,
                                  &model::StateEntity::TiaoZhanDayBuyTimes,
                                  &model::StateEntity::TiaoZhanDayTimes};

// The k-th attempt bought today (k from 1) costs price × k, so `count` more after `bought`
// cost price × ((bought + 1) + … + (bought + count)). Both are at most the daily limit.
int64_t AttemptsCost(int64_t price, int64_t bought, int64_t count) {
    return price * (count * bought + count * (count + 1) / 2);
}

// Reply: text, i32 kind; when the text is exactly "成功", BoughtTimes.
void BuyAttempts(GameContext& game, uint32_t id, int32_t playerId, const proto::ItemCountRequest& asked,
                 QvNwkPacket& ack) {
    const double now = game.clock.NowOle();
    const AttemptKind& kind = asked.itemId == proto::kBuyArenaFights ? kArenaFights : kChallenges;
    std::string why;
    proto::BoughtTimes times;
    const std::string refused =
        RunChange(game, playerId, why, [&](model::GamePlayer& player, SQLite::Database&) {
            model::StateEntity& state = player.getPlayerData().stateEntity;
            StartServerDay(state, now);
            const int64_t bought = state.*kind.bought;
            const int64_t left = state.*kind.left;
            if (player.getLevel() < kind.levelNeeded)
                why = kLevelTooLowText;
            else if (asked.count <= 0 || bought < 0 || left < 0)
                why = kBadCountText;
            else if (asked.count > kind.dailyLimit - bought)
                why = kDailyLimitText;
            if (!why.empty()) return false;
            const int64_t cost = AttemptsCost(kind.price, bought, asked.count);
            if (HeldCount(player.getPlayerData(), SysBasicCfg::GoldId) < cost) {
                why = kNoGoldText;
                return false;
            }
            if (left + asked.count > std::numeric_limits<int32_t>::max()) {
                why = kBadCountText;
                return false;
            }
            Pay(player, SysBasicCfg::GoldId, cost);
            state.*kind.bought = static_cast<int32_t>(bought + asked.count);
            state.*kind.left = static_cast<int32_t>(left + asked.count);
            times = {player.getGold(), state.*kind.bought, state.*kind.left};
            return true;
        });
    if (!refused.empty()) {
        LogRefusal(id, playerId, std::string(kind.name) + ": " + refused);
        ack.Write(why);
        ack.Write(asked.itemId);
        return;
    }
    ack.Write(std::string(proto::kSuccessWord));
    ack.Write(asked.itemId);
    proto::WriteBoughtTimes(ack, times);
}

// ---------------------------------------------------------------- 100023 shop slots

// The price of one purchase: below 100 % the smallest whole number not below
// Price × discount × 0.01, the product in single precision and read to 7 significant
// digits first: the shop screen works its price out so, and the server charges what the
// screen shows.
int64_t UnitPrice(const gamedata::shopCfgEntity& row) {
    constexpr int kPriceDigits = 7;
    if (row.discount >= 100) return row.Price;
    const float product = static_cast<float>(int64_t{row.Price} * row.discount) * 0.01f;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.*g", kPriceDigits, static_cast<double>(product));
    return runtime::ToInt64(std::ceil(std::strtod(digits, nullptr)));
}

// Why the slot cannot be bought `count` times now, or null.
const char* PurchaseRefusal(const gamedata::shopCfgEntity& row, int32_t count, int32_t boughtToday) {
    if (count <= 0) return kBadCountText;
    if (row.Num == kNoDailyLimit) return count > kMaxUnlimitedPurchase ? kBadCountText : nullptr;
    if (int64_t{boughtToday} + count > row.Num) return kDailyLimitText;
    return nullptr;
}

// Reply: text, i32 slot id, ShopDayCount; when it succeeded, CoinGold, MapRewardNet,
// i64 honour. The purchase is paid, counted for the day and delivered in one transaction.
void BuySlot(GameContext& game, uint32_t id, int32_t playerId, const proto::ItemCountRequest& asked,
             QvNwkPacket& ack) {
    const int32_t day = ShopDay(game.clock);
    const gamedata::shopCfgEntity* row = gamedata::shopCfgDBModel::Instance().Get(asked.itemId);
    if (row && !gamedata::itemCfgDBModel::Instance().Get(row->BuyItmeId)) row = nullptr;
    std::string why;
    int32_t bought = 0;
    proto::CoinGold balances;
    model::MapRewardNet reward;
    int64_t honour = 0;
    const std::string refused =
        RunChange(game, playerId, why, [&](model::GamePlayer& player, SQLite::Database& db) {
            EnsureItemTables(db);
            bought = BoughtToday(db, playerId, asked.itemId, day);
            const Currency* currency = row ? CurrencyOf(row->currency) : nullptr;
            const int64_t unit = row ? UnitPrice(*row) : 0;
            if (!row)
                why = kNoSuchSlotText;
            else if (!currency || unit <= 0)
                why = kNotForSaleText;
            else if (const char* limit = PurchaseRefusal(*row, asked.count, bought))
                why = limit;
            else if (int64_t{row->BuyItmeCount} * asked.count > std::numeric_limits<int32_t>::max())
                why = kBadCountText;
            if (!why.empty()) return false;
            const int64_t cost = unit * asked.count;  // both below 2^31: no overflow
            if (HeldCount(player.getPlayerData(), currency->itemId) < cost) {
                why = currency->shortText;
                return false;
            }
            Pay(player, currency->itemId, cost);
            model::AwardItems awards;
            awards.addItem(kToolType, row->BuyItmeId, row->BuyItmeCount * asked.count);
            const model::AwardDelivery delivery(gamedata::equipCfgDBModel::Instance(), game.random);
            if (delivery.Deliver(awards, player, reward, nullptr).rewardItems.empty()) {
                why = kFailedText;
                return false;
            }
            bought += asked.count;
            SetBoughtToday(db, playerId, asked.itemId, day, bought);
            balances = {player.getCoin(), player.getGold()};
            honour = player.GetRongYu();
            return true;
        });
    if (!refused.empty()) {
        LogRefusal(id, playerId, "shop slot " + std::to_string(asked.itemId) + ": " + refused);
        ack.Write(why);
        ack.Write(asked.itemId);
        proto::WriteShopDayCount(ack, {day, bought});
        return;
    }
    runtime::LogInfo("game: player {} bought {} of shop slot {} ({} today)", playerId, asked.count,
                     asked.itemId, bought);
    ack.Write(std::string(kBoughtText));
    ack.Write(asked.itemId);
    proto::WriteShopDayCount(ack, {day, bought});
    proto::WriteCoinGold(ack, balances);
    reward.WriteDate(ack, 0);
    ack.Write(honour);
}

// Request: ItemCountRequest (1 arena fights, 2 challenge attempts, else a shop slot id).
std::optional<QvNwkPacket> BuyItem(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const proto::ItemCountRequest asked = proto::ReadItemCount(in);
    in.Finish();
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    const int32_t playerId = PlayerOf(game, request);
    if (asked.itemId == proto::kBuyArenaFights || asked.itemId == proto::kBuyChallenges) {
        BuyAttempts(game, request.GetPacketID(), playerId, asked, ack);
    } else {
        BuySlot(game, request.GetPacketID(), playerId, asked, ack);
    }
    return ack;
}

// Request: none. Reply: ShopBuyInfo, the server day and the slots bought on it.
std::optional<QvNwkPacket> GetShopBuyInfo(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    in.Finish();
    proto::ShopBuyInfo info{ShopDay(game.clock), {}};
    if (const int32_t playerId = PlayerOf(game, request)) {
        game.players.WithDatabase([&](SQLite::Database& db) {
            EnsureItemTables(db);
            info.bought = BoughtOnDay(db, playerId, info.day);
        });
    }
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    proto::WriteShopBuyInfo(ack, info);
    return ack;
}

// ---------------------------------------------------------------- 100030, 100031 items

// Writes the refusal of the replies that begin with bool ok and carry a text when false.
void WriteRefusal(QvNwkPacket& ack, const std::string& text) {
    ack.Write(false);
    ack.Write(text);
}

// Request: ItemCountRequest. Only the experience item is used this way: each one runs the
// experience buff kExpItemSeconds longer, from now when it has run out. Reply: bool ok;
// false: text; true: i32 item id, StackTime (the stack's count, the buff's end).
std::optional<QvNwkPacket> UseItem(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const proto::ItemCountRequest asked = proto::ReadItemCount(in);
    in.Finish();
    const int32_t playerId = PlayerOf(game, request);
    const double now = game.clock.NowOle();
    std::string why;
    proto::StackTime use;
    const std::string refused =
        RunChange(game, playerId, why, [&](model::GamePlayer& player, SQLite::Database&) {
            model::StateEntity& state = player.getPlayerData().stateEntity;
            const double end =
                std::max(now, OleOf(state.expTime)) + asked.count * kExpItemSeconds / kSecondsPerDay;
            if (asked.itemId != SysBasicCfg::expAddItem)
                why = kNotUsableText;
            else if (asked.count <= 0)
                why = kBadCountText;
            else if (HeldCount(player.getPlayerData(), asked.itemId) < asked.count)
                why = kTooFewText;
            else if ((end - now) * kSecondsPerDay > kMaxExpBuffSeconds)
                why = kBuffFullText;
            if (!why.empty()) return false;
            const auto date = runtime::DateTimeFromOle(end);
            if (!date) return false;
            Pay(player, asked.itemId, asked.count);
            state.expTime = *date;
            use = {HeldCount(player.getPlayerData(), asked.itemId), end};
            return true;
        });
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    if (!refused.empty()) {
        LogRefusal(request.GetPacketID(), playerId, "item " + std::to_string(asked.itemId) + ": " + refused);
        WriteRefusal(ack, why);
        return ack;
    }
    ack.Write(true);
    ack.Write(asked.itemId);
    proto::WriteStackTime(ack, use);
    return ack;
}

// Request: Int32Field (the potion's item id). A potion is used when the player holds one
// and its cool-down (HPAddCD or MPAddCD seconds on the server clock) has passed since the
// player's last one (kept in memory while the server runs). Reply: bool used, i32 item id; for a potion,
// StackTime (the stack's count; the time of this use, or of the last one while it cools down). Anything but a
// potion: false, 0.
std::optional<QvNwkPacket> AutoUseItem(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const int32_t itemId = proto::ReadInt32Field(in);
    in.Finish();
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    const int32_t playerId = PlayerOf(game, request);
    const bool hp = itemId == SysBasicCfg::HPAddItem;
    if ((!hp && itemId != SysBasicCfg::MPAddItem) || playerId == 0) {
        ack.Write(false);
        ack.Write(int32_t{0});
        return ack;
    }
    const double nowSeconds = game.clock.NowSeconds();
    const double coolDown = hp ? SysBasicCfg::HPAddCD : SysBasicCfg::MPAddCD;
    std::map<int32_t, double>& uses = game.potionUses[playerId];
    const auto last = uses.find(itemId);
    const bool cooling = last != uses.end() && nowSeconds - last->second + kClockSlackSeconds < coolDown;
    std::string why;
    int64_t count = 0;
    const std::string refused =
        RunChange(game, playerId, why, [&](model::GamePlayer& player, SQLite::Database&) {
            count = HeldCount(player.getPlayerData(), itemId);
            if (cooling)
                why = "the potion cools down";
            else if (count <= 0)
                why = kTooFewText;
            if (!why.empty()) return false;
            Pay(player, itemId, 1);
            count = HeldCount(player.getPlayerData(), itemId);
            return true;
        });
    const double usedAt = (cooling ? last->second : nowSeconds) / kSecondsPerDay;
    if (refused.empty()) uses[itemId] = nowSeconds;
    ack.Write(refused.empty());
    ack.Write(itemId);
    proto::WriteStackTime(ack, {count, usedAt});
    return ack;
}

// ---------------------------------------------------------------- 100035 profession

int32_t JobItemOf(int32_t profession) {
    switch (profession) {
        case SysBasicCfg::ZhanShi:
            return SysBasicCfg::ZhanShiItmeID;
        case SysBasicCfg::GongShou:
            return SysBasicCfg::SheShouItmeID;
        case SysBasicCfg::FaShi:
            return SysBasicCfg::FaShiItmeID;
        default:
            return 0;
    }
}

// Request: Int32Field (the profession). Costs one of the profession's change items (and its
// item row's level); the role takes the profession with its starting skills in place of
// the old ones, and every part is taken off (the pieces stay in the bag). Reply: bool ok;
// false: text; true: JobChangeHead, i32 n, n SkillEntity.
std::optional<QvNwkPacket> ChangeJob(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const int32_t profession = proto::ReadInt32Field(in);
    in.Finish();
    const int32_t playerId = PlayerOf(game, request);
    const int32_t itemId = JobItemOf(profession);
    const gamedata::itemCfgEntity* itemRow = gamedata::itemCfgDBModel::Instance().Get(itemId);
    std::string why;
    proto::JobChangeHead head;
    transport::QvBuffer skills;
    int32_t skillCount = 0;
    const std::string refused =
        RunChange(game, playerId, why, [&](model::GamePlayer& player, SQLite::Database&) {
            model::PlayerData& data = player.getPlayerData();
            model::RoleEntity& role = data.getMainRole();
            if (!IsPlayableProfession(profession) || !itemRow)
                why = kNoProfessionText;
            else if (role.profession == profession)
                why = kSameProfessionText;
            else if (HeldCount(player.getPlayerData(), itemId) < 1)
                why = kNoJobItemText;
            else if (player.getLevel() < itemRow->levelLimit)
                why = kLevelTooLowText;
            if (!why.empty()) return false;
            Pay(player, itemId, 1);
            role.profession = profession;
            role.roleCfg = nullptr;  // the old profession's row
            data.skillEntities.clear();
            player.CheckSkill();
            constexpr auto kLastPart = static_cast<int32_t>(model::Const::equipPart::Max);
            for (int32_t part = static_cast<int32_t>(model::Const::equipPart::Min); part <= kLastPart; ++part)
                role.setPartEquipId(part, 0);
            player.refreshAllAttribute();
            head = {profession, itemId,
                    static_cast<int32_t>(std::min<int64_t>(HeldCount(player.getPlayerData(), itemId),
                                                           std::numeric_limits<int32_t>::max()))};
            for (const auto& skill : data.skillEntities) {
                skill->WriteData(skills);
                ++skillCount;
            }
            return true;
        });
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    if (!refused.empty()) {
        LogRefusal(request.GetPacketID(), playerId,
                   "profession " + std::to_string(profession) + ": " + refused);
        WriteRefusal(ack, why);
        return ack;
    }
    ack.Write(true);
    proto::WriteJobChangeHead(ack, head);
    ack.Write(skillCount);
    ack.WriteData(skills.Bytes());
    return ack;
}

// ---------------------------------------------------------------- 100026 rename

// Request: TextField (the new name). The name follows the rules of a new character's
// (GameService::IsValidRoleName, no banned word, no other player's name) and costs
// ChangeNameGold gold. Reply: bool ok; true: text the new name, i64 gold balance.
std::optional<QvNwkPacket> ChangeName(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const std::string name = proto::ReadTextField(in);
    in.Finish();
    const int32_t playerId = PlayerOf(game, request);
    std::string why;
    int64_t gold = 0;
    const std::string refused =
        RunChange(game, playerId, why, [&](model::GamePlayer& player, SQLite::Database& db) {
            if (!GameService::IsValidRoleName(name))
                why = "the name is empty, long or malformed";
            else if (framework::IllegalWordsDetection::IsExistIllegalWords(name))
                why = "the name holds a banned word";
            else if (name == player.getName())
                why = "the name is the current one";
            else if (HeldCount(player.getPlayerData(), SysBasicCfg::GoldId) < SysBasicCfg::ChangeNameGold)
                why = "not enough gold";
            else if (NameTaken(db, playerId, name))
                why = "the name is taken";
            if (!why.empty()) return false;
            Pay(player, SysBasicCfg::GoldId, SysBasicCfg::ChangeNameGold);
            player.setName(name);
            StoreName(db, playerId, name);
            gold = player.getGold();
            return true;
        });
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    if (!refused.empty()) {
        LogRefusal(request.GetPacketID(), playerId, "rename: " + refused);
        ack.Write(false);
        return ack;
    }
    runtime::LogInfo("game: player {} is now named \"{}\"", playerId, name);
    ack.Write(true);
    ack.Write(name);
    ack.Write(gold);
    return ack;
}

// ---------------------------------------------------------------- 100025 gift codes

// Request: TextField (the code). A configured code pays its award list and lengthens the
// advert-free period by its days (from now when that has run out), once per player.
// Reply: bool ok, text (the award list when ok); true: MapRewardNet, f64 the advert-free
// end (OLE date).
std::optional<QvNwkPacket> UseGift(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const std::string typed = proto::ReadTextField(in);
    in.Finish();
    const int32_t playerId = PlayerOf(game, request);
    const GiftCode* code = game.giftCodes.Find(typed);
    const double now = game.clock.NowOle();
    std::string why;
    model::MapRewardNet reward;
    double adEnd = 0;
    const std::string refused =
        RunChange(game, playerId, why, [&](model::GamePlayer& player, SQLite::Database& db) {
            if (!code) {
                why = kUnknownCodeText;
                return false;
            }
            EnsureItemTables(db);
            if (UsedCode(db, playerId, code->code)) {
                why = kUsedCodeText;
                return false;
            }
            const std::optional<model::AwardItems> awards = model::AwardItems::valueOf(code->award);
            const model::AwardDelivery delivery(gamedata::equipCfgDBModel::Instance(), game.random);
            if (!awards || delivery.Deliver(*awards, player, reward, nullptr).rewardItems.empty())
                return false;
            model::StateEntity& state = player.getPlayerData().stateEntity;
            adEnd = OleOf(state.AdTime);
            if (code->adFreeDays > 0) {
                adEnd = std::max(adEnd, now) + code->adFreeDays;
                const auto date = runtime::DateTimeFromOle(adEnd);
                if (!date) return false;
                state.AdTime = *date;
            }
            MarkCodeUsed(db, playerId, code->code, now);
            return true;
        });
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    if (!refused.empty()) {
        LogRefusal(request.GetPacketID(), playerId, "gift code: " + refused);
        WriteRefusal(ack, why);
        return ack;
    }
    runtime::LogInfo("game: player {} used a gift code for {}", playerId, code->award);
    ack.Write(true);
    ack.Write(code->award);
    reward.WriteDate(ack, 0);
    ack.Write(adEnd);
    return ack;
}

// ---------------------------------------------------------------- 100029 settings

// Message: IdValues (setting id, value). Each value is kept in the player's settings, in the
// order the ids first came; a message that would take the record beyond kMaxSettings
// settings changes nothing. No answer.
std::optional<QvNwkPacket> SystemSetting(GameContext& game, QvNwkPacket& message) {
    MessageReader in(message);
    const proto::IdValues settings = proto::ReadIdValues(in, "setting");
    in.Finish();
    const int32_t playerId = PlayerOf(game, message);
    std::string why;
    const std::string refused =
        RunChange(game, playerId, why, [&](model::GamePlayer& player, SQLite::Database&) {
            auto& kept = player.getPlayerData().stateEntity.getAutoSellEquip();
            std::size_t added = 0;
            for (const auto& [id, value] : settings) {
                if (!kept.contains(id)) ++added;
                kept[id] = value;
            }
            if (kept.size() <= kMaxSettings) return true;
            why =
                "more than " + std::to_string(kMaxSettings) + " settings (" + std::to_string(added) + " new)";
            return false;
        });
    if (!refused.empty()) LogRefusal(message.GetPacketID(), playerId, "settings: " + refused);
    return std::nullopt;
}

}  // namespace

void AddItemHandlers(HandlerTable& table) {
    using transport::NPT_MESSAGE;
    using transport::NPT_REQUEST;
    const HandlerEntry entries[] = {
        {NPT_REQUEST, Id(GameProtocol::BuyItem), SessionNeed::Account, &BuyItem},
        {NPT_REQUEST, Id(GameProtocol::GetShopBuyInfo), SessionNeed::Account, &GetShopBuyInfo},
        {NPT_REQUEST, Id(GameProtocol::UseItem), SessionNeed::Account, &UseItem},
        {NPT_REQUEST, Id(GameProtocol::AutoUseItem), SessionNeed::Account, &AutoUseItem},
        {NPT_REQUEST, Id(GameProtocol::ChangeJob), SessionNeed::Account, &ChangeJob},
        {NPT_REQUEST, Id(GameProtocol::ChangeName), SessionNeed::Account, &ChangeName},
        {NPT_REQUEST, Id(GameProtocol::UseGift), SessionNeed::Account, &UseGift},
        {NPT_MESSAGE, Id(GameProtocol::SystemSetting), SessionNeed::Account, &SystemSetting},
    };
    table.Add(entries);
}

}  // namespace arpg::server
