/*
 * Pays an award list into a player and notes what arrived in a record, an optional offline tally
 * and the returned report. Deliver first normalises the list, then pays tools and player
 * attributes entry by entry, while equipment is only rolled and is placed after the loop. The
 * vector of arrived amounts has one place per normalised entry and ties these steps together: an
 * entry without an amount does not reach the report. An entry that cannot be paid is logged and
 * the rest go on.
 */
#include "model/AwardDelivery.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "gamedata/EquipTables.h"
#include "model/Const.h"
#include "model/EquipFactory.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/GsConst.h"
#include "model/MapRewardNet.h"
#include "model/OfflineAward.h"
#include "model/RandomSource.h"
#include "platform/runtime/Log.h"

namespace arpg::model {
namespace {

constexpr int32_t kKindBase = GsConst::ITEM_TYPE_BASE;

// Integer division drops the subtype, which only works on a standard type; Normalised has to run
// first.
int32_t Kind(int32_t standardType) {
    return standardType / kKindBase;
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
    int32_t sum = 0;
    // An addition overflows only when both operands have the same sign, so the sign of b tells
    // which limit to return. 2147483000 + 1000 gives 2147483647.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    }
    return sum;
}

// The copy the delivery works on: standard types, stackable entries of the same type and id merged.
AwardItems Normalised(const AwardItems& awards) {
    AwardItems copy;
    for (AwardItems::Item item : awards.getAwardItems()) {
        // The type is converted before addItem because entries merge by type and id. The loop
        // variable is a copy, so the caller's list keeps its own types.
        item.type = GameUtil::convertToStandardItemType(item.type);
        copy.addItem(item);
    }
    return copy;
}

// The record carries each stack's new total once: a later delivery into the same record replaces
// the total it wrote before.
void RecordStack(MapRewardNet& rewardNet, const ItemEntity& stack) {
    for (auto& item : rewardNet.Items) {
        if (item && item->itemId == stack.itemId) {
            // The stack count is already the total, so it is assigned and not added. A stack of 5
            // that gets 3 and then 2 is recorded as 8 and then as 10.
            item->itemCount = stack.itemCount;
            return;
        }
    }
    rewardNet.Items.push_back(std::make_unique<ItemEntity>(stack));
}

}  // namespace

AwardDelivery AwardDelivery::Run() {
    return AwardDelivery(gamedata::equipCfgDBModel::Instance(), RandomSource::Run());
}

// Gold, coin and experience go through the add methods, whereas a level goes through setLevel. An
// attribute of another kind leaves the list unchanged.
void AwardDelivery::fillPlayerAttrAward(AwardItems& awardItems, int32_t attrType, int32_t quantity) {
    switch (attrType) {
        case ToInt(Const::playerAttr::GOLD):
            awardItems.addGold(quantity);
            break;
        case ToInt(Const::playerAttr::COIN):
            awardItems.addCoin(quantity);
            break;
        case ToInt(Const::playerAttr::LEVEL):
            awardItems.setLevel(quantity);
            break;
        case ToInt(Const::playerAttr::EXP):
            awardItems.addExp(quantity);
            break;
        default:
            break;
    }
}

namespace {

// The entries' deliveries: each gives the amount that arrived, or nullopt when nothing did (already
// logged). Pieces are rolled entry by entry and placed together at the end, as the counter numbers
// them in one go.
class EntryDelivery {
public:
    EntryDelivery(GamePlayer& player, MapRewardNet& rewardNet, OfflineAward* offlineAward)
        : player_(player), rewardNet_(rewardNet), offlineAward_(offlineAward) {}

    std::optional<int32_t> Tool(const AwardItems::Item& item) {
        const ItemEntity* stack = player_.increaseTools(item.id, item.count);
        if (!stack) {
            runtime::LogWarn("award: item {} has no item row; {} not delivered", item.id, item.ToString());
            return std::nullopt;
        }
        RecordStack(rewardNet_, *stack);
        // The tally sums the amounts delivered, while the record holds the stack's total: 3 and
        // then 2 onto a stack of 5 leave 5 more in the tally but 10 in the record.
        if (offlineAward_) {
            int32_t& total = offlineAward_->Items[item.id];
            total = SaturatingAdd(total, item.count);
        }
        return item.count;
    }

