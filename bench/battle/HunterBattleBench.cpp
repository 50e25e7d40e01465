// Guards the hunter's skill scripts and its companion: a headless battle of the shipped
// level-30 hunter with all six hunter skills learned (level 10 each), its companion and
// thirty monsters runs ten simulated minutes at least 2,000 times faster than real time,
// printed against the bare frame loop stepping the same frames. Without a cast, a kill
// or a companion the figure is not made; the casts of each skill are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "BareLoop.h"
#include "battle/AiSkeleton.h"
#include "battle/HeadlessBattle.h"
#include "gamedata/SkillTables.h"
#include "model/SkillEntity.h"
#include "model/UserData.h"
#include "support/BenchMain.h"
#include "support/BenchTiming.h"

namespace {

using namespace arpg;

constexpr double kBattleSeconds = 600.0;
constexpr double kSample = 0.25;  // below the shortest cool-down, so no cast is missed
constexpr double kTargetRatio = 2000.0;
constexpr std::array<int32_t, 6> kHunterSkills = {2001, 2002, 2003, 2004, 2005, 2006};
constexpr int32_t kSkillLevel = 10;

struct Figures {
    double wallSeconds = 0;
    size_t kills = 0;
    int64_t casts = 0;
    std::array<int64_t, kHunterSkills.size()> castsBySkill{};
    size_t companionsSeen = 0;
    size_t monstersAtEnd = 0;
};
std::optional<Figures> figures;

// The hero's skills learned anew and its combat state rebuilt from them.
bool LearnHunterSkills(battle::replay::HeadlessBattle& battle) {
    model::UserData* user = model::UserData::Instance();
    if (!user || !user->GamePlayer || !battle.Manager()) return false;
    auto& learned = user->GamePlayer->getPlayerData().skillEntities;
    learned.clear();
    for (const int32_t id : kHunterSkills)
        learned.push_back(std::make_unique<model::SkillEntity>(id, kSkillLevel));
    battle.Manager()->SpawPlayer();
    const engine::GameObject* hero = battle.Manager()->spawnPlayer.Get();
    return hero && hero->Get<battle::Status>()->Skills.size() == kHunterSkills.size();
}

// A cast shows as a cool-down that went up since the last sample.
void CountCasts(const battle::Status& hero, std::array<float, kHunterSkills.size()>& last, Figures& f) {
    for (const battle::AttackSkillSetting& entry : hero.Skills) {
        for (size_t i = 0; i < kHunterSkills.size(); ++i) {
            if (!entry.Skill_Cfg || entry.Skill_Cfg->Id != kHunterSkills[i]) continue;
            if (entry.onCoolDown > last[i]) ++f.castsBySkill[i];
            last[i] = entry.onCoolDown;
        }
    }
}

void HunterBattleTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        battle::replay::HeadlessBattle battle(20261231);
        if (!battle.Ok()) {
            state.SkipWithError(("the battle did not start: " + battle.Error()).c_str());
            return;
        }
        if (!LearnHunterSkills(battle)) {
            state.SkipWithError("the hunter's six skills were not learned");
            return;
        }
        engine::GameObject* hero = battle.Manager()->spawnPlayer.Get();
        Figures f;
        std::array<float, kHunterSkills.size()> last{};
        double wall = 0;
        for (double t = 0; t < kBattleSeconds; t += kSample) {
            const auto t0 = std::chrono::steady_clock::now();
            battle.Run(kSample);
            wall += support::SecondsSince(t0);
            CountCasts(*hero->Get<battle::Status>(), last, f);
            f.companionsSeen = std::max(f.companionsSeen, battle.Count(battle::GameManage2d::ZhaoHuanTag));
        }
        f.wallSeconds = wall;
        f.kills = battle.Kills().size();
        f.monstersAtEnd = battle.Count(battle::GameManage2d::EnemyTag);
        f.casts = hero->Get<battle::AiSkeleton>()->skillsCast;
        // 2001, the companion's claw, is the shortest cool-down: the hero's choice of the
        // longest ready one passes it over while another is ready, so only 2002-2006 must show.
        if (f.casts == 0 || f.kills == 0 || f.companionsSeen == 0) {
            state.SkipWithError("no cast, no kill or no companion in ten minutes");
            return;
        }
        figures = f;
        state.SetIterationTime(wall);
    }
}
BENCHMARK(HunterBattleTenMinutes)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The frame loop alone, the same frames on an empty world.
void HunterBattleBareLoop(benchmark::State& state) {
    bench::RunBareLoop(state, kBattleSeconds);
}
BENCHMARK(HunterBattleBareLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

const support::BenchReport kHunterReport{
    "hunter battle", {"HunterBattleTenMinutes", "HunterBattleBareLoop"}, [](const support::RatioReporter& r) {
        if (!figures || figures->wallSeconds <= 0) return 1;
        const auto ratio = r.Ratio("HunterBattleTenMinutes", "HunterBattleBareLoop");
        const std::string versusBare =
            ratio ? "; " + std::to_string(int(*ratio + 0.5)) + "x the bare frame loop over the same frames"
                  : "";
        const Figures& f = *figures;
        std::string bySkill;
        for (size_t i = 0; i < kHunterSkills.size(); ++i)
            bySkill += " " + std::to_string(kHunterSkills[i]) + ":" + std::to_string(f.castsBySkill[i]);
        const double speed = kBattleSeconds / f.wallSeconds;
        std::printf(
            "hunter battle (six skills at level %d, companion, %d monsters), %.0f simulated s in %.3f wall "
            "s, "
            "%zu kills, %lld casts (by skill%s), %zu monsters on the field at the end\n",
            kSkillLevel, battle::replay::kMonsters, kBattleSeconds, f.wallSeconds, f.kills,
            static_cast<long long>(f.casts), bySkill.c_str(), f.monstersAtEnd);
        std::printf("simulated seconds per wall second: %.0f (target at least %.0f: %s)%s\n", speed,
                    kTargetRatio, speed >= kTargetRatio ? "met" : "MISSED", versusBare.c_str());
        return 0;
    }};

}  // namespace
