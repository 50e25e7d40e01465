#pragma once
// A small in-memory world for the player-model tests: tiny config tables written to a
// temporary assets folder and loaded, the built-in constants, a fixed local clock, and a
// logged-in player in UserData. Everything is reset afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ModelWiring.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Context.h"
#include "support/TableFixtures.h"

namespace arpg::model::fixture {

// Levels need 100, 200, 300, 400 experience; MaxLevel is 5.
inline constexpr const char* kRoleLevelExp = "Id\texp\n1\t100\n2\t200\n3\t300\n4\t400\n5\t500\n";

// Warrior normal attack 1001 (level 1), skills 1002 (level 3) and 1003 (level 5); hunter 200.
inline constexpr const char* kRoleCfg =
    "Id\tprofession\tlevel\texp\tname\tdesc\tNSkillId\tskills\tApproachDistance\ticon\n"
    "1\t1\t1\t0\t剑客\td\t1001\t1002,1003\t1.5\tr1\n"
    "2\t2\t1\t0\t猎手\td\t200\t\t6\tr2\n";
inline constexpr const char* kSkillCfg =
    "Id\tScriptId\tname\tJob\tLimitLevel\n"
    "200\t0\t射击\t2\t1\n"
    "1001\t1001\t破军剑\t1\t1\n"
    "1002\t1002\t裂地斩\t1\t3\n"
    "1003\t1003\t天罡诀\t1\t5\n";
// Level 1 of each profession: only strength 100 for the warrior, so the totals are easy to follow.
inline constexpr const char* kProfLevelAttr =
    "Id\tprofession\tlevel\tstrenght\tagility\tintellect\tstamina\thp\tmp\tminDmg\tmaxDmg\tarmor\tphyDef\tmag"
    "Def"
    "\tcritical\thit\tdodge\tresilience\trecoverMp\n"
    "1001\t1\t1\t100\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "1002\t1\t2\t100\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
// Refine rows: 1 damage 10-20, 2 wear level 9, 3 skill 1001 +1, 4 physical defence 30,
// 5 damage 5, 6 damage 10, 7 wear level 5.
inline constexpr const char* kBaptizeCfg =
    "Id\tgroup\tMaxAttition\tweight\tMaxNum\tProLimit\n"
    "1\t1\t103:10-20\t10\t1\t0\n"
    "2\t1\t2016:9\t10\t1\t0\n"
    "3\t1\t2015:1001-1\t10\t1\t0\n"
    "4\t1\t106:30\t10\t1\t0\n"
    "5\t1\t103:5\t10\t1\t0\n"
    "6\t1\t103:10\t10\t1\t0\n"
    "7\t1\t2016:5\t10\t1\t0\n";
// 501 a level-1 warrior weapon (part 5), 510 a level-1 necklace (part 10), 520 a level-10
// helmet (part 1), 530 a hunter's weapon of quality 3, 540 a quality-5 piece for anyone.
inline constexpr const char* kEquipCfg =
    "Id\tisDrop\tisOpen\tname\ticon\tpartName\tpart\tquality\tlevel\tsuitId\tprofession\tsellPrice\tsmeltGain"
    "\tforgeSmeltNeed\tequipAttr\tattrRange\tstar\twashCoinCost\twashStoneCost\tBaptize\n"
    "501\t0\t1\t铁剑\tzb\t武器\t5\t1\t1\t0\t1\t10\t1\t10\t103_1_5\t1,3\t0\t100\t1\t\n"
    "510\t0\t1\t玉坠\tzb\t项链\t10\t2\t1\t0\t0\t10\t1\t10\t107_1_5\t1,3\t0\t100\t1\t\n"
    "520\t0\t1\t重盔\tzb\t头部\t1\t2\t10\t0\t0\t10\t1\t10\t106_1_5\t1,3\t0\t100\t1\t\n"
    "530\t0\t1\t猎弓\tzb\t武器\t5\t3\t1\t0\t2\t10\t1\t10\t103_1_5\t1,3\t0\t100\t1\t\n"
    "540\t1\t1\t神器\tzb\t头部\t1\t5\t1\t0\t0\t10\t1\t10\t106_1_5\t1,3\t0\t100\t1\t\n";
// Enhancement totals 6, 13, 21.
inline constexpr const char* kEnhaCfg =
    "Id\tLevel\tSuccessRate\tFailAddRate\tNeedItem\tNeedCoin\tEnhaEffect1\n"
    "1\t1\t10000\t500\t1\t1000\t6\n"
    "2\t2\t9500\t500\t2\t2000\t7\n"
    "3\t3\t9000\t500\t3\t3000\t8\n";
// Coin, smelt value, honour and one hidden and one shown tool; no gold row on purpose.
inline constexpr const char* kItemCfg =
    "Id\tname\titemType\tlevelLimit\tprofLimit\tprice\tDropLimit\tcontainItem\ticon\tdesc\tquality\tiNotShow"
    "\n"
    "1002\t灵石\t0\t0\t0\t0\t\t\ti\td\t2\t1\n"
    "1006\t熔炼值\t0\t0\t0\t0\t\t\ti\td\t2\t1\n"
    "1011\t荣誉\t0\t0\t0\t0\t\t\ti\td\t2\t1\n"
    "60001\t强化石\t0\t0\t0\t0\t\t\ti\td\t2\t0\n"
    "700001\t药水\t0\t0\t0\t0\t\t\ti\td\t2\t0\n";

class PlayerModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        format::TableRegistry::ResetAllForTests();
        engine::Context::Current().Reset();
        framework::ModelWiring::Install();
        SysBasicCfg::Init();
        SysBasicCfg::ClientInit();
        assets_.WriteTable("RoleCfg", kRoleCfg);
        assets_.WriteTable("roleLevelExp", kRoleLevelExp);
        assets_.WriteTable("Skill_Cfg", kSkillCfg);
        assets_.WriteTable("profLevelAttr", kProfLevelAttr);
        assets_.WriteTable("equipBaptizeCfg", kBaptizeCfg);
        assets_.WriteTable("equipCfg", kEquipCfg);
        assets_.WriteTable("EquipEnhaCfg", kEnhaCfg);
        assets_.WriteTable("itemCfg", kItemCfg);
        gamedata::RoleCfgDBModel::Instance().LoadData();
        gamedata::roleLevelExpDBModel::Instance().LoadData();
        gamedata::Skill_CfgDBModel::Instance().LoadData();
        gamedata::profLevelAttrDBModel::Instance().LoadData();
        gamedata::equipBaptizeCfgDBModel::Instance().LoadData();
        gamedata::equipCfgDBModel::Instance().LoadData();
        gamedata::EquipEnhaCfgDBModel::Instance().LoadData();
        gamedata::itemCfgDBModel::Instance().LoadData();
        engine::Clock::SetUtcOffsetMinutes(0);
        SetLocalDate(2026, 3, 1);
        player_ = UserData::CreateInstance().GamePlayer.get();
        RoleEntity& role = player_->getPlayerData().MainRoleEntity;
        role.level = 1;
        role.profession = 1;
    }
    void TearDown() override {
        framework::ModelWiring::Uninstall();
        engine::Context::Current().Reset();
        format::TableRegistry::ResetAllForTests();
        engine::Clock::Reset();
        engine::Clock::SetUtcOffsetMinutes(std::nullopt);
    }

    static void SetLocalDate(int32_t year, int32_t month, int32_t day) {
        engine::Clock::SetWallClock(runtime::DateTime{year, month, day, 12, 0, 0, 0});
    }

    GamePlayer& Player() { return *player_; }
    PlayerData& Data() { return player_->getPlayerData(); }
    RoleEntity& Role() { return player_->getPlayerData().MainRoleEntity; }

    // A bag piece of an equipment row with the given id.
    EquipEntity& AddToBag(int64_t id, int32_t equipId) {
        auto piece = std::make_unique<EquipEntity>();
        piece->Id = id;
        piece->equipId = equipId;
        Data().equipEntities.push_back(std::move(piece));
        return *Data().equipEntities.back();
    }

    support::TempAssets assets_;

private:
    GamePlayer* player_ = nullptr;
};

}  // namespace arpg::model::fixture
