/*
 * Loads map, monster, item, equipment and skill tables and checks the values and indexes built
 * from them. Loading the map table follows its drop groups into AwardGroupCfg and equipCfg to find
 * the equipment level range, so those two are loaded first where the range matters. Broken
 * references surface in two ways: a group naming missing equipment fails the load, while missing
 * monsters, items and groups are reported later by checkValid. The last tests cover skill costs
 * and monster attributes.
 */
#include <gtest/gtest.h>

#include "gamedata/ConfigUtil.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/format/TableRegistry.h"
#include "gamedata/mapDBModel.h"
#include "support/TableFixtures.h"

namespace arpg::gamedata {
namespace {

using support::LoadFailure;

constexpr std::string_view kMapHeader =
    "Id\tname\ticon\tnextMapId\tbossShuaXinCount\tbossId\tmonsterIds\tcountWeight\tdropItems\tdropItems2\t"
    "bossDropItems\tbossDropItems2\tfirstDropItems\tsecondDropItems\tmaxBattleLevel\tLevelRange\tdropRate\t"
    "maxFightTimes\tcoinDrop\texpDrop\trecommendLevel\tmapGroup\tlimitPower\tlimitLevel\tdependMap\tTiaoZanCh"
    "enshu";

// A map line: id, the six drop texts, then group, tier and floor.
std::string MapRow(int id, const std::string& monsters, const std::string& drops, const std::string& boss,
                   int group, int tier, int floor) {
    // The cells follow kMapHeader, so the two must change together. group lands in mapGroup, tier
    // in limitLevel and floor in TiaoZanChenshu; the second drop cells and the first and second
    // drop texts stay empty.
    return std::to_string(id) + "\tm\ti\t0\t10\t0\t" + monsters + "\t1_1\t" + drops + "\t\t" + boss +
           "\t\t\t\t0\t\t0\t0\t0\t0\t0\t" + std::to_string(group) + "\t0\t" + std::to_string(tier) + "\t0\t" +
           std::to_string(floor);
}

class MapTable : public ::testing::Test {
protected:
    // Call this before loading the map table. Group 70001 leads to equipment of levels 10 and 20,
    // group 70002 to levels 15 and 30 with an item entry between them.
    void LoadDropSources() {
        assets.WriteTable("AwardGroupCfg",
                          {"Id\titems", "70001\t4_11_1_5,4_12_1_5", "70002\t4_13_1_5,3_700001_1_5,4_14_1_5"});
        assets.WriteTable("equipCfg", {"Id\tisDrop\tisOpen\tname\ticon\tpartName\tpart\tquality\tlevel",
                                       "11\t1\t1\ta\ti\tp\t1\t1\t10", "12\t1\t1\tb\ti\tp\t1\t1\t20",
                                       "13\t1\t1\tc\ti\tp\t1\t1\t15", "14\t1\t1\td\ti\tp\t1\t1\t30"});
        AwardGroupCfgDBModel::Instance().LoadData();
        equipCfgDBModel::Instance().LoadData();
    }
    support::TempAssets assets;
};

TEST_F(MapTable, DerivesMonsterListsDropsAndTheEquipmentLevelRange) {
    LoadDropSources();
    assets.WriteTable(
        "map",
        {kMapHeader, MapRow(1001, "1_10,2_3_4,3_30", "70001_0_1_2000,70002_0_1_100,1_1002_5", "0", 0, 0, 0),
         MapRow(1010, "", "0", "", 0, 0, 0), MapRow(1005, "", "1_1002_5", "30000_1_1", 0, 0, 0)});
    mapDBModel::Instance().LoadData();
    const auto* map = mapDBModel::Instance().Get(1001);
    EXPECT_EQ(map->getMonsterIdList(), (std::vector<int32_t>{1, 3}));  // the three-part piece is skipped
    EXPECT_EQ(map->getMonsterIdWeight(), (std::vector<int32_t>{10, 30}));
    // Pieces with three parts and with four parts both count as drops.
    EXPECT_EQ(map->getNormalDrop().getDropItems().size(), 3u);
    EXPECT_EQ(map->DropEquipLvMin, 10);  // the item entry of group 70002 has no level and is skipped
    // Level 30 belongs to equipment 14, listed after the item entry, so the scan must go on past
    // an entry without a level.
    EXPECT_EQ(map->DropEquipLvMax, 30);
    EXPECT_EQ(map->getBossDrop(), nullptr);   // "0" parses to nothing
    ASSERT_NE(map->getBossDrop2(), nullptr);  // an empty text is a valid empty list
    EXPECT_TRUE(map->getBossDrop2()->getDropItems().empty());

    // The drop text "0" gives an empty list here, where the boss drop gives null for the same
    // text. With no equipment found, both level bounds are 0.
    const auto* none = mapDBModel::Instance().Get(1010);
    EXPECT_TRUE(none->getNormalDrop().getDropItems().empty());
    EXPECT_EQ(none->DropEquipLvMin, 0);
    EXPECT_EQ(none->DropEquipLvMax, 0);
    EXPECT_EQ(mapDBModel::Instance().Get(1005)->getBossDrop()->getDropItems().size(), 1u);

    // Map 1010 is written before 1005, so the highest id cannot simply be taken from the last row.
    EXPECT_EQ(mapEntity::getMinMapId(), 1001);
    EXPECT_EQ(mapEntity::getMaxMapId(), 1010);
}

TEST_F(MapTable, ADropGroupNamingMissingEquipmentFailsTheLoad) {
    // The group exists but its equipment does not, and that stops the load. A drop naming a group
    // that is itself missing still loads, and only checkValid reports it.
    assets.WriteTable("AwardGroupCfg", {"Id\titems", "70001\t4_99_1_5"});
    assets.WriteTable("equipCfg", {"Id\tisDrop"});
    assets.WriteTable("map", {kMapHeader, MapRow(1001, "", "70001_0_1_2000", "", 0, 0, 0)});
    AwardGroupCfgDBModel::Instance().LoadData();
    equipCfgDBModel::Instance().LoadData();
    EXPECT_EQ(
        LoadFailure([] { mapDBModel::Instance().LoadData(); }),
        "map: row 1 (Id 1001), cell dropItems: award group 70001 names equipment 99, which equipCfg lacks");
}

TEST_F(MapTable, ABadDropNumberFailsNamingTheCell) {
    assets.WriteTable("map", {kMapHeader, MapRow(1001, "", "", "30000_x_1", 0, 0, 0)});
    auto message = LoadFailure([] { mapDBModel::Instance().LoadData(); });
    // rfind with position 0 finds the text only at the start, so this pins the table, row and cell
    // but leaves the rest of the message open.
    EXPECT_EQ(message.rfind("map: row 1 (Id 1001), cell bossDropItems: ", 0), 0u) << message;
}

TEST_F(MapTable, ChallengeFloorsIndexByGroupTierAndFloor) {
    // Tier 60 comes before tier 40 in the table, yet GetLevels returns them in ascending order.
    // Maps 5102 and 5103 share group, tier and floor: the floor lookup gives the later one, while
    // the tier list keeps both.
    assets.WriteTable("map",
                      {kMapHeader, MapRow(5101, "", "", "", 1, 60, 1), MapRow(5102, "", "", "", 1, 40, 2),
                       MapRow(5103, "", "", "", 1, 40, 2), MapRow(1001, "", "", "", 0, 0, 0)});
    mapDBModel::Instance().LoadData();
    const auto& maps = mapDBModel::Instance();
    EXPECT_EQ(maps.GetLevels(1), (std::vector<int32_t>{40, 60}));
    EXPECT_EQ(maps.GetTiaoZhanByIndex(1, 2)->Id, 5103);
    ASSERT_NE(maps.getEliteMaps(1, 40), nullptr);
    EXPECT_EQ(maps.getEliteMaps(1, 40)->size(), 2u);
    EXPECT_EQ(maps.GetTiaoZhanByIndex(1, 9), nullptr);
    EXPECT_EQ(maps.GetTiaoZhanByIndex(2, 1), nullptr);
    EXPECT_TRUE(maps.GetLevels(0).empty());  // chapter maps are in no challenge group
    EXPECT_EQ(maps.getEliteMaps(1, 50), nullptr);
    EXPECT_EQ(mapEntity::getMinMapId(), 1001);
    EXPECT_EQ(mapEntity::getMaxMapId(), 1001);  // floors never count as the highest map
}

TEST_F(MapTable, AFloorBelowEveryChapterMapIsTheLowestMap) {
    assets.WriteTable("map",
                      {kMapHeader, MapRow(1001, "", "", "", 0, 0, 0), MapRow(501, "", "", "", 1, 30, 1)});
    mapDBModel::Instance().LoadData();
    // Challenge floors count towards the lowest id but not the highest: 501 becomes the minimum
    // here, while 5103 in the previous test left the maximum at 1001.
    EXPECT_EQ(mapEntity::getMinMapId(), 501);
    EXPECT_EQ(mapEntity::getMaxMapId(), 1001);
}

TEST_F(MapTable, CheckValidFindsMissingMonstersAndDropTargets) {
    assets.WriteTable("MonsterCfg", {"Id\tprofession\tlevel\tname", "1\t2001\t1\t怪"});
    assets.WriteTable("itemCfg",
                      {"Id\tname\titemType\tlevelLimit\tprofLimit\tprice\tDropLimit", "5\ta\t0\t0\t0\t0\t"});
    // Map 1 passes because monster 1 and item 5 exist and a drop of type 1 needs no lookup. Map 3
    // has its bad item in the boss drops, so checkValid must look beyond dropItems.
    assets.WriteTable("map", {kMapHeader, MapRow(1, "1_10", "3_5_1,1_1002_5", "", 0, 0, 0),
                              MapRow(2, "2_10", "", "", 0, 0, 0), MapRow(3, "1_10", "", "3_6_1", 0, 0, 0),
                              MapRow(4, "1_10", "70001_0_1", "", 0, 0, 0)});
    MonsterCfgDBModel::Instance().LoadData();
    itemCfgDBModel::Instance().LoadData();
    mapDBModel::Instance().LoadData();
    const auto& maps = mapDBModel::Instance();
    EXPECT_TRUE(maps.Get(1)->checkValid());
    EXPECT_FALSE(maps.Get(2)->checkValid());  // no monster 2
    EXPECT_FALSE(maps.Get(3)->checkValid());  // no item 6
    EXPECT_FALSE(maps.Get(4)->checkValid());  // no award group 70001
}

TEST(ConfigUtilCheck, ItemReferencesByKind) {
    struct Case {
        int32_t type, id;
        bool ok;
    };
    // No table is loaded: kinds that need a lookup fail, kinds that need none pass.
    const Case cases[] = {{1, 0, true},      {2, 5, true},      {50000, 7, true},   {3, 1, false},
                          {30000, 1, false}, {39999, 1, false}, {4, 1, false},      {0, 1001, false},
                          {6, 1, false},     {-3, 1, false},    {-300000, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ConfigUtil::check(c.type, c.id), c.ok) << c.type << "/" << c.id;
    EXPECT_FALSE(ConfigUtil::checkMonster(0));
    model::DropItems::Item group(70001, 0, 1, 10000);
    EXPECT_FALSE(ConfigUtil::checkDropItem(group));
}

TEST_F(MapTable, ConfigChecksFindLoadedRows) {
    assets.WriteTable("itemCfg",
                      {"Id\tname\titemType\tlevelLimit\tprofLimit\tprice\tDropLimit", "5\ta\t0\t0\t0\t0\t"});
    assets.WriteTable("AwardGroupCfg", {"Id\titems", "70001\t3_5_1_5"});
    itemCfgDBModel::Instance().LoadData();
    AwardGroupCfgDBModel::Instance().LoadData();
    EXPECT_TRUE(ConfigUtil::check(3, 5));
    EXPECT_TRUE(ConfigUtil::check(30000, 5));
    EXPECT_TRUE(ConfigUtil::check(39999, 5));
    // 70001 is looked up as an award group, so the id part of 0 does not matter here.
    EXPECT_TRUE(ConfigUtil::checkDropItem(model::DropItems::Item(70001, 0, 1, 10000)));
    EXPECT_TRUE(ConfigUtil::checkDropItem(model::DropItems::Item(3, 5, 1, 10000)));
}

TEST_F(MapTable, SkillTablesIndexByJobSkillAndLevel) {
    assets.WriteTable(
        "Skill_Cfg", {"Id\tScriptId\tname\tJob", "1001\t1001\ta\t1", "2001\t2001\tb\t2", "1002\t1002\tc\t1"});
    Skill_CfgDBModel::Instance().LoadData();
    // Job 1 gets both its skills although a row of job 2 stands between them. A job without skills
    // gives null, not an empty list.
    const auto* warrior = Skill_CfgDBModel::Instance().GetJobSkills(1);
    ASSERT_NE(warrior, nullptr);
    ASSERT_EQ(warrior->size(), 2u);
    EXPECT_EQ((*warrior)[1]->Id, 1002);
    EXPECT_EQ(Skill_CfgDBModel::Instance().GetJobSkills(2)->size(), 1u);
    EXPECT_EQ(Skill_CfgDBModel::Instance().GetJobSkills(3), nullptr);
    // The table has no column beyond Job, so only the folder part of the path is left.
    EXPECT_EQ(Skill_CfgDBModel::Instance().Get(1001)->GetPrefab(), "FX_new/FX_Prefab/");

    assets.WriteTable("SkillLevelUpCfg",
                      {"Id\tname\tLevel\tSkillID\tNeedItem", "1\ta\t1\t1001\t500003:2|1002:500|junk",
                       "2\tb\t9\t1001\t", "3\tc\t19\t2001\t500003:19"});
    SkillLevelUpCfgDBModel::Instance().LoadData();
    const auto& levels = SkillLevelUpCfgDBModel::Instance();
    // MaxLv is one value for the whole table: 19 comes from skill 2001, although skill 1001 stops
    // at level 9.
    EXPECT_EQ(levels.MaxLv, 19);
    const auto* first = levels.GetSkillLevelUpCfgEntity(1001, 1);
    ASSERT_NE(first, nullptr);
    // Ids and counts are parallel lists, so 500003 costs 2 and 1002 costs 500. The piece without a
    // colon is skipped and adds to neither list.
    EXPECT_EQ(first->itemIds, (std::vector<int32_t>{500003, 1002}));
    EXPECT_EQ(first->itemCounts, (std::vector<int32_t>{2, 500}));
    EXPECT_TRUE(levels.GetSkillLevelUpCfgEntity(1001, 9)->itemIds.empty());
    // The level must match exactly; there is no falling back to the row of level 9.
    EXPECT_EQ(levels.GetSkillLevelUpCfgEntity(1001, 10), nullptr);
    EXPECT_EQ(levels.GetSkillLevelUpCfgEntity(3001, 1), nullptr);
}

TEST_F(MapTable, SkillCostThatIsNotANumberFails) {
    // Here the piece has both its parts, so the count must be a number; only a piece like "junk"
    // above is skipped.
    assets.WriteTable("SkillLevelUpCfg", {"Id\tname\tLevel\tSkillID\tNeedItem", "1\ta\t1\t1001\t500003:two"});
    EXPECT_EQ(LoadFailure([] { SkillLevelUpCfgDBModel::Instance().LoadData(); }),
              "SkillLevelUpCfg: row 1 (Id 1), cell NeedItem: \"two\" is not a 32-bit integer");
}

TEST_F(MapTable, MonsterAttributesTruncateFloatsAndGiveTheFightValue) {
    assets.WriteTable(
        "MonsterCfg",
        {"Id\tprofession\tlevel\tname\ticon\tdropExp\tdropCoin\tskills\tstrenght\tagility\tintellect\t"
         "stamina\thp\tmp\tminDmg\tmaxDmg",
         "1\t2001\t1\t山魈\tguai_1\t0\t0\t5, 6,0\t0\t0\t0\t0\t1500.9\t0\t10\t20",
         "2\t2001\t1\t狐\tguai_2\t0\t0\t\t0\t0\t0\t0\t0\t0\t10\t20",
         "3\t2003\t1\t石\tguai_3\t0\t0\t\t100\t0\t0\t0\t0\t0\t0\t0"});
    MonsterCfgDBModel::Instance().LoadData();
    using A = model::Const::attr;
    const auto* first = MonsterCfgDBModel::Instance().Get(1);
    EXPECT_EQ(first->getAttribute().getValue(A::HP), 1500);
    // Blanks around a skill id are trimmed and the 0 is dropped.
    EXPECT_EQ(first->getSkillIds(), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(first->GetUrl(), "qelt/juese/guaiwu/Guai/guai_1");
    // In row 2 the attribute columns are 0 except for damage 10 to 20, so a change in how damage
    // counts towards the fight value shows up here.
    EXPECT_EQ(MonsterCfgDBModel::Instance().Get(2)->getFight(), 39);
    // Strength 100 of a mage-type monster: defence and hit from strength, no warrior damage.
    const auto* third = MonsterCfgDBModel::Instance().Get(3);
    EXPECT_EQ(third->getAttribute().getValue(A::PHYDEF), 100);
    EXPECT_EQ(third->getAttribute().getValue(A::HIT), 60);
    EXPECT_EQ(third->getAttribute().getValue(A::MAXDMG), 0);
    EXPECT_EQ(MonsterCfgDBModel::Instance().Get(9), nullptr);
}

}  // namespace
}  // namespace arpg::gamedata
