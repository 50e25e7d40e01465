#include "battle/GameManage2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFlowFixture.h"
#include "battle/FighterUids.h"
#include "battle/SpawnMonsterManage.h"
#include "model/BattleType.h"

namespace arpg::battle {
namespace {

using flow::BattleFlowTest;
using Kind = model::BattleType::battleType;

// 2026-12-31 12:00:00 UTC, where the fixture's wall clock starts.
constexpr int64_t kStart = support::HeadlessApp::kStartMillis;
constexpr int64_t kFrameMs = 20;

std::vector<std::string> Last(const std::vector<std::string>& all, size_t n) {
    return {all.end() - std::ptrdiff_t(std::min(n, all.size())), all.end()};
}

TEST_F(BattleFlowTest, InitGamePlacesTheFirstMonsterAtOnceThenTheHeroThenTheFirstBossASecondLater) {
    manager->InitGame();
    // The enemies come before the hero: the first monster is made first.
    const std::vector<engine::GameObject*> objects = engine::World::Objects();
    std::vector<std::string> tags;
    for (const engine::GameObject* o : objects)
        if (o->Get<Status>()) tags.push_back(o->Tag());
    EXPECT_EQ(tags, (std::vector<std::string>{"Enemy", "Player"}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"spawn 2001 30 false"}));

    Status* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->UID, uint64_t{flow::kPlayerId});
    EXPECT_EQ(hero->battleRole, manager->Player_BattleRole);
    EXPECT_EQ(hero->battleRole->BattleRoleName, "无名猎手");
    EXPECT_EQ(hero->Get<flow::ApproachProbe>()->approach, 6.0f);  // RoleCfg's ApproachDistance

    // The map is not passed yet: its boss comes 1 s after the start, before any kill.
    app_.StepSeconds(0.9);
    EXPECT_TRUE(Bosses().empty());
    app_.StepSeconds(0.2);
    ASSERT_EQ(Bosses().size(), 1u);
    EXPECT_TRUE(manager->IsPveBoss);
    EXPECT_EQ(Bosses()[0]->GetTransform().Position(), manager->BossSpawns[0]);
    EXPECT_EQ(Sent().back(), "spawn 2001 40 true");
}

TEST_F(BattleFlowTest, ARestartClearsTheFieldKeepsTheHeroObjectAndGivesItAFreshState) {
    State().PassMapId = flow::kMap;
    manager->InitGame();
    app_.StepSeconds(5.0);
    Status* hero = Hero();
    ASSERT_NE(hero, nullptr);
    const std::shared_ptr<model::BattleRole> first = hero->battleRole;
    first->setHp(10);
    hero->GetTransform().SetPosition({3.0f, 2.0f, 5.0f});
    ASSERT_EQ(Monsters().size(), 3u);  // all three of the map

    manager->InitGame();
    app_.Step();
    EXPECT_EQ(Hero(), hero);  // the same object
    EXPECT_NE(hero->battleRole, first);
    EXPECT_EQ(hero->battleRole->hp, 1000);
    EXPECT_EQ(hero->GetTransform().Position(), manager->spawnPlayerPosition);  // depth back to 0
    // One new monster at once; a passed map brings no first boss.
    app_.StepSeconds(1.5);
    EXPECT_EQ(Monsters().size(), 1u);
    EXPECT_TRUE(Bosses().empty());
}

