// The hero's AI and its arena twin: the target search every 0.3 s with its preference
// for players and bosses and the skill choice by cool-down and mana.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AiFixture.h"
#include "gamedata/SkillTables.h"

namespace arpg::battle::fixture {
namespace {

using model::Const;

// Runs the hero's AI and its arena twin against dummies and checks whom they follow, which skills
// they shoot, and what mana and cool-down remain. SetUp adds the copy buff and a shot template,
// and the helpers turn table rows into castable settings and filter the shots down to those of
// skills. The timed tests step a little past the 0.3 s search interval, because a target is
// noticed only at a search. The pure choice of a skill is tested apart, on plain data without a
// world.
class PlayerAiTest : public AiTest {
protected:
    // The order matters: the base set-up comes first, then the buff table is written again with
    // row 11 added, and only then are the tables loaded, so the load sees the new row.
    void SetUp() override {
        AiTest::SetUp();
        // The fixture's buffs and the copy buff (11).
        assets_.WriteTable("buff", std::string(kBuff) + "11\t技能复制\tb\t11\t0\td\t11\t10000\t1\n");
        LoadTables();
        // The hunter's normal attack (row 200) shoots this template.
        engine::Templates::Register("FX_new/FX_Prefab/Attack_2",
                                    [](engine::GameObject& o) { o.Add<BulletStatus>().IsDmg = false; });
    }
    // The id must exist in the loaded table, as the lookup's result is dereferenced without a
    // check. Entry keeps a pointer to this row, not a copy.
    static const gamedata::Skill_CfgEntity& Row(int32_t id) {
        return *gamedata::Skill_CfgDBModel::Instance().Get(id);
    }
    // A castable entry of row `id` shooting the skill template.
    static AttackSkillSetting Entry(int32_t id) {
        AttackSkillSetting s = Skill(0.1f);
        s.Skill_Cfg = &Row(id);
        s.allSkillDelay = 1.0f;
        return s;
    }
    // The skill ids of the skill shots of `ai`, in the order they left.
    static std::vector<int32_t> SkillShots(const AiSkeleton& ai) {
        std::vector<int32_t> ids;
        // The template path tells skill shots from other attacks, so normal attacks between casts
        // do not disturb the expected order.
        for (BulletStatus* b : ShotsOf(ai))
            if (b->Popup == kSkillShotPath) ids.push_back(b->skillId);
        return ids;
    }
};

TEST_F(PlayerAiTest, TheHeroSearchesEvery300MsAndNoticesANewMonsterAtTheNextSearch) {
    PlayerAi& hero = Hero();
    engine::GameObject& far = Dummy("Enemy", {5.0f, 0.0f});
    app_.StepSeconds(0.2);
    EXPECT_FALSE(hero.followTarget);  // not searched yet
    // 0.4 s in all, so the first search at 0.3 s has now run.
    app_.StepSeconds(0.2);
    EXPECT_EQ(hero.followTarget.Get(), &far);

    engine::GameObject& nearer = Dummy("Enemy", {3.0f, 0.0f});
    app_.Step(1);
    EXPECT_EQ(hero.followTarget.Get(), &far);
    // Just over one interval, so a search falls within it wherever the last one was.
    app_.StepSeconds(0.32);
    EXPECT_EQ(hero.followTarget.Get(), &nearer);
}

TEST_F(PlayerAiTest, OnAMapTheFirstBossWinsEvenOutOfSightAndInAChallengeTheNearest) {
    PlayerAi& hero = Hero();
    engine::GameObject& monster = Dummy("Enemy", {5.0f, 0.0f});
    // The fourth argument marks a boss. At 10 it is farther than both the monster at 5 and the
    // other boss at 8, so only being the first boss found can make it the target.
    engine::GameObject& boss = Dummy("Enemy", {10.0f, 0.0f}, true);
    Dummy("Enemy", {-8.0f, 0.0f}, true);  // a nearer boss, found later
    app_.StepSeconds(1.0);
    EXPECT_EQ(hero.followTarget.Get(), &boss);
    // The boss is beyond detectRange: the hero stays idle and still.
    EXPECT_EQ(hero.followState, AIState::Idle);
    EXPECT_EQ(Velocity(hero), engine::Vec2{});

    engine::GameObject& manager = engine::World::Create("manager");
    // Until here the world had no manager and the map's preference applied. With this battle type
    // the nearest wins, the monster at 5, which is also inside detectRange 7, so the hero sets
    // off.
    manager.Add<GameManage2d>().SetBattleType(model::BattleType::battleType::BATTLE_PVE_ELITE_BOSS);
    app_.StepSeconds(0.32);
    EXPECT_EQ(hero.followTarget.Get(), &monster);
    EXPECT_EQ(hero.followState, AIState::Moving);
}

TEST_F(PlayerAiTest, TheOpponentGoesForTheHeroAndKeepsItsLastTargetWhenNoneIsLeft) {
    PlayerAiPVP& opponent = WithAi<PlayerAiPVP>("PlayerPVP", {}, 900);
    // The ally is nearer (2 against 6), so choosing the hero shows a preference and not the
    // distance rule.
    Dummy("Ally", {2.0f, 0.0f});
    engine::GameObject& hero = Dummy("Player", {6.0f, 0.0f}, false, true);
    app_.StepSeconds(0.35);
    EXPECT_EQ(opponent.Object().Tag(), "PlayerPVP");
    EXPECT_EQ(opponent.followTarget.Get(), &hero);

    for (engine::GameObject* o : engine::World::FindAllByTag("Ally"))
        o->SetTag("Untagged");
    // Only the tag is taken away. The object stays alive, so the kept target can still be compared
    // with it after an empty search.
    hero.SetTag("Untagged");
    app_.StepSeconds(0.35);
    EXPECT_EQ(opponent.followTarget.Get(), &hero);
}

TEST(PlayerAiSkillPick, TakesTheLargestReadyAffordableCoolDown) {
    auto row = [](int32_t id, int32_t coolDown, int32_t manaCost) {
        gamedata::Skill_CfgEntity r;
        r.Id = id;
        r.coolDown = coolDown;
        r.manaCost = manaCost;
        return r;
    };
    const gamedata::Skill_CfgEntity small = row(1, 5000, 10);
    const gamedata::Skill_CfgEntity big = row(2, 9000, 30);
    const gamedata::Skill_CfgEntity bigFree = row(3, 9000, 0);
    const gamedata::Skill_CfgEntity battleLong = row(4, 999999, 0);
    // onCoolDown is the time still to wait, and zero or less counts as ready. A skill must be
    // ready and cost no more than mp; among those the largest coolDown wins, and a tie keeps the
    // earlier entry.
    struct Case {
        const char* name;
        std::vector<const gamedata::Skill_CfgEntity*> rows;
        std::vector<float> onCoolDown;
        int64_t mp;
        int expected;  // index, -1 for none
    } cases[] = {
        {"the largest ready one", {&small, &big}, {0, 0}, 100, 1},
        {"one still cooling is passed over", {&small, &big}, {0, 0.5f}, 100, 0},
        {"a negative cool-down is ready", {&small, &big}, {0, -1}, 100, 1},
        {"mana one short passes it over", {&small, &big}, {0, 0}, 29, 0},
        {"mana exactly enough takes it", {&small, &big}, {0, 0}, 30, 1},
        {"of equal cool-downs the first", {&bigFree, &big}, {0, 0}, 100, 0},
        {"of equal cool-downs the first, other order", {&big, &bigFree}, {0, 0}, 100, 0},
        {"999999 is a real cool-down, the largest", {&small, &battleLong}, {0, 0}, 100, 1},
        {"none castable", {&small, &big}, {0, 0}, 9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AttackSkillSetting> skills;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            AttackSkillSetting s;
            s.Skill_Cfg = c.rows[i];
            s.onCoolDown = c.onCoolDown[i];
            skills.push_back(s);
        }
        const AttackSkillSetting* picked = PlayerAi::PickSkill(skills, c.mp);
        // The pick points into the vector, so subtracting its start gives the index; null, when
        // nothing can be cast, becomes -1.
        EXPECT_EQ(picked ? static_cast<int>(picked - skills.data()) : -1, c.expected);
    }
}

// Row 200 has cool-down 999999 ms and costs nothing; row 2002 waits 5000 ms and costs 18.
TEST_F(PlayerAiTest, ACastPaysItsManaAndStartsItsCoolDownAndA999999SkillStaysCooling) {
    engine::GameObject& o = Fighter("Player", {}, Attacker(10, {{Const::attr::MP, 100}}), 1);
    o.Add<engine::Animator>();
    PlayerAi& hero = o.Add<PlayerAi>();
    Status& status = StatusOf(o);
    status.battleRole->mp = 100;
    // Row 200 goes first for its larger cool-down. It then stays cooling, which leaves 2002 as the
    // next choice.
    status.Skills = {Entry(200), Entry(2002)};
    Dummy("Enemy", {3.0f, 0.0f});
    app_.StepSeconds(6.0);
    EXPECT_EQ(SkillShots(hero), (std::vector<int32_t>{200, 2002}));
    // 100 - 0 - 18 = 82: one cast of each. A second cast of 2002 does not fit, as its 5 s start
    // only after its own cast.
    EXPECT_EQ(status.battleRole->mp, 82);
    // Cool-downs run in milliseconds: six seconds take at most about 6000 from 999999, leaving
    // some 993999.
    EXPECT_GT(status.Skills[0].onCoolDown, 990000.0f);
    EXPECT_GT(status.Skills[1].onCoolDown, 0.0f);
    EXPECT_FALSE(hero.onSkill);
}

TEST_F(PlayerAiTest, APendingCopyIsCastFreeAndStaysReadyUntilItHits) {
    engine::GameObject& o = Fighter("Player", {}, Attacker(10, {{Const::attr::MP, 100}}), 1);
    PlayerAi& hero = o.Add<PlayerAi>();
    Status& status = StatusOf(o);
    status.battleRole->mp = 100;
    status.Skills = {Entry(200), Entry(2002)};
    // Both skills are cooling for longer than the 1.5 s stepped below (500 s and 4 s), so the cast
    // can only come from the copy.
    status.Skills[0].onCoolDown = 500000.0f;
    status.Skills[1].onCoolDown = 4000.0f;
    model::BattleBuff* copy = status.battleRole->attachBuff(Const::buff::技能复制, 99999000, false);
    ASSERT_NE(copy, nullptr);
    // buffArg3 names the skill to copy. While it is set and buffArg4 is 0, that skill costs
    // nothing and does not start cooling.
    copy->buffArg3 = 2002;
    Dummy("Enemy", {3.0f, 0.0f});
    app_.StepSeconds(1.5);
    EXPECT_EQ(SkillShots(hero), (std::vector<int32_t>{2002}));
    EXPECT_EQ(status.battleRole->mp, 100);         // free
    EXPECT_LE(status.Skills[1].onCoolDown, 0.0f);  // ready again

    copy->buffArg4 = 1;  // the copy has hit
    app_.StepSeconds(1.5);
    EXPECT_EQ(SkillShots(hero), (std::vector<int32_t>{2002, 2002}));
    // The cast after the hit pays as usual, 100 - 18 = 82, and clears both arguments, which ends
    // the copy.
    EXPECT_EQ(status.battleRole->mp, 82);
    EXPECT_EQ(copy->buffArg3, 0);
    EXPECT_EQ(copy->buffArg4, 0);
}

TEST_F(PlayerAiTest, TheShieldSkillCoolsOnlyOnceItsShieldIsGone) {
    engine::GameObject& o = Fighter("Player", {}, Attacker(10), 1);
    o.Add<PlayerAi>();
    Status& status = StatusOf(o);
    AttackSkillSetting shield;
    gamedata::Skill_CfgEntity row;
    row.Id = 3004;
    row.coolDown = 8000;
    shield.Skill_Cfg = &row;
    status.Skills = {shield};
    model::BattleBuff* buff = status.battleRole->attachBuff(Const::buff::魔法盾, 2000, false);
    ASSERT_NE(buff, nullptr);
    app_.StepSeconds(1.0);
    // After a second under the shield the full 8000 still stands: the cool-down is held at its
    // start while the buff lasts.
    EXPECT_FLOAT_EQ(status.Skills[0].onCoolDown, 8000.0f);
    // Three seconds in all, two of them shielded, so about one second has cooled: roughly 7000
    // remain, between the bounds below.
    app_.StepSeconds(2.0);  // the shield ran out after 2 s
    EXPECT_LT(status.Skills[0].onCoolDown, 8000.0f);
    EXPECT_GT(status.Skills[0].onCoolDown, 6000.0f);
}

TEST_F(PlayerAiTest, AnAttackWhoseCombatStateIsTakenAwayShootsNothing) {
    PlayerAi& hero = Hero();
    Dummy("Enemy", {1.5f, 0.0f});
    // Given by hand, since the first search would come only after 0.3 s and the attack has to
    // start in the next frame.
    hero.followTarget = engine::World::FindFirstByTag("Enemy");
    hero.followState = AIState::Pausing;
    app_.Step(1);
    ASSERT_TRUE(hero.attacking);
    // Taken away during the cast, before the shot leaves. The attack must still end and release
    // attacking.
    hero.Object().Get<Status>()->battleRole.reset();
    app_.StepSeconds(1.0);
    EXPECT_TRUE(ShotsOf(hero).empty());
    EXPECT_FALSE(hero.attacking);
}

}  // namespace
}  // namespace arpg::battle::fixture
