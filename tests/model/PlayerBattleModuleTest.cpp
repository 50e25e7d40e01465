#include "model/PlayerBattleModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "PlayerModelFixture.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/mapDBModel.h"

namespace arpg::model {
namespace {

using A = Const::attr;

// Monsters 10, 11 (a boss) and 12 take 11600 life each, so a player of attack 100 with one
// skill at level 1 and no criticals needs 11600 / 100 x 0.5 = 58 s, plus 2: 60 s a kill.
// Experience: 10 gives 1, 12 gives 100, the map boss 19 gives 5000.
constexpr const char* kMonsterRows =
    "10\t2001\t1\t甲\tg\t1\t0\t\t0\t0\t0\t0\t11600\t0\t1\t2\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "11\t2001\t1\t乙\tg\t1000\t0\t\t0\t0\t0\t0\t11600\t0\t1\t2\t0\t0\t0\t0\t0\t0\t0\t0\t1\n"
    "12\t2001\t1\t丙\tg\t100\t0\t\t0\t0\t0\t0\t11600\t0\t1\t2\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "19\t2001\t1\t王\tg\t5000\t0\t\t0\t0\t0\t0\t50000\t0\t1\t2\t0\t0\t0\t0\t0\t0\t0\t0\t1\n";
constexpr const char* kBattleParameter = "Id\tarmor\tphyDef\tmagDef\tcritical\n1\t10\t10\t10\t100\n";

std::string MapRow(int32_t id, const char* monsters, int32_t limitPower) {
    // Boss 19 after every 2 kills; drops empty.
    return std::to_string(id) + "\tm\ti\t0\t2\t19\t" + monsters +
           "\t1_1\t\t\t0\t0\t0\t0\t10\t1-7\t0\t0\t0\t0\t1\t0\t" + std::to_string(limitPower) + "\t0\t0\t0";
}

class PlayerBattleModuleTest : public fixture::PlayerModelTest {
protected:
    static constexpr int32_t kPlayerId = 1000232;

    void SetUp() override {
        PlayerModelTest::SetUp();
        assets_.WriteTable("MonsterCfg", std::string(fixture::kMonsterColumns) + kMonsterRows);
        assets_.WriteTable("battleParameter", kBattleParameter);
        const std::string header =
            "Id\tname\ticon\tnextMapId\tbossShuaXinCount\tbossId\tmonsterIds\tcountWeight\tdropItems\tdropIte"
            "ms2"
            "\tbossDropItems\tbossDropItems2\tfirstDropItems\tsecondDropItems\tmaxBattleLevel\tLevelRange\tdr"
            "opRate"
            "\tmaxFightTimes\tcoinDrop\texpDrop\trecommendLevel\tmapGroup\tlimitPower\tlimitLevel\tdependMap"
            "\tTiaoZanChenshu";
        const std::string rows[] = {
            MapRow(2001, "10_1,11_1,12_1", 0),
            MapRow(2002, "10_1,11_1,12_1", 1000),
            MapRow(2003, "10_1,11_1,12_1", 250),
            MapRow(2004, "10_1,11_1,12_1", 100),
            MapRow(2005, "11_1", 0),
            MapRow(2006, "", 0),
        };
        std::string table = header + "\n";
        for (const std::string& row : rows)
            table += row + "\n";
        assets_.WriteTable("map", table);
        gamedata::MonsterCfgDBModel::Instance().LoadData();
        gamedata::battleParameterDBModel::Instance().LoadData();
        gamedata::mapDBModel::Instance().LoadData();

        // Fight value: (100 + 100) x 1.3 + level 1 x 5 x skill level 1 = 265.
        Data().playerEntity.Id = kPlayerId;
        Role().attribute.add(A::MINDMG, int64_t{100});
        Role().attribute.add(A::MAXDMG, int64_t{100});
        Data().skillEntities.push_back(std::make_unique<SkillEntity>(1001, 1));
        State().curBattleMap = 2001;
    }