TEST_F(BattleFlowTest, MonstersArePlacedOneIntervalApartOnTheWallClock) {
    const struct {
        const char* name;
        int32_t nanDu;
        int64_t interval;
    } cases[] = {{"normal: MonsterFlushTime", 0, 2000}, {"hard", 1, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State().PassMapId = flow::kMap;  // no first boss
        made.clear();
        manager->NanDu = c.nanDu;
        const int64_t start = engine::Clock::NowMillis();
        manager->InitGame();
        app_.StepSeconds(double(c.interval) * 3 / 1000.0);
        ASSERT_EQ(made.size(), 3u);  // a three-monster map never holds more
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_NEAR(double(made[i] - start), double(i) * double(c.interval), double(kFrameMs)) << i;
    }
}

TEST_F(BattleFlowTest, RestartsNeverPutMoreOfAMapsMonstersOnTheFieldThanItsList) {
    State().PassMapId = flow::kMap;
    for (int restart = 0; restart < 4; ++restart) {
        manager->InitGame();
        app_.StepSeconds(1.3);
    }
    app_.StepSeconds(10.0);
    EXPECT_EQ(Monsters().size(), 3u);
    EXPECT_LE(engine::Clock::NowMillis() - kStart, 20'000);
}

TEST_F(BattleFlowTest, EveryBossShuaXinCountKillsBringABossWhoseDeathCountsTowardTheNext) {
    State().PassMapId = flow::kMap;
    manager->InitGame();
    app_.StepSeconds(5.0);
    for (int kill = 0; kill < 3; ++kill)
        ASSERT_TRUE(KillAMonster());
    ASSERT_EQ(Bosses().size(), 1u);
    EXPECT_TRUE(manager->IsPveBoss);
    EXPECT_EQ(manager->GetKillMonsrerCount(), 0);

    // The boss's death is one kill of the next three, and its id leaves the queue unplaced.
    Kill(*Bosses()[0]);
    EXPECT_FALSE(manager->IsPveBoss);
    EXPECT_EQ(manager->GetKillMonsrerCount(), 1);
    app_.StepSeconds(8.0);
    EXPECT_TRUE(Bosses().empty());
    ASSERT_TRUE(KillAMonster());
    ASSERT_TRUE(KillAMonster());
    EXPECT_EQ(Bosses().size(), 1u);

    // A boss up does not hold the next one back: it comes at the next boss spawn point.
    app_.StepSeconds(8.0);
    for (int kill = 0; kill < 3; ++kill)
        ASSERT_TRUE(KillAMonster());
    ASSERT_EQ(Bosses().size(), 2u);
    EXPECT_EQ(Bosses()[0]->GetTransform().Position(), manager->BossSpawns[1]);
    EXPECT_EQ(Bosses()[1]->GetTransform().Position(), manager->BossSpawns[0]);
}

TEST_F(BattleFlowTest, AHeroKilledWithABossUpRevivesAfterThreeSecondsFiveKillsShortOfTheBoss) {
    manager->MapId = flow::kSlowBossMap;
    State().setCurBattleMap(flow::kSlowBossMap);
    manager->InitGame();
    app_.StepSeconds(1.5);  // the first boss is up
    ASSERT_EQ(Bosses().size(), 1u);
    Status* hero = Hero();
    Kill(*hero);
    app_.Step();
    EXPECT_TRUE(manager->IsGameEnd);
    EXPECT_TRUE(Monsters().empty());  // the boss went with the monsters
    const size_t spawnsBefore = Count(Sent(), "spawn");
    app_.StepSeconds(2.8);
    EXPECT_TRUE(Monsters().empty());  // nothing is placed while the hero is dead
    EXPECT_EQ(Count(Sent(), "spawn"), spawnsBefore);

    app_.StepSeconds(0.4);
    EXPECT_FALSE(manager->IsGameEnd);
    EXPECT_EQ(manager->GetKillMonsrerCount(), 8 - 5);
    EXPECT_FALSE(hero->dead);
    EXPECT_EQ(hero->battleRole->hp, 1000);
    EXPECT_EQ(Monsters().size(), 1u);
}

TEST_F(BattleFlowTest, EachDeathGoesWhereItsModeSendsIt) {
    // Mode 1: a kill report with the map, the monster and the mode, then the queue and count.
    State().PassMapId = flow::kMap;
    manager->InitGame();
    ASSERT_EQ(Monsters().size(), 1u);
    Kill(*Monsters()[0]);
    std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent.back(), "kill 2001 30 1");
    EXPECT_EQ(manager->monsterIds.back(), 30);
    EXPECT_EQ(manager->GetKillMonsrerCount(), 1);

    // Mode 6: no kill report; the floor ends only with its last boss, and is reported won.
    manager->MapId = flow::kFloor;
    manager->SetBattleType(Kind::BATTLE_PVE_ELITE_BOSS);
    manager->InitGame();
    ASSERT_EQ(Bosses().size(), 2u);
    Kill(*Bosses()[0]);
    EXPECT_TRUE(manager->IsTiaoZhan());
    EXPECT_EQ(Count(Sent(), "kill"), 1u);
    Kill(*Bosses()[0]);
    sent = Sent();
    EXPECT_EQ(Count(sent, "kill"), 1u);
    // The result goes before the map battle restarts.
    EXPECT_EQ(Last(sent, 2), (std::vector<std::string>{"floor 3001", "spawn 2001 30 false"}));
    EXPECT_TRUE(manager->IsPve());
    EXPECT_EQ(manager->MapId, flow::kMap);  // back to the player's map

    // The hero's death loses the floor: nothing reported, back to the map, then the overlay.
    manager->MapId = flow::kFloor;
    manager->SetBattleType(Kind::BATTLE_PVE_ELITE_BOSS);
    manager->InitGame();
    Kill(*Bosses()[0]);
    Kill(*Hero());
    sent = Sent();
    EXPECT_EQ(Count(sent, "floor"), 1u);
    EXPECT_TRUE(manager->IsPve());
    EXPECT_TRUE(manager->IsGameEnd);
    app_.StepSeconds(3.1);
    EXPECT_FALSE(manager->IsGameEnd);
    EXPECT_EQ(Hero()->battleRole->hp, 1000);

    // Mode 3: the opponent's death wins the fight; the hero's loses it, then the overlay.
    SetOpponent(2, 1);
    manager->SetBattleType(Kind::BATTLE_PVP_ARENA);
    manager->InitGame();
    auto opponents = Alive(GameManage2d::PlayerPVPTag);
    ASSERT_EQ(opponents.size(), 1u);
    EXPECT_EQ(opponents[0]->UID, uint64_t{flow::kOpponentId});
    const engine::Vec3 at = opponents[0]->GetTransform().Position();
    EXPECT_TRUE(at.x >= -8.41f && at.x < 8.24f && at.y >= -8.02f && at.y < 7.76f);
    Kill(*opponents[0]);
    EXPECT_EQ(Last(Sent(), 2), (std::vector<std::string>{"arena 77 true", "spawn 2001 30 false"}));
    EXPECT_TRUE(manager->IsPve());
    EXPECT_TRUE(Alive(GameManage2d::PlayerPVPTag).empty());

    manager->SetBattleType(Kind::BATTLE_PVP_ARENA);
    manager->InitGame();
    Kill(*Hero());
    EXPECT_EQ(Last(Sent(), 2), (std::vector<std::string>{"arena 77 false", "spawn 2001 30 false"}));
    EXPECT_TRUE(manager->IsPve());
    EXPECT_TRUE(manager->IsGameEnd);
}

TEST_F(BattleFlowTest, EveryPlacementIsReportedOnceAndEveryKillOnce) {
    manager->InitGame();
    int kills = 0;
    for (int second = 0; second < 60; ++second) {
        app_.StepSeconds(1.0);
        if (second % 2 == 0) continue;
        for (Status* s : Monsters()) {
            s->battleRole->setHp(0);
            ++kills;
        }
        app_.Step();
    }
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(Count(sent, "spawn"), made.size());
    EXPECT_EQ(Count(sent, "kill"), size_t(kills));
    EXPECT_GT(Count(sent, "spawn 2001 40 true"), 5u);
    EXPECT_GT(kills, 40);
}

TEST_F(BattleFlowTest, AMonsterClearedByTheStartOfAnotherFightIsNotReportedAsAKill) {
    manager->InitGame();
    const std::vector<Status*> monsters = Monsters();
    ASSERT_FALSE(monsters.empty());
    // Its life runs out in the frame in which the arena fight clears the field.
    monsters[0]->battleRole->setHp(0);
    SetOpponent(2, 1);
    manager->SetBattleType(Kind::BATTLE_PVP_ARENA);
    manager->InitGame();
    app_.Step();
    EXPECT_EQ(Count(Sent(), "kill"), 0u);
    EXPECT_TRUE(Monsters().empty());
    EXPECT_EQ(Alive(GameManage2d::PlayerPVPTag).size(), 1u);
    EXPECT_FALSE(manager->IsGameEnd);
}

TEST_F(BattleFlowTest, AMapTheTableLacksFallsBackToTheLowestMap) {
    manager->MapId = 9999;
    manager->InitGame();
    EXPECT_EQ(manager->MapId, flow::kMap);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"spawn 2001 30 false"}));
    EXPECT_NE(LogLines().find("地图 9999  没找到"), std::string::npos);

    State().setCurBattleMap(9999);
    manager->Login();
    EXPECT_EQ(State().getCurBattleMap(), flow::kMap);
}

