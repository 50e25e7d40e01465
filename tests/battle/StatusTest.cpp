/*
 * Runs Status through whole frames and checks what time, damage and setup do to a fighter. A test
 * usually changes the fighter's BattleRole or the component's own timers, steps the app and reads
 * the outcome from the role, the object, the popups or the log. Deaths come through FighterDeath
 * and are collected as text by the fixture. Destruction takes effect at the end of a frame, so
 * table-driven tests that destroy their fighter step once more before the next case.
 */
#include "battle/Status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/FighterDeath.h"
#include "battle/GameManage2d.h"
#include "battle/HPBar.h"
#include "platform/engine/Animator.h"

namespace arpg::battle {
namespace {

using fixture::BattleTest;
using model::Const;

// Adds a record of deaths and a short way to attach a buff to the common battle fixture.
class StatusTest : public BattleTest {
protected:
    // Every death raised, as "<object name> <side>".
    void RecordDeaths() {
        // Has to be called before the action under test, since a death raised earlier is not
        // recorded. The side is written as its enum number, so a monster's death ends in 3.
        FighterDeath::Subscribe([this](Status& fighter, FighterSide side) {
            deaths.push_back(fighter.Object().Name() + " " + std::to_string(static_cast<int>(side)));
        });
    }
    // For a bleed, arg1 is the damage of one step: 50 takes 1200 to 1150. It is written after
    // attachBuff returns, which is early enough because buffs act when a frame is stepped.
    static model::BattleBuff& Attach(model::BattleRole& role, Const::buff id, int32_t ms, int32_t arg1 = 0) {
        model::BattleBuff* buff = role.attachBuff(id, ms, false);
        buff->buffArg1 = arg1;
        return *buff;
    }
    std::vector<std::string> deaths;
};

TEST_F(StatusTest, BleedTakesItsDamageOnceASecondUntilItRunsOutAndStaysListed) {
    engine::GameObject& monster = Fighter("Enemy", {}, Role({{Const::attr::HP, 1200}}), 1);
    model::BattleRole& role = *StatusOf(monster).battleRole;
    Attach(role, Const::buff::流血, 5000, 50);
    // Steps fall about 1.02 s apart (the first once more than 1 s has grown); the bleed's
    // 5000 ms cover four of them.
    const struct {
        double at;
        int64_t hp;
    } checkpoints[] = {{0.5, 1200}, {1.5, 1150}, {2.5, 1100}, {3.5, 1050}, {4.5, 1000}, {7.0, 1000}};
    double now = 0.0;
    for (const auto& c : checkpoints) {
        // Only the difference to the previous checkpoint is stepped. Bleed steps fall near 1.02,
        // 2.04, 3.06 and 4.08 s, and the checkpoints lie well between them, so a frame more or
        // less does not matter. A fifth step would come near 5.10 s, after the 5000 ms have ended.
        app_.StepSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(role.hp, c.hp) << "at " << c.at << " s";
    }
    ASSERT_EQ(role.buffs.size(), 1u);  // ran out, still in the list
    EXPECT_LE(role.buffs[0]->buffRound, 0.0f);
    // Looking a buff up skips one that has run out, though its entry is still in buffs. Code that
    // walks the list directly has to check buffRound itself.
    EXPECT_EQ(role.getBuff(Const::buff::流血), nullptr);
}

TEST_F(StatusTest, TheFirstBuffStepAfterTheStateArrivesRunsAtOnce) {
    engine::GameObject& monster = Fighter("Enemy", {}, nullptr, 1);
    app_.StepSeconds(2.0);  // the timers grow without a combat state
    auto role = Role({{Const::attr::HP, 1200}});
    Attach(*role, Const::buff::流血, 5000, 50);
    StatusOf(monster).battleRole = role;
    // A single frame is enough: the 2 s already grown exceed the 1 s threshold, so 1200 - 50 =
    // 1150 without a further second of waiting.
    app_.Step();
    EXPECT_EQ(role->hp, 1150);
}

TEST_F(StatusTest, AFighterDiesInTheFrameItsBleedEmptiesIt) {
    RecordDeaths();
    engine::GameObject& monster = Fighter("Enemy", {}, Role({{Const::attr::HP, 100}}), 7);
    // Copied now, because the object no longer exists when the name is compared.
    const std::string name = monster.Name();
    Attach(*StatusOf(monster).battleRole, Const::buff::流血, 5000, 50);
    const engine::Ref<engine::GameObject> ref(monster);
    // Covers the first bleed step, near 1.02 s, which takes 100 to 50: wounded but alive. The step
    // forced below takes the remaining 50.
    app_.StepSeconds(1.5);
    EXPECT_TRUE(deaths.empty());
    StatusOf(monster).timeTicke = 1.5f;  // the next frame is a step
    app_.Step();
    EXPECT_EQ(deaths, std::vector<std::string>{name + " 3"});
    EXPECT_FALSE(ref);  // destroyed at the end of that frame
}

TEST_F(StatusTest, AShortStunFreezesForAWholeStepOrNotAtAll) {
    // timeTicke when a 300 ms stun is attached: a step 3 frames later finds it running and
    // freezes until the step a second later; a step 51 frames later finds it gone.
    const struct {
        const char* name;
        float timeTicke;
        // Bounds on the number of frozen frames. A frame is 0.02 s, so the freeze lasts about 51
        // frames from one step to the next, far beyond the 15 frames of the stun itself.
        int frozenAtLeast;
        int frozenAtMost;
    } cases[] = {{"just before a step", 0.95f, 50, 52}, {"just after a step", 0.0f, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& fighter = Fighter("Enemy", {}, Role({{Const::attr::HP, 100}}), 1);
        Status& status = StatusOf(fighter);
        // Set before the fighter's first frame. From 0.95, three frames reach 1.01 and pass the
        // threshold while the stun is running; from 0, the threshold is passed after 51 frames,
        // when the 300 ms are long over.
        status.timeTicke = c.timeTicke;
        Attach(*status.battleRole, Const::buff::眩晕, 300);
        int frozen = 0;
        // 150 frames are about 3 s, enough to see the freeze begin and also be lifted by the next
        // step.
        for (int frame = 0; frame < 150; ++frame) {
            app_.Step();
            frozen += status.freeze ? 1 : 0;
        }
        EXPECT_GE(frozen, c.frozenAtLeast);
        EXPECT_LE(frozen, c.frozenAtMost);
        fighter.Destroy();
        app_.Step();
    }
}

TEST_F(StatusTest, ManaComesBackEveryFiveSecondsUpToTheMaximumWithABlueNumber) {
    GameManage2d& manager = engine::World::Create("Manager").Add<GameManage2d>();
    manager.MPPopup = fixture::kPopupPath;
    const struct {
        const char* name;
        int64_t regeneration;
        int64_t mpBefore;
        int64_t mpAfter;
        // The text shows the regeneration and not the gain: from 190, 30 more would be 220, mana
        // stops at 200, and the number still reads +30.
        const char* popup;  // "" for none
    } cases[] = {
        {"below the maximum", 30, 100, 130, "+30"},
        {"capped at the maximum, the number shows the whole regeneration", 30, 190, 200, "+30"},
        {"full mana", 30, 200, 200, ""},
        {"no regeneration", 0, 100, 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto role =
            Role({{Const::attr::HP, 100}, {Const::attr::MP, 200}, {Const::attr::RECOVERMP, c.regeneration}});
        // Set by hand after the role is built, so that mana can start below its maximum of 200.
        role->mp = c.mpBefore;
        engine::GameObject& fighter = Fighter("Enemy", {2.0f, 3.0f, 0.0f}, role, 1);
        fighter.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        // The two waits enclose the 5 s mark: nothing at 4.9 s, the regeneration by 5.1 s.
        app_.StepSeconds(4.9);
        EXPECT_EQ(role->mp, c.mpBefore);
        app_.StepSeconds(0.2);
        EXPECT_EQ(role->mp, c.mpAfter);
        const auto popups = Popups();
        if (*c.popup) {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0]->text, c.popup);
            EXPECT_EQ(popups[0]->colour, (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
            // The number appears 0.75 above the fighter, 3.0 + 0.75 = 3.75, and takes over the
            // fighter's rotation.
            EXPECT_EQ(popups[0]->GetTransform().Position(), (engine::Vec3{2.0f, 3.75f, 0.0f}));
            EXPECT_EQ(popups[0]->GetTransform().EulerAngles(), (engine::Vec3{0.0f, 180.0f, 0.0f}));
        } else {
            EXPECT_TRUE(popups.empty());
        }
        fighter.Destroy();
        // Popups are objects of their own and do not go with the fighter; one left behind would be
        // counted in the next case.
        for (fixture::TestPopup* p : popups)
            p->Object().Destroy();
        app_.Step();
    }
}

TEST_F(StatusTest, DeathIsRoutedOnceByTheFightersTag) {
    RecordDeaths();
    const struct {
        const char* tag;
        FighterSide side;
        bool objectStays;
    } cases[] = {
        {"Player", FighterSide::Hero, true},    {"PlayerPVP", FighterSide::Opponent, true},
        {"Ally", FighterSide::Summon, false},   {"AllyPVP", FighterSide::Summon, false},
        {"Enemy", FighterSide::Monster, false}, {"Untagged", FighterSide::Monster, false},
    };
    uint64_t uid = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        deaths.clear();
        engine::GameObject& fighter = Fighter(c.tag, {}, Role({{Const::attr::HP, 100}}), ++uid);
        const engine::Ref<engine::GameObject> ref(fighter);
        // Death is called twice and must be reported once; the comparison below fails on a second
        // entry.
        StatusOf(fighter).Death();
        StatusOf(fighter).Death();
        EXPECT_EQ(deaths,
                  std::vector<std::string>{fighter.Name() + " " + std::to_string(static_cast<int>(c.side))});
        // The objects of the hero and the opponent stay in the world after death, while summons
        // and monsters are removed. That shows only after the frame has ended.
        app_.Step();
        EXPECT_EQ(static_cast<bool>(ref), c.objectStays);
    }
}

TEST_F(StatusTest, ADamageNotificationKillsOnlyAFighterThatIsNoLongerAlive) {
    RecordDeaths();
    engine::GameObject& hero = Fighter("Player", {}, Role({{Const::attr::HP, 100}}), 1);
    Status& status = StatusOf(hero);
    status.battleRole->setHp(40);
    status.OnDamage();
    EXPECT_TRUE(deaths.empty());
    status.battleRole->setHp(0);
    status.OnDamage();
    status.OnDamage();
    // The second notification at 0 hp finds the fighter already dead and raises nothing more.
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(status.dead);
    // A new battle's state revives the hero's component.
    status.InitPlayerData(Role({{Const::attr::HP, 100}}));
    EXPECT_FALSE(status.dead);
}

TEST_F(StatusTest, SkillsAreTheRolesCastableSkillsWithoutTheBasicAttack) {
    // Only the template of skill 2002 is registered, which leaves 2009 with a row but no
    // projectile.
    engine::Templates::Register("FX_new/FX_Prefab/Skill_2002", [](engine::GameObject&) {});
    engine::GameObject& hero = Fighter("Player", {}, nullptr, 1);
    auto& icon = hero.Add<engine::SpriteRenderer>();
    Status& status = StatusOf(hero);
    status.mIcon = &icon;
    // Set by hand to show that InitPlayerData clears it.
    status.dead = true;
    // Pairs of skill id and level. The castable ones keep this order, so 2002 becomes Skills[0]
    // and 2009 becomes Skills[1].
    auto role = Role({{Const::attr::HP, 100}}, {{200, 1}, {2002, 3}, {2009, 1}, {9999, 1}});
    role->BattleRoleName = "阿青";
    status.InitPlayerData(role);

    EXPECT_FALSE(status.dead);
    EXPECT_EQ(status.characterName, "阿青");
    EXPECT_EQ(status.characterId, 2);
    EXPECT_EQ(icon.sprite, "role_2");
    ASSERT_EQ(status.Skills.size(), 2u);  // 200 is the basic attack, 9999 has no row
    const AttackSkillSetting& shot = status.Skills[0];
    EXPECT_EQ(shot.Skill_Cfg->Id, 2002);
    EXPECT_EQ(shot.skillName, "穿云箭");
    EXPECT_EQ(shot.skillPrefab, "FX_new/FX_Prefab/Skill_2002");
    EXPECT_EQ(shot.skillAnimationTrigger, "Skill2");
    EXPECT_FLOAT_EQ(shot.castTime, 0.5f);
    EXPECT_FLOAT_EQ(shot.delayTime, 0.3f);
    EXPECT_TRUE(shot.spawnAtPlayer);
    EXPECT_EQ(shot.repeatBullet, 3);
    EXPECT_FLOAT_EQ(shot.allSkillDelay, 1.0f);
    EXPECT_FLOAT_EQ(shot.castEffectTime, 0.5f);
    EXPECT_FLOAT_EQ(shot.repeatDelay, 0.3f);
    EXPECT_EQ(shot.moveDirection, DirectionSet::None);
    const AttackSkillSetting& lost = status.Skills[1];
    EXPECT_EQ(lost.Skill_Cfg->Id, 2009);
    EXPECT_EQ(lost.skillPrefab, "");  // no template: logged with the skill
    // A skill without its projectile template stays in the list, and the rest of its row is still
    // read; only the prefab path is left empty.
    EXPECT_FLOAT_EQ(lost.castTime, 0.25f);
    EXPECT_NE(LogLines().find("skill 2009: no projectile template FX_new/FX_Prefab/Missing"),
              std::string::npos);

    // A second setup replaces the list and does not add to it: with the basic attack alone,
    // nothing of the earlier two skills remains.
    status.InitPlayerData(Role({{Const::attr::HP, 100}}, {{200, 1}}));
    EXPECT_TRUE(status.Skills.empty());
}

TEST_F(StatusTest, AMonsterTakesItsIdAndPictureFromItsMonsterRow) {
    engine::GameObject& monster = Fighter("Enemy", {}, nullptr, 1);
    auto& icon = monster.Add<engine::SpriteRenderer>();
    Status& status = StatusOf(monster);
    status.mIcon = &icon;
    auto info = std::make_shared<model::RoleInfo>();
    // This id selects the MonsterCfg row and is also what ends up in characterId.
    info->itemId = 30;
    info->RoleType = Const::roleType::MONSTER;
    info->attribute.add(Const::attr::HP, int64_t{500});
    auto role = std::make_shared<model::BattleRole>(info);
    role->BattleRoleName = "山魈";
    status.InitMonsterData(role);
    EXPECT_EQ(status.characterId, 30);
    EXPECT_EQ(status.characterName, "山魈");
    EXPECT_EQ(icon.sprite, "qelt/juese/guaiwu/Guai/guai_1");
    EXPECT_TRUE(status.Skills.empty());
    // The object takes the name when the component starts, in its first frame, so InitMonsterData
    // has to come before this step.
    app_.Step();
    EXPECT_EQ(monster.Name(), "山魈");  // a named fighter names its object when it starts
}

TEST_F(StatusTest, AMonsterWithoutAMonsterRowKeepsItsPictureAndIsLogged) {
    engine::GameObject& monster = Fighter("Enemy", {}, nullptr, 1);
    auto& icon = monster.Add<engine::SpriteRenderer>();
    // A recognisable picture, so that clearing or overwriting it would show. The id is taken over
    // even though no row is found.
    icon.sprite = "template picture";
    Status& status = StatusOf(monster);
    status.mIcon = &icon;
    auto info = std::make_shared<model::RoleInfo>();
    info->itemId = 404;
    status.InitMonsterData(std::make_shared<model::BattleRole>(info));
    EXPECT_EQ(status.characterId, 404);
    EXPECT_EQ(icon.sprite, "template picture");
    EXPECT_NE(LogLines().find("monster 404: no MonsterCfg row"), std::string::npos);
}

TEST_F(StatusTest, KnockbackFlinchesForAFifthOfASecondUnlessStable) {
    const struct {
        const char* name;
        bool stability;
        bool block;
        bool flinches;
        bool hurt;
    } cases[] = {{"free", false, false, true, true},
                 {"blocking: moved without the hurt animation", false, true, true, false},
                 {"stable", true, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& fighter = Fighter("Enemy", {}, Role({{Const::attr::HP, 100}}), 1);
        // Added before the first step, because the component looks for its animator when it
        // starts.
        auto& animator = fighter.Add<engine::Animator>();
        Status& status = StatusOf(fighter);
        status.stability = c.stability;
        status.block = c.block;
        app_.Step();  // starts: the animator on the object becomes mainSprite
        // The flag, the knock vector and the trigger are checked with no frame in between: Flinch
        // sets them at once, and for a stable fighter it leaves the vector at zero.
        status.Flinch({1.0f, 0.0f, 0.0f});
        EXPECT_EQ(status.flinch, c.flinches);
        EXPECT_EQ(status.knock, (c.flinches ? engine::Vec3{1.0f, 0.0f, 0.0f} : engine::Vec3{}));
        EXPECT_EQ(animator.IsTriggerSet("hurt"), c.hurt);
        // 0.3 s is past the 0.2 s that a flinch lasts.
        app_.StepSeconds(0.3);
        EXPECT_FALSE(status.flinch);
        fighter.Destroy();
        app_.Step();
    }
}

TEST_F(StatusTest, TheBarsFollowHpAndMpAndAnEmptyMaximumShowsAnEmptyBar) {
    // v × 2.74 / max + 0.4 in float: full 3.14, half 1.77, empty 0.4.
    const struct {
        int64_t value, maximum;
        float expected;
    } cases[] = {{500, 500, 3.14f}, {250, 500, 1.77f}, {0, 500, 0.4f}, {0, 0, 0.4f}, {30, 0, 0.4f}};
    // With a maximum of 0 the result is 0.4 even for a value of 30, so the division must be
    // avoided there; otherwise the bar would get an infinity or a NaN.
    for (const auto& c : cases)
        EXPECT_NEAR(HPBar::Percentage(c.value, c.maximum), c.expected, 1e-6f) << c.value << "/" << c.maximum;

    auto role = Role({{Const::attr::HP, 500}});  // MP 0: the mana bar's maximum is 0
    role->setHp(250);
    engine::GameObject& fighter = Fighter("Enemy", {}, role, 1);
    // Being a child of the fighter is the bars' only link to it: HPBar is given its two renderers
    // but no Status.
    engine::GameObject& bars = engine::World::Create("Bars", &fighter.GetTransform());
    auto& hp = bars.Add<engine::SpriteRenderer>();
    auto& mp = bars.Add<engine::SpriteRenderer>();
    HPBar& bar = bars.Add<HPBar>();
    bar.HPbar = &hp;
    bar.MPbar = &mp;
    app_.Step();
    EXPECT_NEAR(hp.MaterialFloat("_Percentage"), 1.77f, 1e-6f);
    EXPECT_FLOAT_EQ(mp.MaterialFloat("_Percentage"), 0.4f);
}

}  // namespace
}  // namespace arpg::battle
