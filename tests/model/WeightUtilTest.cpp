/*
 * Covers parsing of "id_weight" lists and the two ways to draw from them: one weighted pick, or a
 * separate chance for each item. Both draws use the shared RandomHelper, so those tests seed it
 * first.
 */
#include "model/WeightUtil.h"

#include <gtest/gtest.h>

#include "model/ItemInfo.h"
#include "platform/runtime/LoadError.h"

namespace arpg::model {
namespace {

TEST(WeightUtil, ParsesIdWeightText) {
    const auto items = WeightUtil::convertToList("5001_30,5002_70_ignored");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ToString(), "value:5001,weight:30");
    EXPECT_EQ(items[1].ToString(), "value:5002,weight:70");
    EXPECT_EQ(WeightUtil::convertToList2("1_2").size(), 1u);
    EXPECT_EQ((WeightUtil::WeightItem<ItemInfo>{ItemInfo{30000, 5001, 2}, 30}).ToString(),
              "value:30000_5001_2,weight:30");

    // An empty text, a trailing comma or a non-numeric part throws here.
    for (const char* bad : {"", "5001", "5001_30,", "5001_x", "a_1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)WeightUtil::convertToList(bad), runtime::LoadError);
    }
}

// The roll runs from 1 to total - 1, so the last item loses one share. With weights 1 and 2 only 1
// or 2 can come up, one for each item.
TEST(WeightUtil, PicksWithTheSameBias) {
    RandomHelper::Seed(99);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(WeightUtil::random("5001_1"), 5001);
        EXPECT_EQ(WeightUtil::random("5001_0"), 0);
        EXPECT_EQ(WeightUtil::random("5001_1,5002_1"), 5001);  // roll 1..1
    }
    int last = 0;
    for (int i = 0; i < 30000; ++i)
        last += WeightUtil::random("1_1,2_2") == 2;
    EXPECT_NEAR(last / 30000.0, 0.5, 0.015);  // (2 - 1) / (3 - 1), not 2 / 3
}

// An item is kept when its roll does not exceed its weight: 9999 and above always stays, 0 never
// does, and 5000 stays about half the time.
TEST(WeightUtil, IndependentChancesRollOneTo9999) {
    RandomHelper::Seed(5);
    const std::vector<WeightUtil::WeightItem<int32_t>> items{{1, 10000}, {2, 0}, {3, 9999}, {4, 5000}};
    int half = 0;
    for (int i = 0; i < 4000; ++i) {
        const auto kept = WeightUtil::calcAsRandDrop(items);
        ASSERT_GE(kept.size(), 2u);
        EXPECT_EQ(kept[0], 1);
        EXPECT_EQ(kept[1], 3);
        half += kept.size() == 3;
    }
    EXPECT_NEAR(half / 4000.0, 0.5, 0.03);
}

}  // namespace
}  // namespace arpg::model
