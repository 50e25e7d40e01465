#pragma once
// A small map that enumerates its entries in the order their keys were first added, as the
// records of the game service enumerate theirs; assigning to a key keeps its place. Lookups
// are linear: it holds a handful of entries. Owned by value; not thread-safe.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace arpg::model {

template <typename K, typename V>
class InsertionMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    InsertionMap() = default;
    // A key that repeats keeps its first value, as emplace does.
    InsertionMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries)
            emplace(key, value);
    }

    // Adds the entry at the end unless the key is there; the bool says whether it was added.
    std::pair<iterator, bool> emplace(const K& key, V value) {
        if (auto it = find(key); it != end()) return {it, false};
        entries_.emplace_back(key, std::move(value));
        return {std::prev(entries_.end()), true};
    }
    // The key's value, added at the end with a default value when absent.
    V& operator[](const K& key) { return emplace(key, V{}).first->second; }

    [[nodiscard]] iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    [[nodiscard]] const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    [[nodiscard]] bool contains(const K& key) const { return find(key) != end(); }

    [[nodiscard]] iterator begin() { return entries_.begin(); }
    [[nodiscard]] iterator end() { return entries_.end(); }
    [[nodiscard]] const_iterator begin() const { return entries_.begin(); }
    [[nodiscard]] const_iterator end() const { return entries_.end(); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    // Equal entries in the same order: the order is what a writer puts on the wire.
    friend bool operator==(const InsertionMap&, const InsertionMap&) = default;

private:
    std::vector<value_type> entries_;
};

}  // namespace arpg::model
