#pragma once
// An award list: entries a player receives for sure, with the one-line text form the config tables
// and a few replies use ("30000_5001_10,10000_1002_500"). Stackable entries merge on add. Owns its
// entries; main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/DropItems.h"
#include "model/ItemInfo.h"
#include "model/RewardInfo.h"

namespace arpg::model {

class GamePlayer;
class MapRewardNet;
class OfflineAward;

class AwardItems {
public:
    struct Item {
        int32_t type = 0;  // short (1-5) or standard (×10000) form, compared as written
        int32_t id = 0;    // item id, equipment id or player-attribute id
        int32_t count = 0;
        int32_t level = 0;    // carried and copied; the text form never sets it
        int32_t quality = 0;  // likewise
        int32_t godlyRatio = 0;
        int32_t punchSize = 0;
        bool isFullAttr = false;

        Item() = default;
        Item(int32_t itemId, int32_t itemCount) : id(itemId), count(itemCount) {}
        Item(int32_t itemType, int32_t itemId, int32_t itemCount)
            : type(itemType), id(itemId), count(itemCount) {}

        // Wraps on overflow instead of being undefined.
        void addCount(int32_t value) {
            count = static_cast<int32_t>(static_cast<uint32_t>(count) + static_cast<uint32_t>(value));
        }
        void setFullAttr(bool value) { isFullAttr = value; }
        // Type, id, count, level and quality; the equipment extras are not copied.
        [[nodiscard]] Item clone() const;
        // "type_id_count", or "type_id_count_godlyRatio_punchSize_flag" when any extra is set.
        [[nodiscard]] std::string ToString() const;
    };

    // When true, award delivery reports the list without delivering it. Nothing in the client sets it.
    bool hasTakeAffect = false;

    AwardItems() = default;

    // "" / "0" / "none" give false and change nothing. Entries of fewer than 3 "_" parts are skipped;
    // 6 or more parts carry godlyRatio, punchSize and isFullAttr (part 6 > 0). True when the list
    // then holds any entry (earlier ones count). A number part that is not a 32-bit integer throws
    // runtime::LoadError; entries added before it stay.
    bool initByString(std::string_view info);
    // nullopt when initByString gives false; throws as initByString does.
    [[nodiscard]] static std::optional<AwardItems> valueOf(std::string_view info);

    [[nodiscard]] bool hasAwardItem() const { return !awardItems_.empty(); }
    // References into the list stay valid until the next add.
    [[nodiscard]] std::vector<Item>& getAwardItems() { return awardItems_; }
    [[nodiscard]] const std::vector<Item>& getAwardItems() const { return awardItems_; }
    [[nodiscard]] std::vector<ItemInfo> getAwardItemInfos() const;

    // Stackable types (GameUtil::itemCanOverlap) add their count to the first entry of the same type
    // and id (the added entry's other fields are dropped); anything else is appended.
    AwardItems& addItem(const Item& item);
    AwardItems& addItem(int32_t itemType, int32_t itemId, int32_t count);
    AwardItems& addEquip(int32_t itemType, int32_t itemId, int32_t count, int32_t godlyRatio, bool isFullAttr,
                         int32_t punchSize);
    AwardItems& addItem(const DropItems::Item& item);
    AwardItems& addItem(const ItemInfo& itemInfo);
    AwardItems& addItemInfos(const std::vector<ItemInfo>& itemInfos);
    // Null changes nothing.
    AwardItems& appendAward(const AwardItems* awards);

    // The first entry of that type and id; appends {type, id, 0} when there is none.
    Item& getItem(int32_t type, int32_t itemId);
    // Each adds to the count of the standard-form player-attribute entry (setLevel adds too).
    AwardItems& addGold(int32_t value);
    AwardItems& addCoin(int32_t value);
    AwardItems& setLevel(int32_t value);
    AwardItems& addExp(int32_t value);

    // A copy of each entry (Item::clone, so without extras), not merged.
    [[nodiscard]] AwardItems clone() const;
    // Entry texts joined with ","; "" for an empty list.
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string toDbString() const { return ToString(); }

    // Delivers a copy of the list to the player with the client's tables and run generator; the
    // rules and the report are AwardDelivery::Deliver's. `src` names the cause for the caller; the
    // delivery does not read it. Main thread: the server uses AwardDelivery with its own source.
    [[nodiscard]] RewardInfo rewardTakeAffect(GamePlayer& player, MapRewardNet& rewardNet,
                                              std::string_view src, OfflineAward* offlineAward) const;
    // The same without an offline award, for a delivery that is pushed to the player.
    [[nodiscard]] RewardInfo rewardTakeAffectAndPush(GamePlayer& player, MapRewardNet& rewardNet,
                                                     std::string_view src) const;

private:
    std::vector<Item> awardItems_;
};

}  // namespace arpg::model
