#include "gamedata/PairIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace arpg::gamedata {
namespace {

struct Row {
    int32_t first;
    int32_t second;
};

// Rows added in file order, out of key order and with repeats; lookups follow the map of
// maps it replaces: the last row of a pair wins, and a pair never added finds nothing.
TEST(PairIndex, FindsTheLastRowOfEachPair) {
    const std::vector<Row> rows = {{2, 1}, {1, 3}, {1, 1}, {2, 1}, {1, 3}, {-5, 7}, {1, 2}, {2, 1}};
    PairIndex<Row> index;
    for (const Row& row : rows)
        index.Add(row.first, row.second, &row);
    index.Build();
    EXPECT_EQ(index.size(), 5u);

    struct Case {
        int32_t first;
        int32_t second;
        const Row* expected;
    };
    const Case cases[] = {
        {2, 1, &rows[7]}, {1, 3, &rows[4]}, {1, 1, &rows[2]}, {-5, 7, &rows[5]}, {1, 2, &rows[6]},
        {1, 4, nullptr},  {3, 1, nullptr},  {-5, 6, nullptr}, {0, 0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.Get(c.first, c.second), c.expected) << c.first << "," << c.second;
}

TEST(PairIndex, EmptyAndRebuiltAfterMoreRows) {
    PairIndex<Row> index;
    index.Build();
    EXPECT_EQ(index.Get(1, 1), nullptr);

    const Row a{1, 1};
    const Row b{1, 1};
    index.Add(1, 1, &a);
    index.Build();
    EXPECT_EQ(index.Get(1, 1), &a);
    index.Add(1, 1, &b);  // a second load of the table adds its rows after the first
    index.Build();
    EXPECT_EQ(index.Get(1, 1), &b);
    EXPECT_EQ(index.size(), 1u);
}

}  // namespace
}  // namespace arpg::gamedata
