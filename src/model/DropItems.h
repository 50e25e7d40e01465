#pragma once
// A drop table: entries that each drop with a chance in 1/10000, parsed from the map table's drop
// columns ("30000_5001_1_2500_0.5,…"), and the drop rolls of the reward path. Owns its entries;
// main thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace arpg::model {

class RandomSource;

class DropItems {
public:
    struct Item {
        int32_t type = 0;  // in map drop columns this may hold an award-group id
        int32_t id = 0;
        int32_t count = 0;
        int32_t rate = 10000;    // chance in 1/10000; a sure drop by default
        float rateRatio = 0.0f;  // per-entry scale of an outside bonus

        Item() = default;
        // Leaves type and rate at 0, as the two-value form always has.
        Item(int32_t itemId, int32_t itemCount) : id(itemId), count(itemCount), rate(0) {}
        Item(int32_t itemType, int32_t itemId, int32_t itemCount, int32_t itemRate)
            : type(itemType), id(itemId), count(itemCount), rate(itemRate) {}

        [[nodiscard]] Item clone() const { return *this; }
        // "type_id_count"; rate and rateRatio are not written.
        [[nodiscard]] std::string ToString() const;
    };

    DropItems() = default;

    // Appends the entries of the text. "" gives true with nothing added; "0" or "none" give false;
    // an entry of fewer than 3 "_" parts stops with false (earlier entries stay). A 4th part sets
    // rate, a 5th rateRatio. A number part that does not parse throws runtime::LoadError.
    bool initByString(std::string_view info);

    [[nodiscard]] std::vector<Item>& getDropItems() { return dropItems_; }
    [[nodiscard]] const std::vector<Item>& getDropItems() const { return dropItems_; }
    void setDropItems(std::vector<Item> items) { dropItems_ = std::move(items); }
    void addItem(const Item& item) { dropItems_.push_back(item); }
    void addItems(const std::vector<Item>& items);
    void clearItems() { dropItems_.clear(); }

    // Each entry drops when its rate >= a fresh roll of 1..9999 (10000 never comes, so a rate of 9999
    // already always drops). Returns copies in table order.
    [[nodiscard]] std::vector<Item> calcDrop() const;
    // The same rolls drawn from `source` (the bundled server's own generator).
    [[nodiscard]] std::vector<Item> calcDrop(RandomSource& source) const;
    // Effective rate = (rateRatio × special + 1) × rate in float; when global > 1 it is truncated and
    // multiplied by global; then truncated toward zero.
    [[nodiscard]] std::vector<Item> calcDropByRatio(float globalAwardRatio, float specialAwardRatio) const;
    // As calcDropByRatio but stops at the first entry that drops: at most one entry.
    [[nodiscard]] std::vector<Item> calcDropByBlankTable(float globalAwardRatio,
                                                         float specialAwardRatio) const;

    [[nodiscard]] static int32_t EffectiveRate(const Item& item, float globalAwardRatio,
                                               float specialAwardRatio);

private:
    std::vector<Item> dropItems_;
};

}  // namespace arpg::model
