// Guards two combat targets: one attack resolution (the hit roll, the damage of the blow and
// applying it) runs at 2 M/s or more on one core, printed against two bare draws of the run's
// generator; a 24 h offline estimate on a 3-monster map takes under 5 ms, printed against a bare
// loop over the same kills. Each figure's baseline is a benchmark of its own in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"
#include "model/BattleUtil.h"
#include "model/GamePlayer.h"
#include "model/KelmRand.h"
#include "model/PlayerBattleModule.h"
#include "platform/runtime/Numbers.h"
#include "support/BenchMain.h"
#include "support/TableFixtures.h"

namespace {

using namespace arpg;
using A = model::Const::attr;

// The tables both benchmarks read, in a temporary assets folder for the program's life.
struct World {
    support::TempAssets assets;
    // Stays false unless every table below loads. Both timed benchmarks and EstimateOnce test it
    // first, so a failed load ends as a benchmark error or a null estimate instead of figures made
    // on empty tables.
    bool loaded = false;

    World() {
        // Each table is tab-separated text: the first row names the columns and each later row is
        // one record, so a new column needs a cell in every row.
        assets.WriteTable("battleParameter",
                          "Id\tarmor\tphyDef\tmagDef\tcritical\tresilience\thit\tdodge\tavoidArmor"
                          "\tphyDefPenetrate\tmagDefPenetrate\n"
                          "30\t600\t450\t450\t1155\t2310\t1155\t288\t300\t150\t150\n"
                          "102\t600\t450\t450\t1155\t2310\t1155\t288\t300\t150\t150\n");
        assets.WriteTable("buff",
                          "Id\tname\ticon\ttype\tgain\tdesc\teffectType\tactionTime\tvisible\n"
                          "4\t魔法盾\tb\t4\t1\td\t4\t10000\t1\n"
                          "5\t护甲\tb\t5\t1\td\t5\t8000\t1\n");
        assets.WriteTable("RoleCfg",
                          "Id\tprofession\tlevel\texp\tname\tdesc\tNSkillId\tskills\n"
                          "1\t1\t1\t0\t剑客\td\t1001\t1002\n");
        // Profession 1 at level 30 is the pair that both Fighter and MakeOfflinePlayer use.
        assets.WriteTable("profLevelAttr", "Id\tprofession\tlevel\tstrenght\n1030\t1\t30\t300\n");
        // Monsters 10, 11 and 12 drop 24, 26 and 30 experience, and OfflineEstimateBareKillLoop
        // repeats these three numbers in its rotation, so change them in both places. Adjacent
        // literals are joined, which is why a column name may be split across two of them.
        assets.WriteTable("MonsterCfg",
                          "Id\tprofession\tlevel\tname\ticon\tdropExp\tdropCoin\tskills\tstrenght\tagility\ti"
                          "ntellect\tstamina"
                          "\thp\tmp\tminDmg\tmaxDmg\tarmor\tphyDef\tmagDef\tcritical\thit\tdodge\tresilience"
                          "\trecoverMp\tisBoss\n"
                          "10\t2001\t30\t甲\tg\t24\t0\t\t10\t10\t10\t60\t2400\t0\t40\t80\t60\t30\t30\t10\t20"
                          "\t10\t10\t0\t0\n"
                          "11\t2002\t30\t乙\tg\t26\t0\t\t10\t10\t10\t70\t2600\t0\t40\t80\t60\t30\t30\t10\t20"
                          "\t10\t10\t0\t0\n"
                          "12\t2003\t30\t丙\tg\t30\t0\t\t10\t10\t10\t80\t3000\t0\t40\t80\t60\t30\t30\t10\t20"
                          "\t10\t10\t0\t0\n"
                          "19\t2001\t32\t王\tg\t900\t0\t\t20\t20\t20\t200\t30000\t0\t80\t160\t90\t60\t60\t20"
                          "\t40\t20\t20\t0\t1\n");
        // The map refers to MonsterCfg rows by id: 19 as its boss, and 10, 11 and 12 as its
        // monsters. MakeOfflinePlayer selects it by its id, 3001.
        assets.WriteTable("map",
                          "Id\tname\ticon\tnextMapId\tbossShuaXinCount\tbossId\tmonsterIds\tcountWeight\n"
                          "3001\t青石村\tm\t0\t20\t19\t10_40,11_30,12_20\t1_60,2_30,3_10\n");
        // The chain stops at the first table that fails, leaving the ones after it unloaded.
        loaded =
            gamedata::battleParameterDBModel::Instance().LoadData() &&
            gamedata::buffDBModel::Instance().LoadData() && gamedata::RoleCfgDBModel::Instance().LoadData() &&
            gamedata::profLevelAttrDBModel::Instance().LoadData() &&
            gamedata::MonsterCfgDBModel::Instance().LoadData() && gamedata::mapDBModel::Instance().LoadData();
    }
};

// The world is built on the first call and shared afterwards. Callers reach it before their timed
// loop, so writing and loading the tables never counts in a figure.
World& TheWorld() {
    static World world;
    return world;
}

// Builds a level-30 role holding just the given attributes. They are added before the BattleRole
// is constructed, so its constructor already sees the full set.
std::unique_ptr<model::BattleRole> Fighter(std::initializer_list<std::pair<A, int64_t>> attrs) {
    auto info = std::make_shared<model::RoleInfo>();
    info->Level = 30;
    info->roleId = info->prof = info->itemId = 1;
    for (const auto& [id, value] : attrs)
        info->attribute.add(id, value);
    return std::make_unique<model::BattleRole>(std::move(info));
}

void AttackResolution(benchmark::State& state) {
    if (!TheWorld().loaded) {
        state.SkipWithError("the combat tables did not load");
        return;
    }
    // The fixed seed makes each call of this function, repetitions included, start from the same
    // sequence of draws.
    model::RandomHelper::Seed(20261231);
    const auto attacker = Fighter({{A::MINDMG, 400},
                                   {A::MAXDMG, 900},
                                   {A::HIT, 900},
                                   {A::CRITICAL, 700},
                                   {A::BUFF_AVOID_ARMOR, 100},
                                   {A::BUFF_PHYDEF_PENETRATE, 80}});
    const auto defender = Fighter(
        {{A::HP, 1'000'000}, {A::ARMOR, 500}, {A::PHYDEF, 300}, {A::DODGE, 200}, {A::RESILIENCE, 300}});
    // Attached before the loop, so its cost is not timed; buffArg1 is set by hand on the buff that
    // attachBuff returns.
    defender->attachBuff(model::Const::buff::护甲, 3600, false)->buffArg1 = 2000;
    // Failures are gathered in a flag and reported once after the loop, which keeps the error
    // handling out of the timed body.
    bool bad = false;
    size_t textBytes = 0;
    for (auto _ : state) {
        // The roll comes first because its result decides whether any damage is computed: a miss
        // goes on with damage 0.
        const auto result = model::BattleUtil::calcAttackResult(attacker.get(), defender.get(), 0,
                                                                model::BattleType::attackType::ATTACK_PHY);
        int64_t damage = 0;
        if (result != model::BattleType::attackResult::RESULT_MISS) {
            damage = model::BattleUtil::calcAttackAttrDamage(
                attacker.get(), defender.get(), 0, model::BattleType::attackType::ATTACK_PHY, 0.2f, 10, 0.0f);
            // A blow that lands must do at least 1 damage; a miss is exempt, since its 0 is
            // expected.
            bad |= damage < 1;
        }
        // Made for misses too, so every iteration must yield a text, and an empty one marks the
        // run as bad.
        const std::string text =
            model::BattleUtil::notifyDamageAttack(attacker.get(), defender.get(), 0, damage, result);
        bad |= text.empty();
        textBytes += text.size();
        // Revives the defender at full life, since without this the remaining iterations would
        // strike a dead target. Its large HP keeps this branch rare.
        if (!defender->isAlive()) {
            defender->setState(0);
            defender->setHp(defender->getMaxHp());
        }
    }
    // Using the summed length keeps the compiler from discarding the texts as unused.
    benchmark::DoNotOptimize(textBytes);
    if (bad) state.SkipWithError("a blow failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AttackResolution)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

// Two bare draws of the same generator, the least a blow's rolls cost.
void AttackResolutionBareDraws(benchmark::State& state) {
    model::RandomHelper::Seed(20261231);
    int64_t drawn = 0;
    for (auto _ : state)
        drawn += model::KelmRand::randInt(100) + model::KelmRand::randInt(100);
    benchmark::DoNotOptimize(drawn);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AttackResolutionBareDraws)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);

const support::BenchReport kAttackReport{
    "attack resolution",
    {"AttackResolution", "AttackResolutionBareDraws"},
    [](const support::RatioReporter& r) {
        // The benchmark sets no unit, so the time is in the library's default, nanoseconds. At 400
        // ns a blow, 1e9 / 400 gives 2.5 M/s, which meets the target; 500 ns is the slowest that
        // does.
        const auto blow = r.Time("AttackResolution");  // ns
        const auto ratio = r.Ratio("AttackResolution", "AttackResolutionBareDraws");
        // A missing time or ratio makes the report fail, and the zero check guards the division
        // below.
        if (!blow || !ratio || *blow <= 0) return 1;
        const double perSecond = 1e9 / *blow;
        std::printf("attack resolution: %.2f M/s (target at least 2 M/s: %s); %.1fx two bare draws\n",
                    perSecond / 1e6, perSecond >= 2e6 ? "met" : "MISSED", *ratio);
        return 0;
    }};

// A level-30 warrior on map 3001 with two skills, double experience for the last 6 hours.
void MakeOfflinePlayer(model::GamePlayer& player) {
    model::PlayerData& data = player.getPlayerData();
    data.playerEntity.Id = 10001;
    data.MainRoleEntity.level = 30;
    data.MainRoleEntity.profession = 1;
    // Only the first element spells out its type; the braced ones after it take the same pair of
    // attribute and int, hence the widening to int64_t in the body.
    for (auto [id, value] : {std::pair{A::MINDMG, 900},
                             {A::MAXDMG, 1800},
                             {A::CRITICAL, 800},
                             {A::HP, 9000},
                             {A::BUFF_EXP_DROP, 1500},
                             {A::BUFF_CRITICAL_DAMAGE, 2000}})
        data.MainRoleEntity.attribute.add(id, int64_t{value});
    // Skills 1001 and 1002 are the ones that the RoleCfg row names. The player's data owns the
    // entities.
    data.skillEntities.push_back(std::make_unique<model::SkillEntity>(1001, 5));
    data.skillEntities.push_back(std::make_unique<model::SkillEntity>(1002, 3));
    data.stateEntity.curBattleMap = 3001;
    data.stateEntity.expTime = runtime::DateTime{2026, 12, 31, 6, 0, 0, 0};
}

// A fixed time instead of the clock, so the estimate does not depend on the day of the run. It
// lies six hours after the player's expTime; move the two together to keep that gap.
const runtime::DateTime kOfflineNow{2026, 12, 31, 12, 0, 0, 0};

// The last estimate the benchmark made, for the report's line and the baseline's kills.
std::optional<model::PlayerBattleModule::Estimate> lastEstimate;

// Null when the tables did not load or the estimate came out empty.
std::optional<model::PlayerBattleModule::Estimate> EstimateOnce() {
    if (!TheWorld().loaded) return std::nullopt;
    model::GamePlayer player;
    MakeOfflinePlayer(player);
    const auto estimate = model::PlayerBattleModule::EstimateOffline(player, {}, kOfflineNow);
    // An estimate without kills or experience would make the baseline loop meaningless, so it
    // counts as a failure.
    if (estimate.kills <= 0 || estimate.expPerMinute <= 0) return std::nullopt;
    return estimate;
}

void OfflineEstimate(benchmark::State& state) {
    if (!TheWorld().loaded) {
        state.SkipWithError("the combat tables did not load");
        return;
    }
    // The player is built once, outside the loop, so only the estimate itself is timed.
    model::GamePlayer player;
    MakeOfflinePlayer(player);
    model::PlayerBattleModule::Estimate estimate;
    for (auto _ : state) {
        estimate = model::PlayerBattleModule::EstimateOffline(player, {}, kOfflineNow);
        benchmark::DoNotOptimize(estimate.kills);
    }
    // Checks the last iteration's estimate. On failure lastEstimate is not set here, and if no run
    // sets it the report returns 1.
    if (estimate.kills <= 0 || estimate.expPerMinute <= 0) {
        state.SkipWithError("the estimate came out empty");
        return;
    }
    lastEstimate = estimate;
}
// The report prints this time as milliseconds and compares it with 5, so the unit here must stay
// in step with it.
BENCHMARK(OfflineEstimate)
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The least a simulation of the same kills does: each kill's experience in rotation.
void OfflineEstimateBareKillLoop(benchmark::State& state) {
    // Makes its own estimate instead of reading lastEstimate, so the baseline also works when
    // OfflineEstimate is filtered out.
    const auto estimate = EstimateOnce();
    if (!estimate) {
        state.SkipWithError("the estimate came out empty");
        return;
    }
    const std::vector<int32_t> rotation{24, 26, 30};
    int64_t bare = 0;
    for (auto _ : state) {
        const float f = 1.15f;
        // Kills 0, 1 and 2 take 24, 26 and 30, and kill 3 wraps round to 24. The first adds 1.15 ×
        // 24 = 27.6, passed through ToInt32.
        for (int32_t k = 0; k < estimate->kills; ++k)
            bare += runtime::ToInt32(f * static_cast<float>(rotation[static_cast<size_t>(k) % 3]));
        // The sum runs on across iterations and is handed over after each pass, so the compiler
        // cannot drop the loop.
        benchmark::DoNotOptimize(bare);
    }
}
BENCHMARK(OfflineEstimateBareKillLoop)
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

const support::BenchReport kOfflineReport{
    "offline estimate",
    {"OfflineEstimate", "OfflineEstimateBareKillLoop"},
    [](const support::RatioReporter& r) {
        const auto ms = r.Time("OfflineEstimate");
        const auto ratio = r.Ratio("OfflineEstimate", "OfflineEstimateBareKillLoop");
        // Needs both benchmarks and a stored estimate, because the line below reads its kills and
        // seconds per kill.
        if (!ms || !ratio || !lastEstimate) return 1;
        // The comparison is strict: 4.9 ms is met, exactly 5 ms is missed. A missed target is only
        // printed, and the report still returns 0.
        std::printf(
            "24 h offline estimate, 3-monster map, %d kills at %.2f s: %.3f ms (target under 5 ms: %s); "
            "%.1fx a bare loop over the same kills\n",
            lastEstimate->kills, lastEstimate->secondsPerKill, *ms, *ms < 5.0 ? "met" : "MISSED", *ratio);
        return 0;
    }};

}  // namespace