TEST_F(BattleFlowTest, BadSpawnsAreLoggedWithTheirIdAndSkipped) {
    // Monster 99 has no row: logged, left out of the queue; monster 30 comes as usual.
    manager->MapId = flow::kBrokenMap;
    State().PassMapId = flow::kBrokenMap;
    manager->InitGame();
    app_.StepSeconds(5.0);
    EXPECT_NE(LogLines().find("map monster config not exist, map:2003, monster:99"), std::string::npos);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"spawn 2003 30 false"}));
    EXPECT_EQ(Monsters().size(), 1u);

    // A template path without a factory: logged with the monster id, nothing placed or
    // reported, and the monster comes once the template is there.
    Kill(*Monsters()[0]);
    manager->monsterPrefab = "no/such/Monster";
    app_.StepSeconds(5.0);
    EXPECT_NE(LogLines().find("monster 30: no template no/such/Monster"), std::string::npos);
    EXPECT_TRUE(Monsters().empty());
    EXPECT_EQ(Count(Sent(), "spawn"), 1u);
    manager->monsterPrefab = flow::kMonsterPath;
    app_.StepSeconds(2.5);
    EXPECT_EQ(Monsters().size(), 1u);
    EXPECT_EQ(Count(Sent(), "spawn"), 2u);
}

