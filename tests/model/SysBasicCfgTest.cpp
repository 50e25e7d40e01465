/*
 * Checks the static game tables of SysBasicCfg and the small helpers that turn ids, colours and
 * durations into text or values. Init fills the rule tables and ClientInit the display tables;
 * both may be called repeatedly. The tables are static members, so the fixture resets the engine
 * context before and after each test.
 */
#include "model/SysBasicCfg.h"

#include <gtest/gtest.h>

#include "platform/engine/Context.h"

namespace arpg::model {
namespace {

class SysBasicCfgTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Context::Current().Reset(); }
    void TearDown() override { engine::Context::Current().Reset(); }
};

// The second Init must leave the tables as they were, which the exact sizes confirm. The three
// partPAttr tables map an equipment part to an attribute id, and part 6 gives a different id in
// each.
TEST_F(SysBasicCfgTest, InitFillsRuleTablesOnce) {
    SysBasicCfg::Init();
    SysBasicCfg::Init();
    EXPECT_TRUE(SysBasicCfg::IsInit);
    EXPECT_EQ(SysBasicCfg::PingZhiName.size(), 5u);
    EXPECT_EQ(SysBasicCfg::PingZhiName.at(5), "极品");
    EXPECT_EQ(SysBasicCfg::partName.size(), 10u);
    EXPECT_EQ(SysBasicCfg::partName.at(4), "肩甲");
    EXPECT_EQ(SysBasicCfg::EquipGodValue.size(), 19u);
    // Equipment part 6 is the one whose main attribute differs by profession.
    EXPECT_EQ(SysBasicCfg::partPAttr1.at(6), 105);
    EXPECT_EQ(SysBasicCfg::partPAttr2.at(6), 108);
    EXPECT_EQ(SysBasicCfg::partPAttr3.at(6), 102);
    EXPECT_EQ(SysBasicCfg::partPAttr3.at(8), 110);
    EXPECT_EQ(SysBasicCfg::EnHanceAttMax.at(101), 46956);
    // An id without a limit has no entry at all, so it is tested with count; at would throw.
    EXPECT_EQ(SysBasicCfg::EnHanceAttMax.count(109), 0u);
}

TEST_F(SysBasicCfgTest, ClientInitFillsDisplayTablesAndToleratesASecondCall) {
    SysBasicCfg::ClientInit();
    SysBasicCfg::ClientInit();
    EXPECT_EQ(SysBasicCfg::PingZhiColorDic.size(), 6u);
    EXPECT_EQ(SysBasicCfg::PingZhiColorDic.at(6), (RgbaColor{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(SysBasicCfg::EquipIconPath.size(), 10u);
    EXPECT_EQ(SysBasicCfg::EquipIconPath.at(5), "qelt/zhuangbei/Wuqi");
    EXPECT_EQ(SysBasicCfg::PartIcons.at(10), "qelt/zhuangbei/icon/项链");

    // Emptying the tables and placing one entry by hand shows what ClientInit checks: an icon path
    // table that already has content stops it from filling the icon tables, so PartIcons stays
    // empty as well.
    SysBasicCfg::ResetForTests();
    SysBasicCfg::EquipIconPath[1] = "custom";
    SysBasicCfg::ClientInit();  // icon tables already set: left alone
    EXPECT_EQ(SysBasicCfg::EquipIconPath.size(), 1u);
    EXPECT_TRUE(SysBasicCfg::PartIcons.empty());
}

TEST_F(SysBasicCfgTest, AttributeNames) {
    EXPECT_EQ(SysBasicCfg::getAttrName(1), "力量");
    EXPECT_EQ(SysBasicCfg::getAttrName(2015), "技能");
    EXPECT_EQ(SysBasicCfg::GetAttrType(2104), "破法防");
    // Ids without a name, including zero and negative ones, give a fixed fallback text and do not
    // throw.
    for (int32_t unknown : {0, 113, 1009, 2003, 2011, -1})
        EXPECT_EQ(SysBasicCfg::getAttrName(unknown), "未知属性");
}

// Six hex digits mean opaque, eight carry alpha last, and case does not matter. Each pair is
// divided by 255: 99 is 153 / 255 = 0.6 and 33 is 51 / 255 = 0.2. Any other length or a non-hex
// digit gives an empty optional.
TEST_F(SysBasicCfgTest, ColourText) {
    EXPECT_EQ(SysBasicCfg::GetColorByStr("FF9900"), (RgbaColor{1.0f, 0.6f, 0.0f, 1.0f}));
    EXPECT_EQ(SysBasicCfg::GetColorByStr("ff990033"), (RgbaColor{1.0f, 0.6f, 0.0f, 0.2f}));
    for (const char* bad : {"", "FF99", "GG9900", "FF99001"}) {
        EXPECT_FALSE(SysBasicCfg::GetColorByStr(bad).has_value()) << bad;
    }
}

// The compact text shows at most two units, largest first, and leaves out zeros: 3725 seconds are
// 1h 2m 5s but read "1h2m". The clock text drops whole days, so 86400 reads 00:00:00 and 90061
// reads 01:01:01.
TEST_F(SysBasicCfgTest, DurationTexts) {
    struct Case {
        int32_t seconds;
        const char* compact;
        const char* clock;
    };
    const Case cases[] = {
        {0, "0s", "00:00:00"},       {59, "59s", "00:00:59"},      {120, "2m", "00:02:00"},
        {125, "2m5s", "00:02:05"},   {3599, "59m59s", "00:59:59"}, {3725, "1h2m", "01:02:05"},
        {7200, "2h", "02:00:00"},    {86400, "1d", "00:00:00"},    {90000, "1d1h", "01:00:00"},
        {90061, "1d1h", "01:01:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SysBasicCfg::GetTimeStringBySeconds(c.seconds), c.compact) << c.seconds;
        EXPECT_EQ(SysBasicCfg::GetTimeStringBySeconds2(c.seconds), c.clock) << c.seconds;
    }
}

// No role table is loaded here, so the lookup finds no row and must answer with empty text.
TEST_F(SysBasicCfgTest, JobIconIsEmptyWithoutTheRoleRow) {
    EXPECT_EQ(SysBasicCfg::GetJobUrl(1), "");
}

}  // namespace
}  // namespace arpg::model
