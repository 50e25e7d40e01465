#pragma once
// The rows of one table by Id: an open-addressing hash table of (Id, row) pairs in one
// array, so loading a table costs one allocation instead of one node per row and a
// lookup touches one or two cache lines. Owned by its table; main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arpg::format {

template <typename P>
class IdIndex {
public:
    // Makes room for `count` more rows without growing while they are added.
    void Reserve(std::size_t count) {
        const std::size_t want = (size_ + count) * 2;  // at most half full
        if (want > slots_.size()) Rehash(want);
    }

    // Enters the row under its id; false, and nothing changed, when the id is already there.
    bool Insert(int32_t id, P* row) {
        if ((size_ + 1) * 2 > slots_.size()) Rehash((size_ + 1) * 2);
        Slot& slot = slots_[Find(id)];
        if (slot.row) return false;
        slot = {id, row};
        ++size_;
        return true;
    }

    // Null when no row has that id.
    [[nodiscard]] P* Get(int32_t id) const {
        if (slots_.empty()) return nullptr;
        return slots_[Find(id)].row;
    }

    void Clear() {
        slots_.clear();
        size_ = 0;
    }

private:
    struct Slot {
        int32_t id = 0;
        P* row = nullptr;  // null: a free slot
    };

    // The slot holding `id`, or the free slot where it would go. The table is never full.
    [[nodiscard]] std::size_t Find(int32_t id) const {
        const std::size_t mask = slots_.size() - 1;
        // Fibonacci hashing spreads ids that step by 100 or 10000 as well as dense ones.
        std::size_t at = std::size_t((uint64_t(uint32_t(id)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots_[at].row && slots_[at].id != id)
            at = (at + 1) & mask;
        return at;
    }

    void Rehash(std::size_t atLeast) {
        std::size_t capacity = 16;
        while (capacity < atLeast)
            capacity *= 2;
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.row) slots_[Find(slot.id)] = slot;
        }
    }

    std::vector<Slot> slots_;  // a power of two long, or empty
    std::size_t size_ = 0;
};

}  // namespace arpg::format
