#pragma once
// Rows found by two int keys (a skill and its level, a profession and a level): one sorted
// array built once after a load, looked up by binary search, in place of a map of maps
// whose nodes made most of such a table's allocations. Main thread.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace arpg::gamedata {

template <typename Row>
class PairIndex {
public:
    void Reserve(std::size_t rows) { entries_.reserve(rows); }
    // Adds in file order; a later row of the same pair replaces an earlier one once built.
    void Add(int32_t first, int32_t second, const Row* row) { entries_.push_back({first, second, row}); }
    // Sorts the rows added so far and keeps the last row of each pair.
    void Build() {
        std::stable_sort(entries_.begin(), entries_.end(), Less);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (i + 1 < entries_.size() && !Less(entries_[i], entries_[i + 1])) continue;
            entries_[kept++] = entries_[i];
        }
        entries_.resize(kept);
    }
    // Null when the pair has no row.
    [[nodiscard]] const Row* Get(int32_t first, int32_t second) const {
        const Entry key{first, second, nullptr};
        const auto it = std::lower_bound(entries_.begin(), entries_.end(), key, Less);
        return it != entries_.end() && !Less(key, *it) ? it->row : nullptr;
    }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int32_t first;
        int32_t second;
        const Row* row;
    };
    static bool Less(const Entry& a, const Entry& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    }

    std::vector<Entry> entries_;
};

}  // namespace arpg::gamedata
