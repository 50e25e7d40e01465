// The AIs as the shipped templates carry them: each part reads its own settings, the
// companions follow a master, and a setting of the wrong type fails the load.

#include "battle/FighterParts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "AiFixture.h"
#include "battle/AttackTrigger.h"
#include "battle/BattleTemplates.h"
#include "battle/DamagePopup.h"
#include "battle/FollowCamera.h"
#include "battle/ZhaoHuanAi.h"
#include "gamedata/SkillTables.h"
#include "support/BuildPaths.h"
#include "support/TableFixtures.h"

namespace arpg::battle::fixture {
namespace {

class FighterPartsTest : public AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        RegisterFighterParts();
    }
    // The shipped file, beside the fixture's own tables.
    static void LoadShipped() {
        std::ifstream file(support::AssetsDir() / BattleTemplates::kFile);
        std::stringstream text;
        text << file.rdbuf();
        ASSERT_FALSE(text.str().empty());
        BattleTemplates::LoadText(BattleTemplates::kFile, text.str());
    }
};

TEST_F(FighterPartsTest, TheShippedFightersCarryTheirAisWithTheirSettings) {
    LoadShipped();
    engine::GameObject& monster = engine::Templates::Spawn("qelt/juese/guaiwu/Guai/Monster");
    const auto* monsterAi = monster.Get<MonsterAi>();
    ASSERT_NE(monsterAi, nullptr);
    EXPECT_FLOAT_EQ(monsterAi->approachDistance, 0.9f);
    EXPECT_FLOAT_EQ(monsterAi->attackDelay, 0.6f);
    EXPECT_EQ(monsterAi->attackAnimationTrigger, (std::vector<std::string>{"Attack"}));
    EXPECT_FLOAT_EQ(monsterAi->skillDelay, 5.5f);

    engine::GameObject& hero = engine::Templates::Spawn("qelt/juese/role/renwu/Hero");
    const auto* heroAi = hero.Get<PlayerAi>();
    ASSERT_NE(heroAi, nullptr);
    EXPECT_EQ(dynamic_cast<const PlayerAiPVP*>(heroAi), nullptr);
    EXPECT_FLOAT_EQ(heroAi->detectRange, 40.0f);  // the whole field
    EXPECT_FLOAT_EQ(heroAi->skillDelay, 1.0f);
    EXPECT_NE(hero.Get<AttackTrigger>(), nullptr);
    ASSERT_TRUE(AttackTrigger::mainCam);
    EXPECT_EQ(AttackTrigger::mainCam->Get<CameraFollowPlayer2D>()->player.Get(), &hero);
    EXPECT_NE(engine::Templates::Spawn("qelt/juese/role/renwu/HeroPvp").Get<PlayerAiPVP>(), nullptr);
    const auto* number = engine::Templates::Spawn("UI/DamagePopup").Get<DamagePopup>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->textSource->fontSize, 30);

    // The companions keep their own side and follow the summoner.
    for (const char* path :
         {"qelt/juese/role/renwu/jianke_pfb/ZhaoHuan", "qelt/juese/role/renwu/jianke_pfb/ZhaoHuanPvp"}) {
        SCOPED_TRACE(path);
        engine::GameObject& companion = engine::Templates::Spawn(path);
        const std::string tag = companion.Tag();
        ASSERT_NE(companion.Get<CompanionMaster>(), nullptr);
        companion.Get<CompanionMaster>()->SetMaster(hero, true);
        app_.Step(1);
        EXPECT_EQ(companion.Tag(), tag);
        EXPECT_TRUE(companion.Get<AiSkeleton>()->master);
    }
    app_.Step(1);
    EXPECT_TRUE(monster.CompareTag("Enemy"));
    EXPECT_TRUE(monster.GetTransform().FindChild("PlayerPointer"));
    EXPECT_TRUE(hero.GetTransform().FindChild("TargetPointer"));
    EXPECT_TRUE(hero.GetTransform().FindChild("AttackPoint"));
}

