#pragma once
// Delivers an award list to one player: item stacks, coin, gold, levels and experience are paid,
// equipment entries become new pieces in the bag, the change record gets what changed, and a report
// lists what arrived. Reads the tables and draws from the source it is given, so the bundled server
// runs it on its own thread without the client's state. One thread at a time per player.

#include <cstdint>

#include "model/AwardItems.h"
#include "model/RewardInfo.h"
#include "model/SysBasicCfg.h"

namespace arpg::gamedata {
class equipCfgDBModel;
}

namespace arpg::model {

class GamePlayer;
class MapRewardNet;
class OfflineAward;
class RandomSource;

class AwardDelivery {
public:
    // The largest bag there is (every extension bought): one delivery makes at most this many
    // pieces, so a corrupt count cannot exhaust memory; the rest is logged and left out.
    static constexpr int32_t kMaxPieces =
        SysBasicCfg::equipBagSize + SysBasicCfg::equipExtendTimes * SysBasicCfg::equipExtendSize;

    // Both must outlive the delivery.
    AwardDelivery(const gamedata::equipCfgDBModel& equipTable, RandomSource& source)
        : equipTable_(equipTable), source_(source) {}
    // The client's loaded tables and its run generator; main thread.
    [[nodiscard]] static AwardDelivery Run();

    // Works on a copy of `awards` (the caller's list is left as it is): every type is put in its
    // standard form, then entries of the same stackable type and id merge into the first. Then, in
    // list order:
    // - tools (30000): added to the player's stacks; the new stack goes into the record's items
    //   (replacing the record's earlier total of that item) and, with an offline award, the count
    //   into its item map;
    // - player attributes (10000): coin 1002 (the record's addCoin too), gold 1001, levels 1003
    //   (capped at the top level: the levels gained arrive) and experience 1004 (the record's
    //   addExp too), the last two through the player's level-up;
    // - equipment (40000): `count` pieces of the entry's row (EquipFactory, isFullAttr from the
    //   entry), numbered by the player's counter, refreshed, put in the bag with the "获得" toast
    //   and copied into the record's pieces.
    // The record's coin, gold and exp are then the player's balances and experience. An entry with
    // a count or id of 0 or less, of another type or attribute, or that fails (no item or
    // equipment row, a level already at the top, an exception) is logged and left out. The report
    // holds one entry per entry that arrived, in list order, with the amount that arrived. A list
    // whose hasTakeAffect is set delivers nothing and gives an empty report.
    [[nodiscard]] RewardInfo Deliver(const AwardItems& awards, GamePlayer& player, MapRewardNet& rewardNet,
                                     OfflineAward* offlineAward) const;

    // Adds `quantity` to the list's entry of player attribute 1001 (gold), 1002 (coin), 1003 (level)
    // or 1004 (experience); any other attribute changes nothing.
    static void fillPlayerAttrAward(AwardItems& awardItems, int32_t attrType, int32_t quantity);

private:
    const gamedata::equipCfgDBModel& equipTable_;
    RandomSource& source_;
};

}  // namespace arpg::model
