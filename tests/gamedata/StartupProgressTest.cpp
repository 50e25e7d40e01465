// The start-up load reports each table as soon as it is in, so a failure further on still
// leaves a record of the tables that did load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/ItemTables.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SmallTables.h"
#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "support/TableFixtures.h"

namespace arpg::gamedata {
namespace {

using support::LoadFailure;

// Starts and ends with unloaded tables, reading the build's packed sample set.
class StartupProgress : public ::testing::Test {
protected:
    void SetUp() override { format::TableRegistry::ResetAllForTests(); }
    void TearDown() override { format::TableRegistry::ResetAllForTests(); }
};

TEST_F(StartupProgress, EachTableIsReportedBeforeTheNextOneLoads) {
    std::vector<std::string> heard;
    std::vector<size_t> itemRowsWhenHeard;
    const auto loaded = LoadStartupTables([&](const LoadedTable& table) {
        heard.push_back(table.name);
        itemRowsWhenHeard.push_back(itemCfgDBModel::Instance().GetList().size());
    });
    ASSERT_EQ(heard.size(), loaded.size());
    for (size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(heard[i], loaded[i].name);
    // itemCfg is fourth: the first three were heard before it was read.
    ASSERT_GE(itemRowsWhenHeard.size(), 4u);
    EXPECT_EQ(itemRowsWhenHeard[2], 0u);
    EXPECT_GT(itemRowsWhenHeard[3], 0u);
}

TEST_F(StartupProgress, AFailureOnTheLastTableLeavesTheOthersReported) {
    // A table loaded before the start-up fails there with its first row's duplicate id.
    BadwordCfgDBModel::Instance().LoadData();
    std::vector<LoadedTable> heard;
    const std::string message =
        LoadFailure([&] { (void)LoadStartupTables([&](const LoadedTable& t) { heard.push_back(t); }); });
    EXPECT_NE(message.find("BadwordCfg  重复ID"), std::string::npos) << message;
    ASSERT_EQ(heard.size(), 19u);
    EXPECT_EQ(heard.front().name, "RoleCfg");
    EXPECT_EQ(heard.front().rows, RoleCfgDBModel::Instance().GetList().size());
    EXPECT_EQ(heard.back().name, "mission");
    EXPECT_GT(heard.back().rows, 0u);
}

}  // namespace
}  // namespace arpg::gamedata
