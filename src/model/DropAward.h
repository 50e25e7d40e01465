#pragma once
// The drop summary of one map fight, for display: pieces by equipment id, pieces by quality
// (offline drops), item stacks and treasure chests, each list in the order entries were first
// added. Owned by its MapReward; one thread at a time.

#include <cstdint>
#include <vector>

#include "model/BattleType.h"

namespace arpg::model {

class DropAward {
public:
    // Pieces of one equipment id; SellCoin is what selling them at once gave (0 when kept).
    class DetailEquip {
    public:
        [[nodiscard]] int32_t getItemId() const { return ItemId; }
        void setItemId(int32_t value) { ItemId = value; }
        [[nodiscard]] int32_t getCount() const { return Count; }
        void setCount(int32_t value) { Count = value; }
        [[nodiscard]] int32_t getSellCoin() const { return SellCoin; }
        void setSellCoin(int32_t value) { SellCoin = value; }

        int32_t ItemId = 0;
        int32_t Count = 0;
        int32_t SellCoin = 0;
    };

    // Pieces of one quality, whatever their id (ItemId stays 0).
    class Equip {
    public:
        [[nodiscard]] int32_t getItemId() const { return ItemId; }
        void setItemId(int32_t value) { ItemId = value; }
        [[nodiscard]] int32_t getQuality() const { return quality; }
        void setQuality(int32_t value) { quality = value; }
        [[nodiscard]] int32_t getCount() const { return Count; }
        void setCount(int32_t value) { Count = value; }
        [[nodiscard]] int32_t getSellCoin() const { return SellCoin; }
        void setSellCoin(int32_t value) { SellCoin = value; }

        int32_t ItemId = 0;
        int32_t quality = 0;
        int32_t Count = 0;
        int32_t SellCoin = 0;
    };

    class Item {
    public:
        void setItemType(int32_t value) { ItemType = value; }
        [[nodiscard]] int32_t getItemId() const { return ItemId; }
        void setItemId(int32_t value) { ItemId = value; }
        [[nodiscard]] int32_t getCount() const { return Count; }
        void setCount(int32_t value) { Count = value; }
        [[nodiscard]] int32_t getItemCount() const { return Count; }
        void setItemCount(int32_t value) { Count = value; }
        [[nodiscard]] int32_t getSellCoin() const { return SellCoin; }
        void setSellCoin(int32_t value) { SellCoin = value; }

        int32_t ItemType = 0;
        int32_t ItemId = 0;
        int32_t Count = 0;
        int32_t SellCoin = 0;  // never set by the reward rules
    };

    // A chest and what it held.
    class Treasure {
    public:
        [[nodiscard]] int32_t getItemId() const { return itemId; }
        void setItemId(int32_t value) { itemId = value; }
        [[nodiscard]] int32_t getCount() const { return count; }
        void setCount(int32_t value) { count = value; }
        [[nodiscard]] BattleType::treasureState getState() const { return treasureState; }
        void setState(BattleType::treasureState value) { treasureState = value; }
        [[nodiscard]] int32_t getItemCount() const { return static_cast<int32_t>(Items.size()); }
        // Null when i is outside the contents. The pointer lasts until the next add.
        [[nodiscard]] Item* getItemBuilder(int32_t i);
        void addItem(const Item& item) { Items.push_back(item); }

        int32_t itemId = 0;
        int32_t count = 0;
        BattleType::treasureState treasureState = BattleType::treasureState::TREASURE_OPEN;
        std::vector<Item> Items;
    };

    [[nodiscard]] int32_t getDetailEquipCount() const { return static_cast<int32_t>(DetailEquips.size()); }
    [[nodiscard]] int32_t getEquipCount() const { return static_cast<int32_t>(Equips.size()); }
    [[nodiscard]] int32_t getItemCount() const { return static_cast<int32_t>(Items.size()); }
    [[nodiscard]] int32_t getTreasureCount() const { return static_cast<int32_t>(Treasures.size()); }
    // Null when i is outside the list (a negative i too). A pointer lasts until the next add to
    // that list.
    [[nodiscard]] DetailEquip* getDetailEquipBuilder(int32_t i);
    [[nodiscard]] Equip* getEquipBuilder(int32_t i);
    [[nodiscard]] Item* getItemBuilder(int32_t i);
    [[nodiscard]] Treasure* getTreasureBuilder(int32_t i);
    void addDetailEquip(const DetailEquip& entry) { DetailEquips.push_back(entry); }
    void addEquip(const Equip& entry) { Equips.push_back(entry); }
    void addItem(const Item& entry) { Items.push_back(entry); }
    void addTreasure(const Treasure& entry) { Treasures.push_back(entry); }

    std::vector<DetailEquip> DetailEquips;
    std::vector<Equip> Equips;
    std::vector<Item> Items;
    std::vector<Treasure> Treasures;
};

}  // namespace arpg::model
