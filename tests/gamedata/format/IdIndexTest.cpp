// The id index of a table against a plain map, over the id patterns tables use.

#include "gamedata/format/IdIndex.h"

#include <gtest/gtest.h>

#include <climits>
#include <unordered_map>
#include <vector>

namespace arpg::format {
namespace {

struct Row {
    int32_t id;
};

// A standard map is filled with the same rows and used as the reference: emplace reports whether
// an id was new, and the index has to agree on every insert and lookup.
TEST(IdIndex, FindsWhatAMapFindsAndRefusesRepeats) {
    const struct {
        const char* name;
        int32_t first, step, count;
    } patterns[] = {
        {"dense", 1, 1, 5000},      {"step 100", 1001, 100, 3000},     {"step 10000", 10000, 10000, 2000},
        {"negative", -1, -7, 1000}, {"powers of two", 1, 1 << 16, 30}, {"one row", 42, 1, 1},
    };
    for (const auto& p : patterns) {
        SCOPED_TRACE(p.name);
        std::vector<Row> rows;
        for (int32_t i = 0; i < p.count; ++i)
            rows.push_back({int32_t(int64_t(p.first) + int64_t(i) * p.step)});
        // The two extreme ids follow every pattern. All rows are added before any address is
        // taken, because a growing vector moves its elements and would leave the stored pointers
        // dangling.
        rows.push_back({INT32_MIN});
        rows.push_back({INT32_MAX});
        IdIndex<Row> index;
        std::unordered_map<int32_t, Row*> map;
        for (auto& r : rows) {
            const bool fresh = map.emplace(r.id, &r).second;
            EXPECT_EQ(index.Insert(r.id, &r), fresh) << r.id;
        }
        for (auto& r : rows) {
            EXPECT_EQ(index.Get(r.id), map.at(r.id)) << r.id;
            EXPECT_FALSE(index.Insert(r.id, &r)) << "a repeat changes nothing";
            EXPECT_EQ(index.Get(r.id), map.at(r.id));
        }
        for (int32_t missing : {0, 3, -3, 999999937}) {
            // Some patterns contain an id from this list, such as 3 in the dense one, so only ids
            // that the map lacks are expected to give null.
            if (!map.count(missing)) {
                EXPECT_EQ(index.Get(missing), nullptr) << missing;
            }
        }
    }
}

TEST(IdIndex, EmptyAndClearedIndexesFindNothing) {
    IdIndex<Row> index;
    EXPECT_EQ(index.Get(1), nullptr);
    Row r{1};
    // Setting space aside adds no entries, so the lookup after it still has to find nothing.
    index.Reserve(100);
    EXPECT_EQ(index.Get(1), nullptr);
    EXPECT_TRUE(index.Insert(1, &r));
    index.Clear();
    EXPECT_EQ(index.Get(1), nullptr);
    // After Clear the id counts as new again; a leftover entry would make this insert return
    // false.
    EXPECT_TRUE(index.Insert(1, &r));
    EXPECT_EQ(index.Get(1), &r);
}

}  // namespace
}  // namespace arpg::format