    std::optional<int32_t> PlayerAttr(const AwardItems::Item& item) {
        switch (item.id) {
            case ToInt(Const::playerAttr::COIN):
                player_.increaseCoin(item.count);
                // This sums what was awarded; the player's resulting balance goes into
                // rewardNet.coin at the end of Deliver.
                rewardNet_.addCoin += item.count;
                return item.count;
            case ToInt(Const::playerAttr::GOLD): {
                // Whether the gold arrived is judged by comparing the balance before and after the
                // call.
                const int64_t before = player_.getGold();
                player_.increaseGold(item.count);
                if (player_.getGold() == before) {
                    runtime::LogWarn("award: gold has no item row; {} not delivered", item.ToString());
                    return std::nullopt;
                }
                return item.count;
            }
            case ToInt(Const::playerAttr::LEVEL): {
                const int32_t before = player_.getLevel();
                player_.increaseLevel(item.count);
                // The levels really gained count, not those asked for. If an award of 5 takes the
                // player from 98 to 100, the report says 2.
                const int32_t gained = player_.getLevel() - before;
                if (gained <= 0) {
                    runtime::LogInfo("award: level {} is the top level; {} not delivered", before,
                                     item.ToString());
                    return std::nullopt;
                }
                return gained;
            }
            case ToInt(Const::playerAttr::EXP):
                player_.increaseExp(item.count);
                rewardNet_.addExp += item.count;
                return item.count;
            default:
                runtime::LogWarn("award: player attribute {} is not one an award pays; {} not delivered",
                                 item.id, item.ToString());
                return std::nullopt;
        }
    }

    // Rolls the entry's pieces for Place; nothing has arrived yet.
    void Roll(const AwardItems::Item& item, std::size_t entry, const gamedata::equipCfgDBModel& table,
              RandomSource& source) {
        const auto* row = table.Get(item.id);
        if (!row) {
            runtime::LogWarn("award: equipment {} has no equipment row; {} not delivered", item.id,
                             item.ToString());
            return;
        }
        // The allowance is shared by all equipment entries of one delivery. With 10 pieces left,
        // an entry of 7 gets all of them, and a following entry of 5 gets 3 with 2 left out.
        const int32_t count = std::min(item.count, piecesLeft_);
        if (count < item.count) {
            runtime::LogWarn("award: {} asks for more pieces than a bag holds; {} of them left out",
                             item.ToString(), item.count - count);
        }
        // The batch stays local until all its pieces exist. If Create throws, the pieces rolled so
        // far are dropped with it and piecesLeft_ is still untouched, so a failed entry uses up
        // none of the allowance.
        Batch batch{entry, {}};
        for (int32_t k = 0; k < count; ++k)
            batch.pieces.push_back(EquipFactory::Create(*row, item.isFullAttr, source));
        piecesLeft_ -= count;
        if (!batch.pieces.empty()) batches_.push_back(std::move(batch));
    }

