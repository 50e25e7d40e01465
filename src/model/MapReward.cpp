/*
 * Delivers a fight's award list to its receiver and merges drops into a display summary. The two
 * halves do not feed each other: delivery reads awardItems, while the static add and discard
 * functions write only the summary or chest passed to them. init has to name a receiver before
 * dropTakeAffect can succeed, and a second init allows another delivery. The merging functions
 * share one pattern: find the first matching entry and add to it with saturation, or append a new
 * one.
 */
#include "model/MapReward.h"

#include <limits>

#include "gamedata/EquipTables.h"
#include "model/AwardDelivery.h"
#include "platform/runtime/Log.h"

namespace arpg::model {
namespace {

// Counts and coins saturate at the 32-bit range, so a large drop or sale never turns negative.
int32_t AddSaturated(int32_t a, int64_t b) {
    // Summing in 64 bits keeps two 32-bit amounts from wrapping before the clamp: 2147483000 +
    // 1000 becomes 2147484000 and is returned as 2147483647.
    const int64_t sum = int64_t(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// The first entry for which `matches` holds, else null.
template <typename T, typename Pred>
T* FirstMatch(std::vector<T>& list, Pred matches) {
    // The result points into the vector, so it is good only until the list grows or shrinks.
    for (T& entry : list) {
        if (matches(entry)) return &entry;
    }
    return nullptr;
}

// Kept and sold-at-once pieces stay in separate entries.
template <typename T>
bool SameSale(const T& entry, bool isAutoSell) {
    return isAutoSell ? entry.SellCoin > 0 : entry.SellCoin <= 0;
}

// Into the first entry of the same key and sale kind, else into `fresh` appended.
template <typename T, typename SameKey>
void AddPieces(std::vector<T>& list, const T& fresh, int32_t count, int64_t sellCoin, bool isAutoSell,
               SameKey sameKey) {
    T* entry = FirstMatch(list, [&](const T& e) { return sameKey(e) && SameSale(e, isAutoSell); });
    // `fresh` brings only its key; count and coins are added below, the same way as for an
    // existing entry. The pointer is taken after push_back because growth can move the elements.
    if (!entry) {
        list.push_back(fresh);
        entry = &list.back();
    }
    entry->Count = AddSaturated(entry->Count, count);
    entry->SellCoin = AddSaturated(entry->SellCoin, sellCoin);
}

void AddItemTo(std::vector<DropAward::Item>& items, const ItemInfo& itemInfo) {
    if (auto* entry = FirstMatch(items, [&](const auto& e) { return e.ItemId == itemInfo.itemId; })) {
        entry->Count = AddSaturated(entry->Count, itemInfo.quantity);
        return;
    }
    // The first drop of an id fixes the entry's ItemType; later drops of that id only raise Count.
    DropAward::Item item;
    item.ItemType = itemInfo.itemType;
    item.ItemId = itemInfo.itemId;
    item.Count = itemInfo.quantity;
    items.push_back(item);
}

}  // namespace

MapReward::MapReward(const gamedata::mapEntity* mapCfgRow, int32_t type)
    : battleType(type), mapCfg(mapCfgRow) {}

bool MapReward::init(const gamedata::mapEntity* mapCfgRow, int32_t type, GamePlayer* receiver) {
    player = receiver;
    mapCfg = mapCfgRow;
    battleType = type;
    // Only the delivered flag is reset. The award list, the drop summary and the delay time keep
    // what they held.
    _hasReward = false;
    return true;
}

bool MapReward::dropTakeAffect(const AwardDelivery& delivery, std::map<int32_t, int64_t>* rewards,
                               MapRewardNet& rewardNet, OfflineAward* offlineAward) {
    if (_hasReward) return false;
    // The flag stays false on this path, so the same list can still be delivered once init has
    // named a receiver.
    if (!player) {
        runtime::LogWarn("map reward: no receiver; {} not delivered", awardItems.ToString());
        return false;
    }
    const RewardInfo report = delivery.Deliver(awardItems, *player, rewardNet, offlineAward);
    if (rewards) {
        // Amounts are added to what the map already holds, so one map can gather the reports of
        // several rewards.
        for (const RewardItem& item : report.rewardItems)
            (*rewards)[item.itemId] += item.itemCount;
    }
    _hasReward = true;
    return true;
}

bool MapReward::dropTakeAffect(std::map<int32_t, int64_t>* rewards, MapRewardNet& rewardNet,
                               std::string_view /*src*/, OfflineAward* offlineAward) {
    return dropTakeAffect(AwardDelivery::Run(), rewards, rewardNet, offlineAward);
}

void MapReward::addEquipToDropAward(DropAward& dropAward, const gamedata::equipCfgEntity& equipCfg,
                                    int32_t count, bool isAutoSell, bool offlineDrop,
                                    int32_t equipSellRatio) {
    // For 3 pieces at a price of 50, a ratio of 2 gives a factor of 6 and 300 coins; a ratio of 1,
    // 0 or less gives 3 and 150.
    const int64_t sellFactor = int64_t(count) * (equipSellRatio >= 2 ? equipSellRatio : 1);
    const int64_t sellCoin = isAutoSell ? sellFactor * equipCfg.getSellPrice() : 0;
    if (offlineDrop) {
        DropAward::Equip fresh;
        // Offline entries are keyed by quality alone, so different equipment rows of one quality
        // share an entry and their ids are not kept.
        fresh.quality = equipCfg.getQuality();
        AddPieces(dropAward.Equips, fresh, count, sellCoin, isAutoSell,
                  [&](const DropAward::Equip& e) { return e.quality == fresh.quality; });
    } else {
        DropAward::DetailEquip fresh;
        fresh.ItemId = equipCfg.getId();
        AddPieces(dropAward.DetailEquips, fresh, count, sellCoin, isAutoSell,
                  [&](const DropAward::DetailEquip& e) { return e.ItemId == fresh.ItemId; });
    }
}

void MapReward::addItemToDropAward(DropAward& dropAward, const ItemInfo& itemInfo) {
    AddItemTo(dropAward.Items, itemInfo);
}

void MapReward::addTreasureDropItem(DropAward::Treasure& treasureBuilder, const ItemInfo& itemInfo) {
    AddItemTo(treasureBuilder.Items, itemInfo);
}

void MapReward::discardDropTreasure(DropAward& dropAward, int32_t treasureId, int32_t count) {
    constexpr auto kDiscard = BattleType::treasureState::TREASURE_DISCARD;
    // The state is part of the match, so chests of the same id in another state keep their own
    // entry and count.
    if (auto* chest = FirstMatch(dropAward.Treasures, [&](const DropAward::Treasure& t) {
            return t.treasureState == kDiscard && t.itemId == treasureId;
        })) {
        chest->count = AddSaturated(chest->count, count);
        return;
    }
    DropAward::Treasure chest;
    chest.itemId = treasureId;
    chest.count = count;
    chest.treasureState = kDiscard;
    dropAward.Treasures.push_back(chest);
}

}  // namespace arpg::model