    StateEntity& State() { return Data().stateEntity; }
    static runtime::DateTime At(int32_t hour, int32_t minute, int32_t second) {
        return runtime::DateTime{2026, 3, 1, hour, minute, second, 0};
    }
};

TEST_F(PlayerBattleModuleTest, EstimatesOfAPeriod) {
    constexpr double k22 = 2.2f;  // the single-precision 2.2 widened
    struct Case {
        const char* name;
        int32_t mapId, nandu, passMapId, seconds;
        int64_t expBonus;                          // the role's 1002, in 1/10000
        std::optional<runtime::DateTime> expTime;  // double experience until
        double fastKill;  // 0: the player is not in the setting; else the seconds it holds
        double secondsPerKill;
        int32_t kills, bossKills;
        int64_t exp, perMinute;
    };
    const Case cases[] = {
        // Kills 10, 12, 10, 12, 10 and two bosses: 1 + 100 + 1 + 100 + 1 + 2 x 5000.
        {"five kills skip the boss rank", 2001, 0, 0, 300, 0, {}, 0, 60, 5, 2, 10203, 2040},
        // Kills at 11:55 and 11:56 earn 1.2 x: 1 and 120, then 1, 100, 1.
        {"double experience ends at 11:56:30", 2001, 0, 0, 300, 0, At(11, 56, 30), 0, 60, 5, 2, 10223, 2044},
        // 1440 kills, 720 of each kind, 720 bosses: 720 + 72000 + 3600000, per minute of 1440.
        {"a whole day", 2001, 0, 0, 86400, 0, {}, 0, 60, 1440, 720, 3672720, 2550},
        // Life x 3: 174 + 2 s; 490 kills at 1.5 x (1 and 150), 245 bosses without bonus.
        {"hard difficulty", 2001, 1, 0, 86400, 0, {}, 0, 176, 490, 245, 245 + 36750 + 1225000, 876},
        // 1.25 x: 1 and 125.
        {"experience bonus", 2001, 0, 0, 300, 2500, {}, 0, 60, 5, 2, 10253, 2050},
        // The single-precision 2.2 s: 136 kills, 68 bosses.
        {"fast kill setting", 2001, 0, 0, 300, 0, {}, k22, k22, 136, 68, 6868 + 340000, 69373},
        // A setting below the 2 s between kills holds at 2 s: 150 kills, 75 bosses.
        {"fast kill setting below 2 s", 2001, 0, 0, 300, 0, {}, 0.001, 2.0, 150, 75, 7575 + 375000, 76515},
        // Fight 265 against the limit: below it x 0.8, below 1.5 x it x 0.9, above it no cut.
        {"fight below the limit", 2002, 0, 0, 86400, 0, {}, 0, 60, 1440, 576, 72720 + 2880000, 2050},
        {"below 1.5 x the limit", 2003, 0, 0, 86400, 0, {}, 0, 60, 1440, 648, 72720 + 3240000, 2300},
        {"above 1.5 x the limit", 2004, 0, 0, 86400, 0, {}, 0, 60, 1440, 720, 3672720, 2550},
        {"a passed map is never cut", 2002, 0, 2002, 86400, 0, {}, 0, 60, 1440, 720, 3672720, 2550},
        // Only the boss rank in the list: no regular kill, the bosses still come.
        {"all-boss map", 2005, 0, 0, 86400, 0, {}, 0, 60, 1440, 720, 3600000, 2500},
        {"a period under 300 s earns nothing", 2001, 0, 0, 299, 0, {}, 0, 60, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State().curBattleMap = c.mapId;
        State().curBattleMapNadu = c.nandu;
        State().PassMapId = c.passMapId;
        State().expTime = c.expTime.value_or(MinDate());
        Role().attribute.set(A::BUFF_EXP_DROP, c.expBonus);
        PlayerBattleModule::Options options;
        options.offlineSeconds = c.seconds;
        if (c.fastKill > 0) {
            options.fastKillPlayerIds = {kPlayerId};
            options.fastKillSeconds = c.fastKill;
        }
        const auto estimate = PlayerBattleModule::EstimateOffline(Player(), options, At(12, 0, 0));
        EXPECT_DOUBLE_EQ(estimate.secondsPerKill, c.secondsPerKill);
        EXPECT_EQ(estimate.kills, c.kills);
        EXPECT_EQ(estimate.bossKills, c.bossKills);
        EXPECT_EQ(estimate.exp, c.exp);
        EXPECT_EQ(estimate.expPerMinute, c.perMinute);
        EXPECT_EQ(PlayerBattleModule::calcOfflineBattle(Player(), options, At(12, 0, 0)), c.perMinute);
    }
}

TEST_F(PlayerBattleModuleTest, DefaultsToADayOnTheModelClock) {
    // The model clock reads 2026-03-01 12:00, so the day's kills run from 12:00 the day before,
    // one a minute, the last at 11:59. Double experience until 11:59:30 pays 1.2 x on all of
    // them: 720 x 1 + 720 x 120 + 3600000 for the bosses.
    State().expTime = At(11, 59, 30);
    EXPECT_EQ(PlayerBattleModule::calcOfflineBattle(Player()), (720 + 86400 + 3600000) / 1440);
    // Until 14:00:30 the day before: the 121 kills from 12:00 to 14:00, 60 of them of monster
    // 12, which then earns 120 instead of 100.
    State().expTime = runtime::DateTime{2026, 2, 28, 14, 0, 30, 0};
    EXPECT_EQ(PlayerBattleModule::calcOfflineBattle(Player()), (3672720 + 60 * 20) / 1440);
    // A day later the bonus ends before the period starts.
    State().expTime = At(11, 59, 30);
    SetLocalDate(2026, 3, 2);
    EXPECT_EQ(PlayerBattleModule::calcOfflineBattle(Player()), 3672720 / 1440);
}

TEST_F(PlayerBattleModuleTest, NothingToEstimateGivesZero) {
    struct Case {
        const char* name;
        int32_t mapId;
        int32_t skillLevel;  // < 0: no skill at all
        int64_t attack;
    };
    const Case cases[] = {
        {"no skill above level 0", 2001, 0, 100},
        {"no skill at all", 2001, -1, 100},
        {"no damage", 2001, 1, 0},
        {"a map without monsters", 2006, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State().curBattleMap = c.mapId;
        Data().skillEntities.clear();
        if (c.skillLevel >= 0)
            Data().skillEntities.push_back(std::make_unique<SkillEntity>(1001, c.skillLevel));
        Role().attribute.set(A::MINDMG, c.attack);
        Role().attribute.set(A::MAXDMG, c.attack);
        EXPECT_EQ(PlayerBattleModule::ClaclTime(Player()), std::nullopt);
        const auto estimate = PlayerBattleModule::EstimateOffline(Player(), {}, At(12, 0, 0));
        EXPECT_EQ(estimate.expPerMinute, 0);
        EXPECT_EQ(estimate.kills, 0);
        EXPECT_TRUE(std::isfinite(estimate.secondsPerKill));
    }
}

TEST_F(PlayerBattleModuleTest, CurrentMapIsTheLargerOfBattleAndState) {
    // No row: 2 s a kill and nothing earned.
    State().curBattleMap = 9999;
    EXPECT_EQ(PlayerBattleModule::ClaclTime(Player()), 2.0);
    EXPECT_EQ(PlayerBattleModule::calcOfflineBattle(Player(), {}, At(12, 0, 0)), 0);
    // The battle's map 2005 (all bosses) is larger than the state's 2001.
    State().curBattleMap = 2001;
    PlayerBattleModule::Options options;
    options.battleMapId = 2005;
    EXPECT_EQ(PlayerBattleModule::calcOfflineBattle(Player(), options, At(12, 0, 0)), 2500);
    // No map at all in the state: the smallest map id.
    State().curBattleMap = 0;
    EXPECT_EQ(PlayerBattleModule::calcOfflineBattle(Player(), {}, At(12, 0, 0)), 2550);
}

}  // namespace
}  // namespace arpg::model
