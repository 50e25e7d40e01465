/*
 * Checks how a drop list is read from text and how its entries are rolled. Text goes through
 * initByString into Item records, EffectiveRate scales an entry's rate, and the calcDrop family
 * compares rates with a random roll. Tests that roll call RandomHelper::Seed first, so their
 * counts repeat from run to run.
 */
#include "model/DropItems.h"

#include <gtest/gtest.h>

#include "model/RandomHelper.h"
#include "platform/runtime/LoadError.h"

namespace arpg::model {
namespace {

TEST(DropItems, ParsesRatesAndStopsOnShortEntry) {
    DropItems drops;
    EXPECT_TRUE(drops.initByString(""));
    EXPECT_TRUE(drops.getDropItems().empty());

    EXPECT_FALSE(DropItems().initByString("0"));
    EXPECT_FALSE(DropItems().initByString("none"));

    // Fields are type, id, count, then optional rate and rateRatio. A missing rate becomes 10000,
    // a missing ratio 0, and a sixth field is ignored.
    ASSERT_TRUE(drops.initByString("30000_5001_1,30000_5002_2_2500,30000_5003_3_2500_0.5,4_1_1_1_1_extra"));
    const auto& items = drops.getDropItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].rate, 10000);
    EXPECT_EQ(items[0].rateRatio, 0.0f);
    EXPECT_EQ(items[1].rate, 2500);
    EXPECT_EQ(items[1].rateRatio, 0.0f);
    EXPECT_EQ(items[2].rateRatio, 0.5f);
    EXPECT_EQ(items[3].ToString(), "4_1_1");

    // A short entry ends parsing with false, but entries read before it stay in the list.
    DropItems partial;
    EXPECT_FALSE(partial.initByString("30000_5001_1,bad"));
    EXPECT_EQ(partial.getDropItems().size(), 1u);
    // The trailing comma leaves an empty last entry, which counts as short, although a wholly
    // empty text succeeds.
    DropItems trailing;
    EXPECT_FALSE(trailing.initByString("30000_5001_1,"));
    EXPECT_EQ(trailing.getDropItems().size(), 1u);
    EXPECT_FALSE(DropItems().initByString("30000_5001"));
}

TEST(DropItems, BadNumberThrowsAfterEarlierEntries) {
    // In order: no number at all, characters after a number, a nan ratio, and a rate beyond int32.
    // Each has one good entry in front, which must survive the throw.
    const char* cases[] = {"30000_5001_1,x_y_z", "30000_5001_1,1_2_3_4_0.5x", "30000_5001_1,1_2_3_4_nan",
                           "30000_5001_1,1_2_3_99999999999"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        DropItems drops;
        EXPECT_THROW((void)drops.initByString(text), runtime::LoadError);
        EXPECT_EQ(drops.getDropItems().size(), 1u);
    }
}

TEST(DropItems, EffectiveRateStaysInFloat) {
    struct Case {
        int32_t rate;
        float rateRatio, global, special;
        int32_t expected;
    };
    const Case cases[] = {
        {2000, 0.5f, 1.5f, 2.0f, 6000},  // (0.5 × 2 + 1) × 2000 = 4000, × 1.5
        {2000, 0.5f, 1.0f, 2.0f, 4000},  // global of 1 is not applied
        {2000, 0.5f, 0.5f, 2.0f, 4000},  // nor below 1
        {3, 0.5f, 1.0f, 1.0f, 4},        // 4.5 truncated
        {3, 0.5f, 1.5f, 1.0f, 6},        // truncated to 4 before the global scale
        // In float 1.05 × 100 is 104.99999 and 1.13 × 100 is 113.00001; in double 105 and 112.
        {100, 0.05f, 1.0f, 1.0f, 104},
        {100, 0.13f, 1.0f, 1.0f, 113},
    };
    for (const Case& c : cases) {
        DropItems::Item item(30000, 5001, 1, c.rate);
        item.rateRatio = c.rateRatio;
        EXPECT_EQ(DropItems::EffectiveRate(item, c.global, c.special), c.expected)
            << c.rate << " " << c.rateRatio;
    }
}

// An entry drops when the roll is not above its rate. Rolls end at 9999, so rates 9999 and 10000
// are equally sure, while 0 and below never drop.
TEST(DropItems, RollIsOneTo9999) {
    RandomHelper::Seed(7);
    DropItems drops;
    drops.addItems({DropItems::Item(30000, 1, 1, 10000), DropItems::Item(30000, 2, 1, 9999),
                    DropItems::Item(30000, 3, 1, 0), DropItems::Item(30000, 4, 1, -5)});
    for (int i = 0; i < 2000; ++i) {
        const auto dropped = drops.calcDrop();
        ASSERT_EQ(dropped.size(), 2u);
        EXPECT_EQ(dropped[0].id, 1);
        EXPECT_EQ(dropped[1].id, 2);
    }
    // Rate 1 drops only on a roll of exactly 1: about once in 9999.
    DropItems rare;
    rare.addItem(DropItems::Item(30000, 1, 1, 1));
    int hits = 0;
    for (int i = 0; i < 99990; ++i)
        hits += static_cast<int>(rare.calcDrop().size());
    // About 10 hits are expected from 99990 rolls, so the bounds leave ample room.
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 40);
}

// Entries are tried in order and the first success ends the draw. Rate 5000 wins about half the
// time, hence roughly 500 of 1000.
TEST(DropItems, BlankTableGivesAtMostTheFirstDrop) {
    RandomHelper::Seed(11);
    DropItems drops;
    drops.addItems({DropItems::Item(30000, 1, 1, 5000), DropItems::Item(30000, 2, 1, 5000),
                    DropItems::Item(30000, 3, 1, 10000)});
    int first = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto dropped = drops.calcDropByBlankTable(1.0f, 1.0f);
        ASSERT_EQ(dropped.size(), 1u);  // the sure third entry guarantees one
        first += dropped[0].id == 1;
    }
    EXPECT_GT(first, 400);
    EXPECT_LT(first, 600);
    // Scaling cannot revive a zero rate: (0 × 2 + 1) × 0 is still 0.
    DropItems none;
    none.addItem(DropItems::Item(30000, 1, 1, 0));
    EXPECT_TRUE(none.calcDropByBlankTable(2.0f, 2.0f).empty());
    EXPECT_TRUE(none.calcDropByRatio(2.0f, 2.0f).empty());
}

}  // namespace
}  // namespace arpg::model
