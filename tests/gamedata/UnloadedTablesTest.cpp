/*
 * Writes a one-row table for each of four models, loads it and reads chosen fields back by name,
 * which ties every checked field to its column position. Each table is written just before its
 * model loads it, and all four share one temporary assets folder.
 */
#include "gamedata/UnloadedTables.h"

#include <gtest/gtest.h>

#include "gamedata/format/TableRegistry.h"
#include "support/TableFixtures.h"

namespace arpg::gamedata {
namespace {

class UnloadedTables : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the temporary assets last for one test.
    support::TempAssets assets;
};

// Cells numbered by their column make a wrong column order show up at once.
TEST_F(UnloadedTables, ColumnsReadInTheirDeclaredOrder) {
    // Columns count from 0. starExp is column 3 and must read 3, and mpStarRatio is the last
    // column and must read 12. The short headings differ from the field names, so cells are
    // matched by position.
    assets.WriteTable("starLevelExpCfg", {"Id\troleId\tstarLevel\tstarExp\th\td\tc\tr\tp\tm\thp\tdm\tmp",
                                          "1\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12"});
    starLevelExpCfgDBModel::Instance().LoadData();
    const auto* star = starLevelExpCfgDBModel::Instance().Get(1);
    EXPECT_EQ(star->starExp, 3);
    EXPECT_EQ(star->hitStarRatio, 4);
    EXPECT_EQ(star->phyDefStarRatio, 8);
    EXPECT_EQ(star->mpStarRatio, 12);

    // The discounts are compared as text, so 0.8 has to arrive exactly as written and not as a
    // rounded number.
    assets.WriteTable("shopItemsCfg",
                      {"Id\tlistId\titemType\titemTypeName\titemID\tItemName\titemCount\tcoin\tcoinDiscount\t"
                       "refreshCoinRate\tgold\tgoldDiscount\trefreshGoldRate\tweight\tweight2",
                       "7\t1\t3\t道具\t5001\t回春丹\t6\t7\t0.8\t9\t10\t0.5\t12\t13\t14"});
    shopItemsCfgDBModel::Instance().LoadData();
    const auto* offer = shopItemsCfgDBModel::Instance().Get(7);
    EXPECT_EQ(offer->itemTypeName, "道具");
    EXPECT_EQ(offer->ItemName, "回春丹");
    EXPECT_EQ(offer->coinDiscount, "0.8");
    EXPECT_EQ(offer->goldDiscount, "0.5");
    EXPECT_EQ(offer->weight2, 14);

    // Letters fill the text columns and numbers the rest: smeltLevel3 is column 4, which holds c,
    // and godlyEquip is column 9.
    assets.WriteTable("equipSmelt",
                      {"Id\tequipLevel\ts1\ts2\ts3\tt2\tt3\tt4\tt5\tgodly", "1\t20\ta\tb\tc\t5\t6\t7\t8\t9"});
    equipSmeltDBModel::Instance().LoadData();
    EXPECT_EQ(equipSmeltDBModel::Instance().Get(1)->smeltLevel3, "c");
    EXPECT_EQ(equipSmeltDBModel::Instance().Get(1)->godlyEquip, 9);

    assets.WriteTable("roleBaptizeCfg",
                      {"Id\ta\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl", "1\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12"});
    roleBaptizeCfgDBModel::Instance().LoadData();
    // strenght2 is in the middle of the row and stamina3 at its end, so a shift by one column
    // shows in both.
    EXPECT_EQ(roleBaptizeCfgDBModel::Instance().Get(1)->strenght2, 5);
    EXPECT_EQ(roleBaptizeCfgDBModel::Instance().Get(1)->stamina3, 12);
    EXPECT_EQ(roleBaptizeCfgDBModel::Instance().AddressableName(), "roleBaptizeCfg");
}

}  // namespace
}  // namespace arpg::gamedata
