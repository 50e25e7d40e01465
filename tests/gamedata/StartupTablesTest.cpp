/*
 * Loads the packed sample tables and checks two things: the order and completeness of the start-up
 * load, and that rows in one table name rows that exist in another. The table models are reached
 * through shared instances, so a load in one step is what later lookups see, and a table whose
 * rows refer to another needs that one loaded first. The last two tests load single tables
 * directly to show what a wrong order and a second load report. The fixture resets nothing itself,
 * so the tests count on unloaded tables when they begin.
 */
#include "gamedata/StartupTables.h"

#include <gtest/gtest.h>

#include <set>

#include "gamedata/ConfigUtil.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/mapDBModel.h"
#include "model/SysBasicCfg.h"
#include "support/TableFixtures.h"

namespace arpg::gamedata {
namespace {

using support::LoadFailure;

// The build's packed sample set, as start-up reads it.
class StartupTables : public ::testing::Test {};

TEST_F(StartupTables, SampleSetLoadsInStartupOrderWithEveryReferenceResolved) {
    auto loaded = LoadStartupTables();
    // Compared position by position, so a table that is added, dropped or moved in the start-up
    // load has to be changed here too.
    const std::vector<std::string> order = {
        "RoleCfg",         "EquipEnhaCfg",  "AwardGroupCfg", "itemCfg",
        "battleParameter", "buff",          "MonsterCfg",    "equipBaptizeCfg",
        "equipCfg",        "profLevelAttr", "roleLevelExp",  "vipPrivilegeCfg",
        "shopCfg",         "map",           "Skill_Cfg",     "SkillLevelUpCfg",
        "helpCfg",         "vipWelfareCfg", "mission",       "BadwordCfg"};
    // The size is asserted first because the loop indexes loaded by the positions of order and
    // would read past the end of a shorter result.
    ASSERT_EQ(loaded.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(loaded[i].name, order[i]);
        EXPECT_GT(loaded[i].rows, 0u) << order[i];
    }
    EXPECT_TRUE(CheckStartupTables());
    // Award rows name their items by type and id together, so each pair goes through the config
    // check rather than a plain id lookup.
    for (const auto& row : AwardGroupCfgDBModel::Instance().GetList()) {
        for (const auto& info : row->itemInfos)
            EXPECT_TRUE(ConfigUtil::check(info.itemType, info.itemId));
    }
}

TEST_F(StartupTables, SampleSetCoversWhatTheGameNeeds) {
    (void)LoadStartupTables();
    const auto& roles = RoleCfgDBModel::Instance();
    // ASSERT ends the test here, before the name checks would go through a null row.
    ASSERT_NE(roles.Get(1), nullptr);
    EXPECT_EQ(roles.Get(1)->name, "剑客");
    EXPECT_EQ(roles.Get(2)->name, "猎手");
    EXPECT_EQ(roles.Get(3)->name, "法师");
    // The profession loop below asks for attributes at levels 1 to 100, so the experience table
    // has to reach at least as far.
    EXPECT_GE(roleLevelExpDBModel::Instance().getMaxLevel(), 100);

    const auto& skills = Skill_CfgDBModel::Instance();
    // The job number serves as role id, as map group and as the base of the skill ids: job 2 with
    // k = 3 gives skill 2003.
    for (int job = 1; job <= 3; ++job) {
        const auto* role = roles.Get(job);
        ASSERT_NE(skills.Get(role->NSkillId), nullptr);
        for (int k = 1; k <= 6; ++k) {
            const auto* skill = skills.Get(job * 1000 + k);
            ASSERT_NE(skill, nullptr);
            EXPECT_EQ(skill->ScriptId, job * 1000 + k);
            // A skill needs its level 1 row as well as its own row, since the upgrade data is kept
            // in a separate table keyed by skill id and level.
            EXPECT_NE(SkillLevelUpCfgDBModel::Instance().GetSkillLevelUpCfgEntity(skill->Id, 1), nullptr);
        }
        for (int id : role->skillIds)
            EXPECT_NE(skills.Get(id), nullptr) << id;
        for (int lv = 1; lv <= 100; ++lv)
            EXPECT_NE(profLevelAttrDBModel::Instance().getProfLevelAttr(job, lv), nullptr);
        // Challenge floors of the profession: group = profession, floors numbered from 1.
        EXPECT_FALSE(mapDBModel::Instance().GetLevels(job).empty());
        EXPECT_NE(mapDBModel::Instance().GetTiaoZhanByIndex(job, 1), nullptr);
    }

    int monsters = 0, bosses = 0, casters = 0;
    // The conditional yields the counter itself, not a copy, so the increment lands on either
    // bosses or monsters.
    for (const auto& m : MonsterCfgDBModel::Instance().GetList()) {
        (m->IsBoss() ? bosses : monsters)++;
        // The bool adds 0 or 1, which counts monsters with at least one skill however many they
        // have.
        casters += !m->getSkillIds().empty();
        for (int id : m->getSkillIds())
            EXPECT_NE(skills.Get(id), nullptr) << m->Id << " casts " << id;
    }
    EXPECT_GE(monsters, 40);
    EXPECT_GE(bosses, 8);
    EXPECT_GT(casters, 0);

    // Pairs that repeat collapse in the set, so the size checked below is the number of different
    // part and quality combinations, not the number of equipment rows.
    std::set<std::pair<int, int>> partQuality;
    for (const auto& e : equipCfgDBModel::Instance().GetList()) {
        partQuality.insert({e->part, e->quality});
        EXPECT_FALSE(e->GetUrl().empty()) << e->Id;
    }
    EXPECT_EQ(partQuality.size(), 50u);

    int chapterMaps = 0, secondBossLists = 0, noSecondBossList = 0;
    for (const auto& map : mapDBModel::Instance().GetList()) {
        // Group 0 holds the chapter maps counted here; the maps grouped by profession, such as the
        // challenge floors, are left out of these checks.
        if (map->mapGroup != 0) continue;
        ++chapterMaps;
        EXPECT_NE(MonsterCfgDBModel::Instance().Get(map->bossId), nullptr) << map->Id;
        EXPECT_GT(map->DropEquipLvMax, 0) << map->Id;
        // "0" and "none" name no list at all, so the reward rules see both shapes.
        if (!map->bossDrop2) ++noSecondBossList;
        // A list that exists but holds no items raises neither counter, so the two checks below
        // need a truly missing list and a filled one.
        if (map->bossDrop2 && !map->bossDrop2->getDropItems().empty()) ++secondBossLists;
    }
    EXPECT_GE(chapterMaps, 12);
    EXPECT_GT(secondBossLists, 0);
    EXPECT_GT(noSecondBossList, 0);

    using model::SysBasicCfg;
    // These ids come from SysBasicCfg and not from a table cell, so this loop is what ties them to
    // rows of itemCfg.
    for (int id : {SysBasicCfg::HPAddItem, SysBasicCfg::MPAddItem, SysBasicCfg::expAddItem,
                   SysBasicCfg::XiLianShiId, SysBasicCfg::GoldId, SysBasicCfg::CoinId, SysBasicCfg::RongYuId,
                   SysBasicCfg::RongLianId, SysBasicCfg::EnHanceItemId, SysBasicCfg::ZhanShiItmeID,
                   SysBasicCfg::SheShouItmeID, SysBasicCfg::FaShiItmeID}) {
        EXPECT_NE(itemCfgDBModel::Instance().Get(id), nullptr) << id;
    }
    for (auto shop : {ShopType::HPShop, ShopType::Coin, ShopType::Gold, ShopType::RongYu, ShopType::RMB}) {
        EXPECT_FALSE(shopCfgDBModel::Instance().GetShop(shop).empty());
    }
}

TEST_F(StartupTables, ATableLoadedBeforeTheOneItNeedsFailsNamingTheCell) {
    // equipCfg rows look up their refine groups; without equipBaptizeCfg loaded none exists.
    RoleCfgDBModel::Instance().LoadData();
    auto message = LoadFailure([] { equipCfgDBModel::Instance().LoadData(); });
    // Only fragments are compared, which leaves the row number free to change with the sample data
    // while the table and the column must still be named.
    EXPECT_NE(message.find("equipCfg: row"), std::string::npos) << message;
    EXPECT_NE(message.find("cell Baptize"), std::string::npos) << message;
}

TEST_F(StartupTables, LoadingTwiceFailsOnTheFirstRow) {
    RoleCfgDBModel::Instance().LoadData();
    auto message = LoadFailure([] { RoleCfgDBModel::Instance().LoadData(); });
    // Id 1 is already there from the first load. The index counts rows from 1, and lastId is 0
    // because this pass had read no row before the failing one.
    EXPECT_EQ(message, "RoleCfg  重复ID 1    index 1  lastId0");
}

}  // namespace
}  // namespace arpg::gamedata
