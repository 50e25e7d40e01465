// The first map is a fight a new character wins: a level-1 hero of each profession, with
// only the skills it starts with and no potions, beats the map's boss within ten game
// minutes of the map's own spawns, and the boss and its monsters hurt it on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "HeadlessBattle.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"

namespace arpg::battle::replay {
namespace {

constexpr uint64_t kSeed = 20261231;
constexpr double kTenMinutes = 600.0;
// The boss must cost the hero at least this share of its life: a boss that falls
// unanswered would not be one.
constexpr double kLeastShareLost = 0.1;

struct BossFight {
    std::optional<double> bossFell;  // game seconds since the battle started
    int64_t lowestHp = 0;            // the hero's lowest hit points while alive, until then
    int64_t maxHp = 0;
    int32_t heroDeaths = 0;
};

BossFight FightTheFirstBoss(int32_t profession) {
    BossFight fight;
    HeadlessBattle battle(kSeed, NewHero(profession));
    EXPECT_TRUE(battle.Ok()) << battle.Error();
    if (!battle.Ok()) return fight;
    GameManage2d& manager = *battle.Manager();
    const int32_t bossId = manager.mapCfg ? manager.mapCfg->bossId : 0;
    EXPECT_NE(bossId, 0) << "map " << manager.MapId << " has no boss";
    const double start = engine::Clock::Time();
    const uint64_t watch = FighterDeath::Subscribe([&](Status& fighter, FighterSide side) {
        if (side == FighterSide::Hero) ++fight.heroDeaths;
        if (side == FighterSide::Monster && fighter.characterId == bossId && !fight.bossFell)
            fight.bossFell = engine::Clock::Time() - start;
    });
    fight.lowestHp = manager.Player_BattleRole ? manager.Player_BattleRole->maxHp : 0;
    for (int32_t second = 0; second < int32_t(kTenMinutes) && !fight.bossFell; ++second) {
        battle.Run(1.0);
        if (const auto& hero = manager.Player_BattleRole; hero && hero->isAlive()) {
            fight.lowestHp = std::min(fight.lowestHp, hero->hp);
            fight.maxHp = hero->maxHp;
        }
    }
    FighterDeath::Unsubscribe(watch);
    return fight;
}

TEST(FirstMapBoss, ANewHeroOfEachProfessionBeatsItWithinTenMinutes) {
    for (const int32_t profession : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "profession " << profession);
        const BossFight fight = FightTheFirstBoss(profession);
        ASSERT_TRUE(fight.bossFell) << "the boss still stands after ten minutes; the hero died "
                                    << fight.heroDeaths << " times";
        EXPECT_LE(*fight.bossFell, kTenMinutes);
        ASSERT_GT(fight.maxHp, 0);
        EXPECT_LE(double(fight.lowestHp), double(fight.maxHp) * (1.0 - kLeastShareLost))
            << "the hero never fell below " << fight.lowestHp << " of " << fight.maxHp;
    }
}

// After a fight far out, the next monsters may all appear more than the hero's old sight of
// 12 away, where they do not see the hero either: both stood idle for the rest of the run.
// The hero's sight spans the field.
TEST(FirstMapBoss, AHeroFarFromEveryMonsterStillGoesToFightThem) {
    for (const int32_t profession : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "profession " << profession);
        HeadlessBattle battle(kSeed, NewHero(profession));
        ASSERT_TRUE(battle.Ok()) << battle.Error();
        engine::GameObject* hero = battle.Manager()->spawnPlayer.Get();
        ASSERT_NE(hero, nullptr);
        // More than 12 from every spawn point of monsters and bosses.
        hero->GetTransform().SetPosition({18.0f, 0.0f, 0.0f});
        battle.Run(60.0);
        EXPECT_GE(battle.Kills().size(), 3u);
    }
}

}  // namespace
}  // namespace arpg::battle::replay