// The whole chain on the shipped templates: the hero's AI finds the monster, its shots
// hit through the projectiles, the monster's AI hits back, and the monster dies.
TEST_F(FighterPartsTest, AHeroAndAMonsterFightUntilTheMonsterDies) {
    LoadShipped();
    engine::GameObject& hero = engine::Templates::Spawn("qelt/juese/role/renwu/Hero", {0.0f, 0.0f, 0.0f});
    auto heroRole = Attacker(50);
    heroRole->IsPlayer = true;
    StatusOf(hero).InitPlayerData(heroRole);
    StatusOf(hero).UID = 1;
    engine::GameObject& monster =
        engine::Templates::Spawn("qelt/juese/guaiwu/Guai/Monster", {6.0f, 1.0f, 0.0f});
    auto monsterRole = Attacker(5);
    monsterRole->roleInfo = [] {
        auto info = std::make_shared<model::RoleInfo>();
        info->itemId = 30;
        return info;
    }();
    StatusOf(monster).InitMonsterData(monsterRole);
    StatusOf(monster).UID = 2;
    const engine::Ref<engine::GameObject> alive = &monster;
    for (int step = 0; step < 120 && alive; ++step)
        app_.StepSeconds(0.5);
    EXPECT_FALSE(alive);  // destroyed by its death
    EXPECT_LE(monsterRole->hp, 0);
    EXPECT_LT(heroRole->hp, heroRole->maxHp);  // the monster's shots reach the hero
    EXPECT_GT(heroRole->hp, 0);
}

// Until the companions have an AI of their own, the summoned one runs the hero's AI
// with the hero as its master, fights monsters and walks back to the hero.
TEST_F(FighterPartsTest, TheSummonedCompanionFollowsTheHeroAndFightsOnItsSide) {
    LoadShipped();
    engine::GameObject& hero = engine::Templates::Spawn("qelt/juese/role/renwu/Hero", {0.0f, 0.0f, 0.0f});
    StatusOf(hero).InitPlayerData(Attacker(50));
    app_.Step(1);
    engine::GameObject& cast = engine::Templates::Spawn("FX_new/FX_Prefab/Skill_2004", {0.0f, 0.0f, 0.0f});
    cast.Get<BulletStatus>()->Setting(StatusOf(hero).battleRole,
                                      gamedata::Skill_CfgDBModel::Instance().Get(2004), "Player", &hero, 1);
    app_.Step(2);
    engine::GameObject* companion = hero.Get<AttackTrigger>()->MinionObject();
    ASSERT_NE(companion, nullptr);
    EXPECT_TRUE(companion->CompareTag("Ally"));
    const auto* ai = companion->Get<ZhaoHuanAi>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->master.Get(), &hero);
    EXPECT_TRUE(ai->deadIfNoMaster);
    ASSERT_EQ(StatusOf(*companion).Skills.size(), 1u);
    EXPECT_EQ(StatusOf(*companion).Skills[0].Skill_Cfg->Id, 2001);

    // With the hero standing still, a monster in sight is the companion's to fight; once
    // the hero is far away the companion turns back to it.
    hero.Get<PlayerAi>()->SetEnabled(false);
    engine::GameObject& monster = Dummy("Enemy", {companion->GetTransform().Position().x + 4.0f, 1.5f});
    app_.StepSeconds(4.0);
    EXPECT_LT(StatusOf(monster).battleRole->hp, 1000);
    hero.GetTransform().SetPosition({-20.0f, 0.0f, 0.0f});
    app_.StepSeconds(6.0);
    EXPECT_LE(engine::Distance(companion->GetTransform().Position(), hero.GetTransform().Position()), 3.0f);
}

TEST_F(FighterPartsTest, ASettingOfTheWrongTypeFailsTheLoadNamingTheEntry) {
    const std::string failure = support::LoadFailure([] {
        BattleTemplates::LoadText("t.json", R"({"fighters": {"F/bad": {"parts": {"MonsterAi":
            {"patrol": {"enable": "yes"}}}}}})");
    });
    EXPECT_EQ(failure.rfind("t.json: fighters F/bad:", 0), 0u) << failure;
    EXPECT_FALSE(engine::Templates::Exists("F/bad"));
}

}  // namespace
}  // namespace arpg::battle::fixture
