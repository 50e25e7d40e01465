// The record's own balance lookups: the first stack of the currency, 0 without one.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "model/PlayerData.h"

namespace arpg::model {
namespace {

// Each case fills a fresh record and reads all three balances at once, so a getter that looked up
// another currency's id would return the wrong number: item 1002 feeds GetCoin, 1001 GetGold and
// 1011 GetRongYu.
TEST(PlayerDataBalances, EachCurrencyReadsItsFirstStack) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int64_t>> stacks;  // item id, count
        int64_t coin, gold, honour;
    };
    const Case cases[] = {
        {"no stacks", {}, 0, 0, 0},
        {"one of each", {{1002, 500}, {1001, 30}, {1011, 7}}, 500, 30, 7},
        {"only other items", {{1006, 9}, {60001, 4}}, 0, 0, 0},
        {"the first of two stacks counts", {{1002, 5}, {1002, 900}}, 5, 0, 0},
        {"a balance beyond 32 bits", {{1001, 5'000'000'000}}, 0, 5'000'000'000, 0},
        {"a negative count is read as it is", {{1011, -3}}, 0, 0, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData data;
        // The stacks go in as listed, unmerged, so the 5 and the 900 of item 1002 stay two entries
        // and GetCoin has to return 5, not 905.
        for (const auto& [id, count] : c.stacks)
            data.itemEntities.push_back(std::make_unique<ItemEntity>(id, count));
        EXPECT_EQ(data.GetCoin(), c.coin);
        EXPECT_EQ(data.GetGold(), c.gold);
        EXPECT_EQ(data.GetRongYu(), c.honour);
    }
}

}  // namespace
}  // namespace arpg::model
