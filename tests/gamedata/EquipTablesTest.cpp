/*
 * Writes small tab-separated tables into temporary assets, loads them through the table models and
 * checks what loading derives from the cells: refine slots, stat limits, refine lists with running
 * weights, and errors that name table, row and cell. Equipment is loaded last because its rows
 * look up job names in RoleCfg and refine groups in equipBaptizeCfg. The models are singletons, so
 * a test that loads again resets the registry first.
 */
#include "gamedata/EquipTables.h"

#include <gtest/gtest.h>

#include <set>

#include "gamedata/RoleTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/RandomHelper.h"
#include "support/TableFixtures.h"

namespace arpg::gamedata {
namespace {

using support::LoadFailure;

// Rows are matched to these columns by position and may stop early; many below end after level.
constexpr std::string_view kEquipHeader =
    "Id\tisDrop\tisOpen\tname\ticon\tpartName\tpart\tquality\tlevel\tsuitId\tprofession\tsellPrice\tsmeltGain"
    "\t"
    "forgeSmeltNeed\tequipAttr\tattrRange\tstar\twashCoinCost\twashStoneCost\tBaptize";
constexpr std::string_view kBaptizeHeader = "Id\tgroup\tMaxAttition\tweight\tMaxNum\tProLimit";

class EquipTables : public ::testing::Test {
protected:
    // Loads RoleCfg and a refine table, then equipCfg with the given rows.
    void LoadEquip(std::initializer_list<std::string_view> equipRows,
                   std::initializer_list<std::string_view> baptizeRows = {}) {
        // The only job with a name in these tests is job 1.
        assets.WriteTable("RoleCfg", {"Id\tprofession\tlevel\texp\tname", "1\t1\t1\t0\t剑客"});
        std::vector<std::string_view> baptize{kBaptizeHeader};
        baptize.insert(baptize.end(), baptizeRows);
        WriteLines("equipBaptizeCfg", baptize);
        std::vector<std::string_view> equip{kEquipHeader};
        equip.insert(equip.end(), equipRows);
        WriteLines("equipCfg", equip);
        // Roles and refine entries must be in place before equipCfg, which resolves references to
        // both while it loads.
        RoleCfgDBModel::Instance().LoadData();
        equipBaptizeCfgDBModel::Instance().LoadData();
        equipCfgDBModel::Instance().LoadData();
    }
    void WriteLines(const std::string& table, const std::vector<std::string_view>& lines) {
        std::string tsv;
        for (auto line : lines) {
            tsv += line;
            tsv += '\n';
        }
        assets.WriteTable(table, tsv);
    }
    support::TempAssets assets;
};

struct BaptizeCase {
    const char* text;
    int32_t attrId, minVal, maxVal;
};

TEST(EquipAttrValue, RefineLimitsInEveryForm) {
    // Percentages are stored in hundredths of a percent, so +2.5% becomes 250. A single number
    // sets both limits, and 10-20 gives lower and upper. Attribute 2015 differs: its lower limit
    // is 1 here, so 1002-1 gives 1 to 1002 and 3 gives 1 to 3. Text without a colon is accepted
    // and leaves zeros.
    const BaptizeCase cases[] = {
        {"101:+12", 101, 12, 12},   {"2009:+2.5%", 2009, 250, 250}, {"1008:+1.5%", 1008, 150, 150},
        {"103:10-20", 103, 10, 20}, {"2015:1002-1", 2015, 1, 1002}, {"105:all", 105, 0, 0},
        {"2015:all+", 2015, 1, 0},  {"2015:3", 2015, 1, 3},         {"106:40", 106, 40, 40},
        {"no colon", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh value for each case, so that expected zeros cannot be hidden by the case before.
        EquipCfg::AttrValue value;
        EXPECT_TRUE(value.initBaptize(c.text));
        EXPECT_EQ(value.attrId, c.attrId);
        EXPECT_EQ(value.minVal, c.minVal);
        EXPECT_EQ(value.maxVal, c.maxVal);
    }
    EquipCfg::AttrValue bad;
    EXPECT_THROW((void)bad.initBaptize("101:+x"), CellError);
}

TEST(EquipAttrValue, PrimaryEntryNeedsThreeParts) {
    EquipCfg::AttrValue value;
    // Too few parts return false and leave the value untouched, whereas a part that is not a
    // number throws, as the last check shows.
    EXPECT_FALSE(value.init("101_5"));
    EXPECT_EQ(value.attrId, 0);
    EXPECT_TRUE(value.init("101_5_9_7"));
    // The third part is the upper limit; the extra fourth part does not change it.
    EXPECT_EQ(value.maxVal, 9);
    EXPECT_THROW((void)value.init("101_a_9"), CellError);
}

TEST_F(EquipTables, RefineSlotsFollowQuality) {
    LoadEquip(
        {"1\t1\t1\ta\ti\t头部\t1\t0\t1", "2\t1\t1\tb\ti\t头部\t1\t1\t1", "3\t1\t1\tc\ti\t头部\t1\t3\t1"});
    const auto& table = equipCfgDBModel::Instance();
    EXPECT_EQ(table.Get(1)->AddAttCount, 0);
    EXPECT_EQ(table.Get(2)->AddAttCount, 0);
    EXPECT_EQ(table.Get(3)->AddAttCount, 2);
    // Indexed by quality + 1, since the loop starts at -1. The slots are quality - 1 held between
    // 0 and 4: quality 3 gives 2, while 5 and 6 both give 4.
    const int32_t expected[] = {0, 0, 0, 1, 2, 3, 4, 4};
    for (int32_t quality = -1; quality <= 6; ++quality) {
        format::TableRegistry::ResetAllForTests();
        auto row = "7\t1\t1\tx\ti\t头部\t1\t" + std::to_string(quality) + "\t1";
        LoadEquip({row});
        EXPECT_EQ(equipCfgDBModel::Instance().Get(7)->AddAttCount, expected[quality + 1]) << quality;
    }
}

TEST_F(EquipTables, LevelHundredRangesAreChecked) {
    // 180 is the highest upper limit that passes at level 100, for the primary attribute and the
    // four-stat range alike; the failing rows below use 181.
    LoadEquip({"1\t1\t1\t剑\ti\t武器\t5\t1\t100\t0\t1\t0\t0\t0\t103_100_180\t10,180"});
    // Job 1 is resolved to its name through RoleCfg.
    EXPECT_EQ(equipCfgDBModel::Instance().Get(1)->professionLimiName, "剑客");
    EXPECT_EQ(equipCfgDBModel::Instance().maxValueDic.at(103), 180);

    // Each row breaks one rule: the primary range, the four-stat range, an attribute entry with
    // two parts instead of three, and a refine group that no entry belongs to.
    const std::pair<std::string, std::string> failing[] = {
        {"1\t1\t1\t剑\ti\t武器\t5\t1\t100\t0\t0\t0\t0\t0\t103_100_181\t", "cell equipAttr: 主属性 区间异常"},
        {"1\t1\t1\t剑\ti\t武器\t5\t1\t100\t0\t0\t0\t0\t0\t\t10,181", "cell attrRange: 4维 区间异常"},
        {"1\t1\t1\t剑\ti\t武器\t5\t1\t100\t0\t0\t0\t0\t0\t103_5\t", "cell equipAttr: 属性异常,1  103_5"},
        {"1\t1\t1\t剑\ti\t武器\t5\t1\t1\t0\t0\t0\t0\t0\t\t\t0\t0\t0\t9",
         "cell Baptize: no equipBaptizeCfg group 9"},
    };
    for (const auto& failure : failing) {
        format::TableRegistry::ResetAllForTests();
        const std::string& row = failure.first;
        auto message = LoadFailure([&] { LoadEquip({row}); });
        // Rows are counted from 1 without the header, and the Id follows so that the row can be
        // found in the table.
        EXPECT_EQ(message, "equipCfg: row 1 (Id 1), " + failure.second);
    }
}

TEST_F(EquipTables, ARefineLimitThatIsNotANumberFailsNamingTheCell) {
    // The first row is valid, so the error must name the second. The message quotes only the x,
    // without the plus sign.
    assets.WriteTable("equipBaptizeCfg", {kBaptizeHeader, "1\t1\t1:+5\t1\t1\t0", "2\t1\t101:+x\t1\t1\t0"});
    EXPECT_EQ(LoadFailure([] { equipBaptizeCfgDBModel::Instance().LoadData(); }),
              "equipBaptizeCfg: row 2 (Id 2), cell MaxAttition: \"x\" is not a 32-bit integer");
}

// A weight × 1000, or a running weight, past the 32-bit range is refused at load rather than
// wrapped into a negative pick weight.
TEST_F(EquipTables, WeightsPast32BitsFailNamingTheCell) {
    // A piece that draws on refine group 1, so loading it adds up the weights of both entries.
    constexpr std::string_view kPiece = "1\t1\t1\ta\ti\t头部\t1\t3\t1\t0\t0\t0\t0\t0\t\t\t0\t0\t0\t1";
    struct Case {
        const char* name;
        std::string_view firstEntry, secondEntry;
        std::string error;
    };
    // 2147484 × 1000 is 2147484000, just over the limit of 2147483647. In the last case each
    // weight fits by itself, but 2000000 + 147484 gives the same total. The first entry is only
    // for job 2, so the sum passes the limit for that job alone, and the error comes from
    // equipCfg.
    const Case cases[] = {
        {"weight × 1000 too large", "1\t1\t1:+5\t2147484\t1\t1", "2\t1\t1:+5\t1\t1\t1",
         "equipBaptizeCfg: row 1 (Id 1), cell weight: 2147484 × 1000 passes the 32-bit range"},
        {"weight × 1000 too small", "1\t1\t1:+5\t1\t1\t1", "2\t1\t1:+5\t-2147484\t1\t1",
         "equipBaptizeCfg: row 2 (Id 2), cell weight: -2147484 × 1000 passes the 32-bit range"},
        {"running weight too large", "1\t1\t1:+5\t2000000\t1\t2", "2\t1\t1:+5\t147484\t1\t0",
         "equipCfg: row 1 (Id 1), cell Baptize: running weight of job 2 passes the 32-bit range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        format::TableRegistry::ResetAllForTests();
        EXPECT_EQ(LoadFailure([&] { LoadEquip({kPiece}, {c.firstEntry, c.secondEntry}); }), c.error);
    }
    format::TableRegistry::ResetAllForTests();
    // One less in the second weight gives 2147483 × 1000 = 2147483000, which still fits.
    LoadEquip({kPiece}, {"1\t1\t1:+5\t2000000\t1\t2", "2\t1\t1:+5\t147483\t1\t0"});
    const auto list = equipCfgDBModel::Instance().Get(1)->dic.at(2);
    ASSERT_EQ(list.size(), 2u);
    // Counted from 0, so this is the running weight at the second and last entry, the total for
    // the job.
    EXPECT_EQ(list.Running(1), 2147483000);
}

TEST_F(EquipTables, AnOddFourStatRangeEndsTheRowEarly) {
    // The range has three numbers. The row is kept, but what follows is not filled in: the job
    // name stays general although the profession is 1, quality 3 gets no slots, and the refine
    // list stays empty although group 1 exists.
    LoadEquip({"1\t1\t1\ta\ti\t头部\t1\t3\t1\t0\t1\t0\t0\t0\t\t1,2,3\t0\t0\t0\t1"}, {"1\t1\t1:+5\t1\t1\t0"});
    const auto* row = equipCfgDBModel::Instance().Get(1);
    EXPECT_EQ(row->professionLimiName, "通用");
    EXPECT_TRUE(row->dic.empty());
    EXPECT_EQ(row->AddAttCount, 0);
}

TEST_F(EquipTables, RefineListsKeepARunningWeightPerPieceAndJob) {
    // Entry 1 is for every job, entry 2 only for the hunter; weights are ×1000 once loaded.
    LoadEquip({"1\t1\t1\ta\ti\t头部\t1\t3\t1\t0\t0\t0\t0\t0\t\t\t0\t0\t0\t1",
               "2\t1\t1\tb\ti\t头部\t1\t3\t1\t0\t0\t0\t0\t0\t\t\t0\t0\t0\t1|1"},
              {"1\t1\t1:+5\t2\t1\t0", "2\t1\t2:+5\t3\t1\t2"});
    const auto* one = equipCfgDBModel::Instance().Get(1);
    const auto* entry1 = equipBaptizeCfgDBModel::Instance().Get(1);
    const auto* entry2 = equipBaptizeCfgDBModel::Instance().Get(2);
    // One list for each of the three jobs; only job 2 gets both entries.
    ASSERT_EQ(one->dic.size(), 3u);
    EXPECT_EQ(one->dic.at(1).size(), 1u);
    EXPECT_EQ(one->dic.at(2).size(), 2u);
    // The running weight is looked up by piece Id and then by job. For piece 1 and job 2 entry 1
    // ends at 2000 and entry 2 at 2000 + 3000 = 5000.
    EXPECT_EQ(entry1->MaxWeightDic.at(1).at(1), 2000);
    EXPECT_EQ(entry1->MaxWeightDic.at(1).at(3), 2000);
    EXPECT_EQ(entry2->MaxWeightDic.at(1).at(2), 5000);
    // Piece 2 lists the group twice: the later running weight is the one kept.
    EXPECT_EQ(equipCfgDBModel::Instance().Get(2)->dic.at(2).size(), 4u);
    // Going through the group twice gives 2000, 5000, 7000 and 10000 for job 2, so entry 1 keeps
    // 7000 and entry 2 keeps 10000.
    EXPECT_EQ(entry1->MaxWeightDic.at(2).at(2), 7000);
    EXPECT_EQ(entry2->MaxWeightDic.at(2).at(2), 10000);
    // The length of the longest list, which is piece 2 with job 2.
    EXPECT_EQ(equipCfgDBModel::Instance().equipBaptizeMaxCount, 4);

    // A fixed seed makes the draws repeatable. With weights of 2000 and 3000, 200 draws are ample
    // for both entries to turn up.
    model::RandomHelper::Seed(7);
    std::set<int32_t> picked;
    for (int i = 0; i < 200; ++i) {
        const auto* e = one->RandomEquipBaptize(2);
        if (e) picked.insert(e->Id);
    }
    EXPECT_EQ(picked, (std::set<int32_t>{1, 2}));
    // A job without a list gives null instead of an entry.
    EXPECT_EQ(one->RandomEquipBaptize(9), nullptr);
}

TEST_F(EquipTables, RandomPieceCanBeAnyCandidateIncludingTheLast) {
    // Pieces 1 and 2 share level 10 and quality 2; piece 3 differs in quality and must never be
    // drawn with them.
    LoadEquip(
        {"1\t1\t1\ta\ti\t头部\t1\t2\t10", "2\t1\t1\tb\ti\t头部\t1\t2\t10", "3\t1\t1\tc\ti\t头部\t1\t3\t10"});
    model::RandomHelper::Seed(11);
    std::set<int32_t> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(equipCfgEntity::randomEquipId(10, 2));
    EXPECT_EQ(picked, (std::set<int32_t>{1, 2}));
    EXPECT_EQ(equipCfgEntity::randomEquipId(10, 3), 3);  // a single candidate is always found
    // No piece has level 20, and 0 stands for nothing found.
    EXPECT_EQ(equipCfgEntity::randomEquipId(20, 0), 0);
}

TEST_F(EquipTables, IconPathAndWearRules) {
    // Part 1 has an icon folder and part 12 has none, which gives an empty path. The last column
    // is the profession: 0 lets job 3 wear the piece, while 2 keeps job 1 out.
    LoadEquip({"1\t1\t1\ta\ticon1\t头部\t1\t1\t1\t0\t0", "2\t1\t1\tb\ticon2\t?\t12\t1\t1\t0\t2"});
    EXPECT_EQ(equipCfgDBModel::Instance().Get(1)->GetUrl(), "qelt/zhuangbei/TouKui/icon1");
    EXPECT_EQ(equipCfgDBModel::Instance().Get(2)->GetUrl(), "");
    EXPECT_TRUE(equipCfgDBModel::Instance().Get(1)->IsCanEuiped(3));
    EXPECT_FALSE(equipCfgDBModel::Instance().Get(2)->IsCanEuiped(1));
}

TEST_F(EquipTables, EnhancementEffectsAccumulateAndAnEmptyTableFails) {
    // The effect column holds the gain of each level, and the value read back is the sum so far:
    // 5, then 5 + 5 = 10, then 10 + 10 = 20.
    assets.WriteTable("EquipEnhaCfg", {"Id\tLevel\tSuccessRate\tFailAddRate\tNeedItem\tNeedCoin\tEnhaEffect1",
                                       "1\t1\t0\t0\t0\t0\t5", "2\t2\t0\t0\t0\t0\t5", "3\t3\t0\t0\t0\t0\t10"});
    EquipEnhaCfgDBModel::Instance().LoadData();
    EXPECT_EQ(EquipEnhaCfgDBModel::Instance().Get(1)->GetEffect1Value(), 5);
    EXPECT_EQ(EquipEnhaCfgDBModel::Instance().Get(2)->GetEffect1Value(), 10);
    EXPECT_EQ(EquipEnhaCfgDBModel::Instance().Get(3)->GetEffect1Value(), 20);

    format::TableRegistry::ResetAllForTests();
    // Only a header is written, so the load finds no rows and must fail instead of leaving an
    // empty table.
    assets.WriteTable("EquipEnhaCfg", {"Id\tLevel"});
    EXPECT_EQ(LoadFailure([] { EquipEnhaCfgDBModel::Instance().LoadData(); }),
              "EquipEnhaCfg: the table has no rows");
}

}  // namespace
}  // namespace arpg::gamedata
