// The server's roll of a drop list: entries naming an award group become one pick of that
// group, on the sample tables the server loads.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "model/AwardItems.h"
#include "model/DropItems.h"
#include "model/RandomSource.h"
#include "server/game/Drops.h"
#include "support/LoopbackServer.h"

namespace arpg::server {
namespace {

// Always the lowest value asked for: every entry drops, and a group gives its first entry.
class LowestSource final : public model::RandomSource {
protected:
    int32_t DoRandomNumber(int32_t lower, int32_t) override { return lower; }
};

std::vector<std::tuple<int32_t, int32_t, int32_t>> Entries(model::AwardItems& awards) {
    std::vector<std::tuple<int32_t, int32_t, int32_t>> entries;
    for (const auto& item : awards.getAwardItems())
        entries.emplace_back(item.type, item.id, item.count);
    return entries;
}

TEST(Drops, AnAwardGroupEntryIsOnePickOfItsGroup) {
    const support::LoopbackServer loopback;  // loads the server's tables
    struct Case {
        const char* name;
        const char* list;
        std::vector<std::tuple<int32_t, int32_t, int32_t>> awarded;
    };
    const Case cases[] = {
        // Group 70001 begins with one piece of equipment 10101.
        {"a group and an item", "70001_0_1_2000,1_1002_12_10000", {{4, 10101, 1}, {1, 1002, 12}}},
        // Pieces of equipment stay one entry each.
        {"a group twice over", "70001_0_2_10000", {{4, 10101, 1}, {4, 10101, 1}}},
        {"a group the table lacks", "99999_0_1_10000,1_1002_5_10000", {{1, 1002, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::DropItems list;
        ASSERT_TRUE(list.initByString(c.list));
        model::AwardItems awards;
        LowestSource random;
        RollDrops(list, awards, random);
        EXPECT_EQ(Entries(awards), c.awarded);
    }
}

}  // namespace
}  // namespace arpg::server
