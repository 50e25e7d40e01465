#pragma once
// What one fight on one map gives a player: an award list delivered once, and a drop summary
// (pieces, items, chests) for display, with the rules that merge drops into that summary. Owns its
// list and summary; the map row and the player are only referred to. One thread at a time.

#include <cstdint>
#include <map>
#include <string_view>

#include "model/AwardItems.h"
#include "model/DropAward.h"
#include "model/ItemInfo.h"

namespace arpg::gamedata {
struct equipCfgEntity;
struct mapEntity;
}  // namespace arpg::gamedata

namespace arpg::model {

class AwardDelivery;
class GamePlayer;
class MapRewardNet;
class OfflineAward;

class MapReward {
public:
    // Not delivered yet and without a receiver: init names one.
    MapReward(const gamedata::mapEntity* mapCfg, int32_t battleType);

    // Always true.
    bool init(const gamedata::mapEntity* mapCfg, int32_t battleType, GamePlayer* player);

    [[nodiscard]] int64_t getDelayRewardTime() const { return delayRewardTime; }
    void setDelayRewardTime(int64_t value) { delayRewardTime = value; }
    [[nodiscard]] bool hasReward() const { return _hasReward; }
    [[nodiscard]] DropAward& getDropAward() { return dropAward; }
    [[nodiscard]] AwardItems& getAwardItems() { return awardItems; }
    [[nodiscard]] int32_t getBattleType() const { return battleType; }
    [[nodiscard]] const gamedata::mapEntity* getMapCfg() const { return mapCfg; }
    [[nodiscard]] GamePlayer* getPlayer() const { return player; }

    // Delivers the award list to the receiver once (AwardDelivery::Deliver) and adds each reported
    // amount to `rewards` under its item id (null: not kept; entries of different types with the
    // same id share a key). False, changing nothing, when it was delivered before or there is no
    // receiver. `src` names the cause for the caller; the delivery does not read it.
    bool dropTakeAffect(const AwardDelivery& delivery, std::map<int32_t, int64_t>* rewards,
                        MapRewardNet& rewardNet, OfflineAward* offlineAward);
    // The same with the client's tables and run generator; main thread.
    bool dropTakeAffect(std::map<int32_t, int64_t>* rewards, MapRewardNet& rewardNet, std::string_view src,
                        OfflineAward* offlineAward);

    // `count` pieces of the row: offline drops count by quality in Equips, others by equipment id in
    // DetailEquips. They go into the first entry that matches and is of the same kind (kept: SellCoin
    // 0 or less; sold at once: above 0), else into a new entry. Sold pieces add count × (the sell
    // ratio when 2 or more, else 1) × the row's sell price to SellCoin, capped at the 32-bit range.
    static void addEquipToDropAward(DropAward& dropAward, const gamedata::equipCfgEntity& equipCfg,
                                    int32_t count, bool isAutoSell, bool offlineDrop, int32_t equipSellRatio);
    // The quantity goes into the first entry of the same item id (the type is not compared), else a
    // new entry.
    static void addItemToDropAward(DropAward& dropAward, const ItemInfo& itemInfo);
    // The same rule on the chest's own contents.
    static void addTreasureDropItem(DropAward::Treasure& treasureBuilder, const ItemInfo& itemInfo);
    // `count` more discarded chests of that id: added to the first discarded entry of the id, else
    // a new discarded entry of `count`.
    static void discardDropTreasure(DropAward& dropAward, int32_t treasureId, int32_t count);

    int32_t maxEquipCount = 0;  // kept for the caller; no rule here reads it

private:
    int32_t battleType = 0;
    const gamedata::mapEntity* mapCfg = nullptr;
    AwardItems awardItems;
    int64_t delayRewardTime = 0;
    bool _hasReward = false;
    DropAward dropAward;
    GamePlayer* player = nullptr;
};

}  // namespace arpg::model