TEST_F(BattleFlowTest, MonsterIdsSkipThePlayersIdsAndWrapAfterTenMillion) {
    State().PassMapId = flow::kMap;
    // The first monster's id is drawn before the hero stands on the field.
    FighterUids::SetNext(flow::kPlayerId);
    manager->InitGame();
    ASSERT_EQ(Monsters().size(), 1u);
    EXPECT_EQ(Monsters()[0]->UID, uint64_t{flow::kPlayerId + 1});
    FighterUids::SetNext(FighterUids::kLast);
    app_.StepSeconds(4.1);
    ASSERT_EQ(Monsters().size(), 3u);
    EXPECT_EQ(Monsters()[1]->UID, FighterUids::kLast);
    EXPECT_EQ(Monsters()[2]->UID, 0u);
}

struct PotionCase {
    const char* name;
    int64_t maximum;
    int64_t gain;
};

TEST(PotionGain, ATenthOfTheMaximumInSinglePrecisionTruncatedAndAtLeastTheLeast) {
    const PotionCase cases[] = {
        {"the least", 500, 100},
        {"a tenth", 5000, 500},
        {"99.9 is below the least", 999, 100},
        {"1999 x 0.1f = 199.9, truncated", 1999, 199},
        {"single precision: 0.1f x 123456789 = 12345679", 123456789, 12345679},
        {"no maximum", 0, 100},
    };
    for (const PotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameManage2d::PotionGain(1000, 100, c.maximum), c.gain);
    }
}

TEST_F(BattleFlowTest, PotionsHealTheLivingHeroUpToItsCapAndShowTheWholeGain) {
    manager->InitGame();
    model::BattleRole& hero = *manager->Player_BattleRole;
    hero.setHp(850);
    hero.setMp(0);
    manager->DoAddHpByItem();
    EXPECT_EQ(hero.hp, 950);  // a tenth of 1000 is the least, 100
    manager->DoAddHpByItem();
    EXPECT_EQ(hero.hp, 1000);  // capped at the HP attribute
    manager->DoAddMpByItem();
    EXPECT_EQ(hero.mp, 100);

    hero.setHp(0);  // dead: the stack changes elsewhere, the gain is skipped
    manager->DoAddHpByItem();
    EXPECT_EQ(hero.hp, 0);
    EXPECT_EQ(manager->hpPotions, 3);
}

TEST_F(BattleFlowTest, AnAttributeRiseLiftsTheHerosLifeByItWhileTheMaximumStays) {
    manager->InitGame();
    model::BattleRole& hero = *manager->Player_BattleRole;
    hero.setHp(600);
    model::UserData::Instance()->GamePlayer->getPlayerData().MainRoleEntity.attribute.add(
        model::Const::attr::HP, int64_t{300});
    manager->UpDatePlayer();
    EXPECT_EQ(hero.hp, 900);
    EXPECT_EQ(hero.maxHp, 1000);
    EXPECT_EQ(hero.attribute.getValue(model::Const::attr::HP), 1300);
}

}  // namespace
}  // namespace arpg::battle

namespace arpg::battle {
namespace {

TEST_F(BattleFlowTest, TheSpawnDriverMeasuresTheFrameRateAboutOnceASecond) {
    auto* driver = engine::World::FindFirst<SpawnMonsterManage>();
    ASSERT_NE(driver, nullptr);  // the manager brings one when the scene has none
    const float before = driver->lastInterval;
    app_.StepSeconds(0.9);
    EXPECT_EQ(driver->lastInterval, before);
    app_.StepSeconds(0.4);
    EXPECT_GT(driver->lastInterval, before);
    app_.StepSeconds(1.02);
    EXPECT_NEAR(driver->fps, 50.0f, 1.0f);
}

}  // namespace
}  // namespace arpg::battle
