#pragma once
// The tables the combat rules read, small enough to follow by hand: rating constants for
// levels 1, 11 and the fallback row 102, the buff kinds (row 20 has a type other than its id on
// purpose), a few skills with cool-downs, one profession and two monsters. Fighters are made
// from descriptions written in a few lines.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/BattleRole.h"
#include "model/RandomHelper.h"
#include "model/RoleInfo.h"
#include "support/TableFixtures.h"

namespace arpg::model::fixture {

// Level 1: hit, dodge and resilience constants 100, critical 300; armour, defences 10; the
// armour-break and penetration constants 100. Row 11 matches row 1; row 102 has hit 300.
inline constexpr const char* kBattleParameter =
    "Id\tarmor\tphyDef\tmagDef\tcritical\tresilience\thit\tdodge\tavoidArmor\tphyDefPenetrate\tmagDefPenetrat"
    "e\n"
    "1\t10\t10\t10\t300\t100\t100\t100\t100\t100\t100\n"
    "11\t10\t10\t10\t300\t100\t100\t100\t100\t100\t100\n"
    "102\t10\t10\t10\t300\t100\t300\t100\t100\t100\t100\n";
inline constexpr const char* kBuff =
    "Id\tname\ticon\ttype\tgain\tdesc\teffectType\tactionTime\tvisible\n"
    "1\t眩晕\tb\t1\t0\td\t1\t2000\t1\n"
    "2\t冻结\tb\t2\t0\td\t2\t2000\t1\n"
    "4\t魔法盾\tb\t4\t1\td\t4\t10000\t1\n"
    "5\t护甲\tb\t5\t1\td\t5\t8000\t1\n"
    "7\t减攻击\tb\t7\t0\td\t7\t5000\t1\n"
    "8\t减护甲\tb\t8\t0\td\t8\t5000\t1\n"
    "9\t召唤加强\tb\t9\t1\td\t9\t10000\t1\n"
    "10\t法力值\tb\t10\t1\td\t10\t10000\t1\n"
    "20\t异类\tb\t5\t1\td\t5\t1000\t1\n"
    "101\t击退\tb\t101\t0\td\t101\t500\t0\n";
inline constexpr const char* kCombatSkillCfg =
    "Id\tScriptId\tname\tJob\tLimitLevel\ticon\tskillPrefab\tskillAnimationTrigger\tspawnAtPlayer\tisChildren"
    "\tpenetrate\toneHitPerEnemy\toneHitPerEnemyTime\tmultipleHit\trepeatBullet\tSkillDistance\tmanaCost"
    "\tcastTime\tskillDelay\tcoolDown\n"
    "1001\t1001\t破军剑\t1\t1\ti\tp\tt\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t3000\n"
    "1002\t1002\t裂地斩\t1\t1\ti\tp\tt\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t5000\n"
    "1003\t1003\t天罡诀\t1\t1\ti\tp\tt\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t5000\n";
inline constexpr const char* kCombatRoleCfg =
    "Id\tprofession\tlevel\texp\tname\tdesc\tNSkillId\tskills\tApproachDistance\ticon\n"
    "1\t1\t1\t0\t剑客\td\t1001\t1002,1003\t1.5\tr1\n";
// The columns of MonsterCfg, for the monsters of each test.
inline constexpr const char* kMonsterColumns =
    "Id\tprofession\tlevel\tname\ticon\tdropExp\tdropCoin\tskills\tstrenght\tagility\tintellect\tstamina\thp"
    "\tmp\tminDmg\tmaxDmg\tarmor\tphyDef\tmagDef\tcritical\thit\tdodge\tresilience\trecoverMp\tisBoss\n";
// 30 a plain monster, 31 a boss.
inline constexpr const char* kMonsterRows =
    "30\t2001\t1\t山魈\tg\t1\t1\t1001\t0\t0\t0\t0\t500\t0\t5\t10\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "31\t2001\t1\t山王\tg\t1\t1\t\t0\t0\t0\t0\t500\t0\t5\t10\t0\t0\t0\t0\t0\t0\t0\t0\t1\n";

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        format::TableRegistry::ResetAllForTests();
        assets_.WriteTable("battleParameter", kBattleParameter);
        assets_.WriteTable("buff", kBuff);
        assets_.WriteTable("Skill_Cfg", kCombatSkillCfg);
        assets_.WriteTable("RoleCfg", kCombatRoleCfg);
        assets_.WriteTable("MonsterCfg", std::string(kMonsterColumns) + kMonsterRows);
        gamedata::battleParameterDBModel::Instance().LoadData();
        gamedata::buffDBModel::Instance().LoadData();
        gamedata::Skill_CfgDBModel::Instance().LoadData();
        gamedata::RoleCfgDBModel::Instance().LoadData();
        gamedata::MonsterCfgDBModel::Instance().LoadData();
        RandomHelper::Seed(20261231);
    }
    void TearDown() override { format::TableRegistry::ResetAllForTests(); }

    // A level-`level` player fighter of profession 1 with the given stored attributes.
    static std::unique_ptr<BattleRole> Fighter(int32_t level,
                                               std::initializer_list<std::pair<Const::attr, int64_t>> attrs) {
        auto info = std::make_shared<RoleInfo>();
        info->Level = level;
        info->roleId = info->prof = info->itemId = 1;
        for (const auto& [id, value] : attrs)
            info->attribute.add(id, value);
        return std::make_unique<BattleRole>(std::move(info));
    }

    support::TempAssets assets_;
};

}  // namespace arpg::model::fixture
