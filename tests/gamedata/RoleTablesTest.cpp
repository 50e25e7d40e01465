/*
 * Checks how role, level and award tables turn text into values. Plain number cells are lenient,
 * so bad text reads as 0, while list cells are strict and a part that is not a number fails the
 * load with the table, row and cell named. Where a test loads one table twice, it resets the
 * registry before the second load.
 */
#include "gamedata/RoleTables.h"

#include <gtest/gtest.h>

#include "gamedata/SmallTables.h"
#include "gamedata/UnloadedTables.h"
#include "gamedata/format/TableRegistry.h"
#include "support/TableFixtures.h"

namespace arpg::gamedata {
namespace {

using support::LoadFailure;

class RoleTables : public ::testing::Test {
protected:
    support::TempAssets assets;
};

TEST_F(RoleTables, SkillListsDropZerosAndTrimBlanks) {
    assets.WriteTable("RoleCfg", {"Id\tprofession\tlevel\texp\tname\tdesc\tNSkillId\tskills",
                                  "1\t1\t1\t0\t剑客\t\t100\t3001, 3002,0", "2\t2\t1\t0\t猎手\t\t200\t"});
    RoleCfgDBModel::Instance().LoadData();
    // The blank before 3002 is trimmed and the 0 left out, so three parts give two ids.
    EXPECT_EQ(RoleCfgDBModel::Instance().Get(1)->getSkillIds(), (std::vector<int32_t>{3001, 3002}));
    EXPECT_TRUE(RoleCfgDBModel::Instance().Get(2)->getSkillIds().empty());
}

TEST_F(RoleTables, AnEmptySkillPartFailsNamingTableRowAndCell) {
    // An empty part between commas is an error, although the wholly empty cell of the previous
    // test is a valid empty list. Row numbers count from the first line after the header, so the
    // bad line is row 2.
    assets.WriteTable("RoleCfg", {"Id\tprofession\tlevel\texp\tname\tdesc\tNSkillId\tskills",
                                  "1\t1\t1\t0\ta\t\t1\t1", "3\t3\t1\t0\t法师\t\t300\t3001,,3002"});
    auto message = LoadFailure([] { RoleCfgDBModel::Instance().LoadData(); });
    EXPECT_EQ(message, "RoleCfg: row 2 (Id 3), cell skills: \"\" is not a 32-bit integer");
}

TEST_F(RoleTables, LevelAttributesIndexByProfessionAndLevelAndTheLaterRowWins) {
    assets.WriteTable("profLevelAttr",
                      {"Id\tprofession\tlevel\tstrenght\tagility\tintellect\tstamina\thp\tmp\tminDm"
                       "g\tmaxDmg\tarmor\tphyDef\t"
                       "magDef\tcritical\thit\tdodge\tresilience\trecoverMp",
                       "1001\t1\t1\t5\t0\t0\t0\t100\t0\t1\t2\t0\t0\t0\t7\t8\t0\t0\t3",
                       "1002\t1\t1\t9\t0\t0\t0\t100\t0\t1\t2\t0\t0\t0\t7\t8\t0\t0\t3"});
    auto& table = profLevelAttrDBModel::Instance();
    table.LoadData();
    const auto* row = table.getProfLevelAttr(1, 1);
    ASSERT_NE(row, nullptr);
    // Rows 1001 and 1002 share profession 1 and level 1. The index keeps the later one, with
    // strength 9 instead of 5, but the list still holds both.
    EXPECT_EQ(row->Id, 1002);
    EXPECT_EQ(table.GetList().size(), 2u);
    EXPECT_EQ(table.getProfLevelAttr(1, 2), nullptr);
    EXPECT_EQ(table.getProfLevelAttr(2, 1), nullptr);
    using A = model::Const::attr;
    EXPECT_EQ(row->getAttribute().getValue(A::STRENGHT), 9);
    EXPECT_EQ(row->getAttribute().getValue(A::CRITICAL), 7);
    EXPECT_EQ(row->getAttribute().getValue(A::HIT), 8);
    EXPECT_EQ(row->getAttribute().getValue(A::RECOVERMP), 3);
    EXPECT_TRUE(row->getAttribute().containsAttr(A::DODGE));  // a 0 column is still present
    // The 16 entries are the columns from strenght to recoverMp, zeros included.
    EXPECT_EQ(row->getAttribute().getAttrMap().size(), 16u);
}

TEST_F(RoleTables, MaxLevelIsTheLargestIdInAnyOrder) {
    // The largest id stands in the middle, so neither the first nor the last row gives the answer.
    // Its exp of 99999999999 does not fit in 32 bits, so the field must be wider.
    assets.WriteTable("roleLevelExp", {"Id\texp", "3\t300", "100\t99999999999", "7\t700"});
    roleLevelExpDBModel::Instance().LoadData();
    EXPECT_EQ(roleLevelExpDBModel::Instance().getMaxLevel(), 100);
    EXPECT_EQ(roleLevelExpDBModel::Instance().Get(100)->exp, 99999999999);

    // The reset drops the rows of the first load, so the 0 below comes from the empty table alone.
    format::TableRegistry::ResetAllForTests();
    assets.WriteTable("roleLevelExp", {"Id\texp"});
    roleLevelExpDBModel::Instance().LoadData();
    EXPECT_EQ(roleLevelExpDBModel::Instance().getMaxLevel(), 0);
}

// Plain cells never fail: text that is not a number reads as 0, missing columns as 0 or "".
TEST_F(RoleTables, PlainCellsReadLeniently) {
    assets.WriteTable("vipWelfareCfg", {"Id\tawardStr\tratioExp\tratioCoin", "1\tx\t1.5\tx", "2"});
    vipWelfareCfgDBModel::Instance().LoadData();
    const auto* first = vipWelfareCfgDBModel::Instance().Get(1);
    EXPECT_FLOAT_EQ(first->ratioExp, 1.5f);
    EXPECT_EQ(first->ratioCoin, 0.0f);
    const auto* second = vipWelfareCfgDBModel::Instance().Get(2);
    EXPECT_EQ(second->awardStr, "");
    EXPECT_EQ(second->ratioExp, 0.0f);

    assets.WriteTable("shopBuyCoinCfg", {"Id\tneedGold\tcoinFactor", "5\tabc\t 12 "});
    shopBuyCoinCfgDBModel::Instance().LoadData();
    EXPECT_EQ(shopBuyCoinCfgDBModel::Instance().Get(5)->needGold, 0);
    // Blanks around a plain number are ignored, so " 12 " reads as 12.
    EXPECT_EQ(shopBuyCoinCfgDBModel::Instance().Get(5)->coinFactor, 12);
}

TEST_F(RoleTables, RankAwardListsParseStrictly) {
    assets.WriteTable("rankAward", {"Id\tminRank\tIdList\tNumList\tDesc", "1\t1\t1001,1002\t5,10\t前十"});
    rankAwardDBModel::Instance().LoadData();
    EXPECT_EQ(rankAwardDBModel::Instance().Get(1)->ids, (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(rankAwardDBModel::Instance().Get(1)->nums, (std::vector<int32_t>{5, 10}));

    format::TableRegistry::ResetAllForTests();
    // NumList is empty here and fails the load, unlike the skills cell of RoleCfg, which may be
    // empty.
    assets.WriteTable("rankAward", {"Id\tminRank\tIdList\tNumList\tDesc", "1\t1\t1001\t\t"});
    auto message = LoadFailure([] { rankAwardDBModel::Instance().LoadData(); });
    EXPECT_EQ(message, "rankAward: row 1 (Id 1), cell NumList: \"\" is not a 32-bit integer");
}

}  // namespace
}  // namespace arpg::gamedata