    // Numbers the rolled pieces, puts them in the bag and the record, and notes how many of each
    // entry arrived.
    void Place(std::vector<std::optional<int32_t>>& arrived) {
        // These pointers do not own the pieces; batches_ does. Numbering must therefore happen
        // before the loop below moves the pieces into the bag.
        std::vector<EquipEntity*> numbered;
        for (const auto& batch : batches_) {
            for (const auto& piece : batch.pieces)
                numbered.push_back(piece.get());
        }
        if (numbered.empty()) return;
        (void)EquipUtil::createEquipsSync(numbered, player_);
        PlayerData& data = player_.getPlayerData();
        for (auto& batch : batches_) {
            int32_t added = 0;
            for (auto& piece : batch.pieces) {
                (void)EquipUtil::refreshAttribute(piece.get());
                // Ownership passes to the player data here and piece is empty afterwards, so its
                // attributes are refreshed beforehand and the record copies from inBag. A null
                // result means the piece did not get in and is not counted.
                const EquipEntity* inBag = data.addEquipEntity(std::move(piece), true, player_);
                if (!inBag) continue;
                // The record gets a copy, so it names the piece by the id the bag holds.
                rewardNet_.EquipEntitys.push_back(std::make_unique<EquipEntity>(*inBag));
                ++added;
            }
            // An entry of 3 pieces of which one is refused reports 2; with none accepted it keeps
            // no amount and stays out of the report.
            if (added > 0) arrived[batch.entry] = added;
        }
    }

private:
    struct Batch {
        // Index of the entry in the normalised list, which is also its index in the arrived
        // vector.
        std::size_t entry = 0;
        std::vector<std::unique_ptr<EquipEntity>> pieces;
    };

    GamePlayer& player_;
    MapRewardNet& rewardNet_;
    // May be null, in which case no offline tally is kept.
    OfflineAward* offlineAward_;
    std::vector<Batch> batches_;
    // Starts afresh with each Deliver call, since each one builds its own EntryDelivery.
    int32_t piecesLeft_ = AwardDelivery::kMaxPieces;
};

}  // namespace

RewardInfo AwardDelivery::Deliver(const AwardItems& awards, GamePlayer& player, MapRewardNet& rewardNet,
                                  OfflineAward* offlineAward) const {
    RewardInfo report;
    // The flag is read from the caller's list before anything is paid, so on this path the record
    // stays as it was and the report is empty.
    if (awards.hasTakeAffect) {
        runtime::LogDebug("award: list {} was delivered before; nothing delivered", awards.ToString());
        return report;
    }
    const AwardItems list = Normalised(awards);
    const auto& entries = list.getAwardItems();
    // Filled in list order, so the report keeps it although the pieces are placed last.
    std::vector<std::optional<int32_t>> arrived(entries.size());
    EntryDelivery delivery(player, rewardNet, offlineAward);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AwardItems::Item& item = entries[i];
        // Filtering here lets the delivery methods rely on a count and an id of at least 1.
        if (item.count <= 0 || item.id <= 0) {
            runtime::LogWarn("award: entry {} has nothing to deliver; left out", item.ToString());
            continue;
        }
        // The try block encloses a single entry, so an exception costs that entry only and the
        // loop continues with the next.
        try {
            switch (Kind(item.type)) {
                case ToInt(Const::itemType::TOOL):
                    arrived[i] = delivery.Tool(item);
                    break;
                case ToInt(Const::itemType::PLAYER_ATTR):
                    arrived[i] = delivery.PlayerAttr(item);
                    break;
                case ToInt(Const::itemType::EQUIP):
                    // Sets no amount yet; Place fills in arrived[i] once the pieces are in the
                    // bag.
                    delivery.Roll(item, i, equipTable_, source_);
                    break;
                default:
                    runtime::LogWarn("award: entry {} is of a type no award pays; left out", item.ToString());
                    break;
            }
        } catch (const std::exception& e) {
            runtime::LogWarn("award: entry {} failed ({}); left out", item.ToString(), e.what());
            arrived[i].reset();
        }
    }
    // Has to follow the last Roll, and must come before the report loop, which reads the amounts
    // it stores.
    delivery.Place(arrived);

    // Read back after all payments, so the record shows the final balances.
    rewardNet.coin = player.getCoin();
    rewardNet.gold = player.getGold();
    rewardNet.exp = player.getExp();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Type and id come from the normalised list. Two entries of 2 and 3 of the same tool
        // therefore appear as one reward of 5.
        if (arrived[i]) report.rewardItems.push_back({entries[i].type, entries[i].id, *arrived[i]});
    }
    return report;
}

}  // namespace arpg::model
