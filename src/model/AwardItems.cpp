/*
 * Builds award lists from config text or single entries, turns them back into text and hands them
 * to a player. Parsed text and the add overloads end in addItem(const Item&), which chooses
 * between merging and appending; the gold, coin, level and experience adders go through getItem
 * instead. Both compare types as written, so the short and standard forms of one type stay
 * separate entries until AwardDelivery normalises its own copy.
 */
#include "model/AwardItems.h"

#include <fmt/format.h>

#include "model/AwardDelivery.h"
#include "model/CellText.h"
#include "model/Const.h"
#include "model/GameUtil.h"
#include "model/GsConst.h"

namespace arpg::model {
namespace {

// The standard form, 10000, which getItem must match exactly: an entry parsed with short type 1 is
// not found by addGold, which then appends a second one.
constexpr int32_t kPlayerAttrType = ToInt(Const::itemType::PLAYER_ATTR) * GsConst::ITEM_TYPE_BASE;

}  // namespace

AwardItems::Item AwardItems::Item::clone() const {
    Item copy(type, id, count);
    copy.level = level;
    copy.quality = quality;
    return copy;
}

std::string AwardItems::Item::ToString() const {
    // Extras of 0 or less count as unset. Once one is set all three are written, because
    // initByString reads them by position and only from six parts: type 40000, id 7, count 1 with
    // punchSize 2 gives "40000_7_1_0_2_0".
    if (godlyRatio <= 0 && !isFullAttr && punchSize <= 0) return fmt::format("{}_{}_{}", type, id, count);
    return fmt::format("{}_{}_{}_{}_{}_{}", type, id, count, godlyRatio, punchSize, isFullAttr ? 1 : 0);
}

bool AwardItems::initByString(std::string_view info) {
    if (info.empty() || info == "0" || info == "none") return false;
    for (std::string_view entry : SplitAll(info, ',')) {
        const auto parts = SplitAll(entry, '_');
        if (parts.size() < 3) continue;
        Item item(ParseStrictInt32(parts[0], info), ParseStrictInt32(parts[1], info),
                  ParseStrictInt32(parts[2], info));
        // With four or five parts the entry is still added, but as a plain one with its extras
        // left at their defaults.
        if (parts.size() >= 6) {
            item.godlyRatio = ParseStrictInt32(parts[3], info);
            item.punchSize = ParseStrictInt32(parts[4], info);
            item.isFullAttr = ParseStrictInt32(parts[5], info) > 0;
        }
        // Repeated entries merge here: if type 30000 is stackable, "30000_5001_10,30000_5001_5"
        // leaves one entry with count 15.
        addItem(item);
    }
    return hasAwardItem();
}

std::optional<AwardItems> AwardItems::valueOf(std::string_view info) {
    AwardItems awards;
    if (!awards.initByString(info)) return std::nullopt;
    return awards;
}

std::vector<ItemInfo> AwardItems::getAwardItemInfos() const {
    std::vector<ItemInfo> infos;
    infos.reserve(awardItems_.size());
    for (const Item& item : awardItems_)
        infos.emplace_back(item.type, item.id, item.count);
    return infos;
}

AwardItems& AwardItems::addItem(const Item& item) {
    if (GameUtil::itemCanOverlap(item.type)) {
        for (Item& existing : awardItems_) {
            if (existing.type == item.type && existing.id == item.id) {
                existing.addCount(item.count);
                return *this;
            }
        }
    }
    awardItems_.push_back(item);
    return *this;
}

AwardItems& AwardItems::addItem(int32_t itemType, int32_t itemId, int32_t count) {
    return addItem(Item(itemType, itemId, count));
}

AwardItems& AwardItems::addEquip(int32_t itemType, int32_t itemId, int32_t count, int32_t godlyRatio,
                                 bool isFullAttr, int32_t punchSize) {
    // The text form puts punchSize before the flag, the reverse of these parameters. The extras
    // survive only if addItem appends the entry; a merge keeps just the count.
    Item item(itemType, itemId, count);
    item.godlyRatio = godlyRatio;
    item.isFullAttr = isFullAttr;
    item.punchSize = punchSize;
    return addItem(item);
}

AwardItems& AwardItems::addItem(const DropItems::Item& item) {
    return addItem(Item(item.type, item.id, item.count));
}

AwardItems& AwardItems::addItem(const ItemInfo& itemInfo) {
    return addItem(Item(itemInfo.itemType, itemInfo.itemId, itemInfo.quantity));
}

AwardItems& AwardItems::addItemInfos(const std::vector<ItemInfo>& itemInfos) {
    for (const ItemInfo& info : itemInfos)
        addItem(info);
    return *this;
}

AwardItems& AwardItems::appendAward(const AwardItems* awards) {
    if (awards == nullptr) return *this;
    // Copied first: appending a list to itself must not walk entries it is adding.
    const std::vector<Item> others = awards->awardItems_;
    // Only type, id and count go over, so appended equipment loses its godlyRatio, punchSize and
    // isFullAttr as well as level and quality.
    for (const Item& item : others)
        addItem(item.type, item.id, item.count);
    return *this;
}

AwardItems::Item& AwardItems::getItem(int32_t type, int32_t itemId) {
    for (Item& item : awardItems_) {
        if (item.type == type && item.id == itemId) return item;
    }
    // Unlike addItem this does not ask whether the type stacks. The new entry makes hasAwardItem
    // true even while its count is still 0.
    awardItems_.emplace_back(type, itemId, 0);
    return awardItems_.back();
}

AwardItems& AwardItems::addGold(int32_t value) {
    // Repeated calls add up: addGold(50) and then addGold(100) leave one entry of 150.
    getItem(kPlayerAttrType, ToInt(Const::playerAttr::GOLD)).addCount(value);
    return *this;
}

AwardItems& AwardItems::addCoin(int32_t value) {
    getItem(kPlayerAttrType, ToInt(Const::playerAttr::COIN)).addCount(value);
    return *this;
}

AwardItems& AwardItems::setLevel(int32_t value) {
    getItem(kPlayerAttrType, ToInt(Const::playerAttr::LEVEL)).addCount(value);
    return *this;
}

AwardItems& AwardItems::addExp(int32_t value) {
    getItem(kPlayerAttrType, ToInt(Const::playerAttr::EXP)).addCount(value);
    return *this;
}

AwardItems AwardItems::clone() const {
    AwardItems copy;
    copy.awardItems_.reserve(awardItems_.size());
    // Pushed directly, not through addItem, so duplicate entries stay separate. The copy's
    // hasTakeAffect is false whatever this list's flag is.
    for (const Item& item : awardItems_)
        copy.awardItems_.push_back(item.clone());
    return copy;
}

RewardInfo AwardItems::rewardTakeAffect(GamePlayer& player, MapRewardNet& rewardNet, std::string_view /*src*/,
                                        OfflineAward* offlineAward) const {
    // Deliver takes the list as const and does not mark it as paid, so a second call pays the
    // player again.
    return AwardDelivery::Run().Deliver(*this, player, rewardNet, offlineAward);
}

RewardInfo AwardItems::rewardTakeAffectAndPush(GamePlayer& player, MapRewardNet& rewardNet,
                                               std::string_view src) const {
    return rewardTakeAffect(player, rewardNet, src, nullptr);
}

std::string AwardItems::ToString() const {
    std::string text;
    for (const Item& item : awardItems_) {
        if (!text.empty()) text += ',';
        text += item.ToString();
    }
    return text;
}

}  // namespace arpg::model
