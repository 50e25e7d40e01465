// The mage's six skill scripts: what each hit or cast deals and attaches at level 1 and at
// the highest level, their descriptions, the magic shield that breaks when used up, and the
// skill copy from the mark to the free, halved recast by the hero's AI.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/AiFixture.h"
#include "battle/BulletStatus.h"
#include "battle/HeadlessBattle.h"
#include "battle/SkillHandlerManager.h"
#include "battle/SkillUtil.h"
#include "battle/skills/MageScripts.h"
#include "gamedata/SkillTables.h"
#include "model/BattleUtil.h"
#include "model/RewardFixture.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/runtime/Numbers.h"

namespace arpg::battle::skills {
namespace {

using model::BattleType;
using model::Const;
using model::fixture::ScriptedSource;
using Result = BattleType::attackResult;

// The mage's rows as the scripts read them: 3004 cools for 9 s, 3006 hits up to 3 targets,
// 3003 costs 26 mana and cools for 7 s.
constexpr const char* kMageRows =
    "3001\t3001\t灵火诀\t3\t1\ti\tSkill_3001\tSkill1\t1\t0\t0\t0\t0\t1\t1\t7\t0\t400\t300\t1000\n"
    "3002\t3002\t冰锥术\t3\t5\ti\tSkill_3002\tSkill2\t1\t0\t0\t0\t0\t2\t1\t8\t18\t500\t300\t5000\n"
    "3003\t3003\t雷霆万钧\t3\t10\ti\tSkill_3003\tSkill3\t1\t0\t0\t0\t0\t3\t5\t9\t26\t600\t300\t7000\n"
    "3004\t3004\t玄冰护盾\t3\t20\ti\tSkill_3004\tSkill4\t1\t0\t0\t0\t0\t1\t1\t10\t34\t700\t300\t9000\n"
    "3005\t3005\t法术回响\t3\t30\ti\tSkill_3005\tSkill5\t1\t0\t1\t0\t0\t2\t3\t11\t42\t800\t300\t11000\n"
    "3006\t3006\t天火燎原\t3\t40\ti\tSkill_3006\tSkill6\t1\t0\t0\t0\t0\t3\t1\t12\t50\t900\t300\t13000\n";
constexpr const char* kMageBuffs =
    "2\t冻结\tb\t2\t0\td\t2\t2000\t1\n"
    "11\t技能复制\tb\t11\t1\td\t11\t15000\t1\n";
constexpr const char* kSpellPath = "test/Spell";

class MageSkillsTest : public fixture::AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        assets_.WriteTable("Skill_Cfg", std::string(fixture::kSkillCfg) + kMageRows);
        assets_.WriteTable("buff", std::string(fixture::kBuff) + kMageBuffs);
        LoadTables();
        // The hero's basic attack (row 200) only counts; a spell hits what it touches once.
        engine::Templates::Register("FX_new/FX_Prefab/Attack_2",
                                    [](engine::GameObject& o) { o.Add<BulletStatus>().IsDmg = false; });
        engine::Templates::Register(kSpellPath, [](engine::GameObject& o) {
            o.Add<engine::Body>().SetGravityScale(0.0f);
            o.Add<engine::CircleShape>(0.5f).SetTrigger(true);
            o.Add<BulletStatus>().Popup = fixture::kPopupPath;
        });
    }

    // A mage that hits for exactly 1001 (never misses; always crits with `crit`), knowing
    // `skill` at `learnt` levels plus `bonus` levels for every mage skill (key 3000).
    static std::shared_ptr<model::BattleRole> Mage(int32_t skill, int32_t learnt, int32_t bonus = 0,
                                                   bool crit = false) {
        std::vector<model::RoleSkill> skills;
        if (learnt > 0) skills.push_back({skill, learnt});
        auto role = Role({{Const::attr::HP, 1000},
                          {Const::attr::MP, 1000},
                          {Const::attr::MINDMG, 1001},
                          {Const::attr::MAXDMG, 1001},
                          {Const::attr::HIT, 100000},
                          {Const::attr::CRITICAL, crit ? 1'000'000'000 : 0}},
                         skills);
        if (bonus > 0) role->attribute.addSkill(3000, bonus);
        return role;
    }
    // 100000 hit points behind 10 armour: at the table's armour constant of 10 a plain blow
    // keeps 10 / (2 × 10 + 10) = 1/3 of its damage; no magic defence.
    static std::shared_ptr<model::BattleRole> Target() {
        return Role({{Const::attr::HP, 100000}, {Const::attr::ARMOR, 10}});
    }
    static SkillHandler& Script(int32_t id) {
        return *SkillHandlerManager::getInstance().getSkillHandler(id);
    }
};

TEST_F(MageSkillsTest, SpellsDealTheirRatesFixedDamageAndArmourShareAndWriteTheirBuffs) {
    // Expected damage = rate × 1001 × (armour keep) + fixed, worked by hand: the keep is 1/3,
    // and for 3002 10 / ((2 − share) × 10 + 10) = 1 / (3 − share).
    const struct {
        const char* name;
        int32_t skill;
        int32_t learnt, bonus;  // level 1, or the highest level 20 through 17 + 3 bonus levels
        bool crit;
        int64_t dmg;
        const char* text;
        Const::buff resultBuff;
        int32_t manaRaise;  // buff 10 on the caster, 0 for none
        bool frozen;        // buff 2 on the target for 1 s
    } cases[] = {
        // 1.8082 × 333.67 + 20 = 623.33
        {"3001 level 1", 3001, 1, 0, false, 623, "623", Const::buff::None, 24, false},
        // 1.964 × 333.67 + 153 = 808.32; raised 1.8 times on the critical: 1454
        {"3001 level 20, critical", 3001, 17, 3, true, 808, "暴击 1454", Const::buff::None, 100, false},
        // 2.21 × 1001 / 2.9355 + 25 = 778.60
        {"3002 level 1", 3002, 1, 0, false, 778, "778", Const::buff::击退, 0, false},
        // 2.4 × 1001 / 2.85 + 215 = 1057.95
        {"3002 level 20", 3002, 17, 3, false, 1057, "1057", Const::buff::击退, 0, false},
        // 0.622 × 333.67 = 207.54
        {"3003 level 1", 3003, 1, 0, false, 207, "207", Const::buff::None, 0, false},
        // 1.04 × 333.67 = 347.01
        {"3003 level 20", 3003, 17, 3, false, 347, "347", Const::buff::None, 0, false},
        // 2.43 × 333.67 + 195 = 1005.81
        {"3006 level 1", 3006, 1, 0, false, 1005, "1005", Const::buff::None, 0, true},
        // 3.0 × 333.67 + 480 = 1481.0 (just above: 1001 / 3 × 3 = 1001)
        {"3006 level 20", 3006, 17, 3, false, 1481, "1481", Const::buff::None, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mage = Mage(c.skill, c.learnt, c.bonus, c.crit);
        auto target = Target();
        const SkillResult r = SkillUtil::CalcSkillEffect(mage.get(), c.skill, target.get(), 1, nullptr);
        EXPECT_EQ(r.dmg, c.dmg);
        EXPECT_EQ(r.result, c.crit ? Result::RESULT_CRIT : Result::RESULT_HIT);
        EXPECT_EQ(r.popDamage, c.text);
        EXPECT_EQ(r.buff, c.resultBuff);
        EXPECT_EQ(target->hp, 100000 - (c.crit ? runtime::ToInt64(float(c.dmg) * 1.8f) : c.dmg));
        const model::BattleBuff* mana = mage->getBuff(Const::buff::法力值);
        EXPECT_EQ(mana ? mana->buffArg1 : 0, c.manaRaise);
        if (mana) {
            EXPECT_EQ(mage->getAttrValue(Const::attr::MP), 1000 + c.manaRaise);
        }
        const model::BattleBuff* freeze = target->getBuff(Const::buff::冻结);
        EXPECT_EQ(freeze != nullptr, c.frozen);
        if (freeze) {
            EXPECT_FLOAT_EQ(freeze->buffRound, 1000.0f);
        }
        EXPECT_EQ(mage->getBuffs().size(), c.manaRaise ? 1u : 0u);  // nothing else on the caster
        if (mana) {  // a second hit renews the raise: raises do not add up
            (void)SkillUtil::CalcSkillEffect(mage.get(), c.skill, target.get(), 1, nullptr);
            EXPECT_EQ(mage->getAttrValue(Const::attr::MP), 1000 + c.manaRaise);
            EXPECT_EQ(mage->getBuffs().size(), 1u);
        }
    }
}

TEST_F(MageSkillsTest, SelfBuffsSizeTheShieldFromManaAndTheCopyFromTheLevel) {
    const struct {
        const char* name;
        int32_t skill;
        int32_t learnt, bonus;
        int32_t arg1, arg2;
    } cases[] = {
        // 1000 × 0.5 + 150: the caster lacks the skill
        {"3004 level 0", 3004, 0, 0, 650, 0},
        {"3004 level 1", 3004, 1, 0, 663, 0},  // 1000 × 0.503 + 160
        // 1000 × 0.56 + 350 = 910, but in single precision 1000 × 0.0001 is just under 0.1
        {"3004 level 20", 3004, 17, 3, 909, 0},
        {"3005 level 1", 3005, 1, 0, 1514, 5020},
        {"3005 level 20", 3005, 17, 3, 1780, 5400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mage = Mage(c.skill, c.learnt, c.bonus);
        const SkillResult r = SkillUtil::CalcSkillEffect(mage.get(), c.skill, nullptr, 1, nullptr);
        EXPECT_EQ(r.result, Result::RESULT_MISS);
        EXPECT_EQ(r.popDamage, "");
        ASSERT_EQ(mage->getBuffs().size(), 1u);
        const model::BattleBuff& buff = *mage->getBuffs()[0];
        EXPECT_EQ(buff.buffId, c.skill == 3004 ? Const::buff::魔法盾 : Const::buff::技能复制);
        EXPECT_FLOAT_EQ(buff.buffRound, 99999000.0f);
        EXPECT_EQ(buff.buffArg1, c.arg1);
        EXPECT_EQ(buff.buffArg2, c.arg2);
    }
}

TEST_F(MageSkillsTest, DescriptionsAtLevelOne) {
    const struct {
        int32_t skill;
        const char* text;
    } cases[] = {
        {3001,
         "对单体目标造成[color=#ffff00]180.82%[/color] +[color=#ffff00]20[/color] "
         "法术伤害，提升自身[color=#ffff00]24[/color]点真气值"},
        {3002,
         "向四周射出4道魔法，造成[color=#ffff00]221.00%[/color]+[color=#ffff00]25[/color]伤害，"
         "无视目标[color=#ffff00]6.45%[/color]护甲并大幅度击退目标"},
        {3003, "对目标方向连续射出[color=#ffff00]5[/color]发法术弹，[color=#ffff00]62.20%[/color]伤害"},
        {3004,
         "召唤真气盾，持续期间受到的伤害由真气盾承受，最多抵挡自身真气值[color=#ffff00]50.30%[/color]+"
         "[color=#ffff00]160[/color]伤害，护盾打破之后进入[color=#ffff00]9.00[/color]秒的强制冷却时间"},
        {3005,
         "所有法术造成伤害时，[color=#ffff00]15.14%[/"
         "color]几率复制上一次技能，造成原技能[color=#ffff00]50.20%"
         "[/color]的伤害，不额外消耗真气值"},
        {3006,
         "对最多[color=#ffff00]3[/color]个目标造成[color=#ffff00]243.00[/color]%+[color=#ffff00]195[/color]"
         "伤害，并冰冻目标[color=#ffff00]1.00[/color]秒"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Script(c.skill).GetSkillDesc(1), c.text) << c.skill;
    // The description uses the level it is given: 3002 at level 20.
    EXPECT_EQ(Script(3002).GetSkillDesc(20),
              "向四周射出4道魔法，造成[color=#ffff00]240.00%[/color]+[color=#ffff00]215[/color]伤害，"
              "无视目标[color=#ffff00]15.00%[/color]护甲并大幅度击退目标");
}

TEST_F(MageSkillsTest, ScriptsWithoutTheStatesTheyNeedChangeNothing) {
    auto mage = Mage(3001, 1);
    for (int32_t id : {3001, 3002, 3003, 3006}) {
        const auto r = Script(id).doSkillAction(mage.get(), nullptr, 1, nullptr);
        ASSERT_TRUE(r.has_value()) << id;  // the default result, not the plain hit
        EXPECT_EQ(r->result, Result::RESULT_MISS) << id;
        EXPECT_EQ(r->popDamage, "") << id;
    }
    for (int32_t id : {3001, 3002, 3003, 3004, 3005, 3006})
        EXPECT_EQ(Script(id).doSkillAction(nullptr, nullptr, 1, nullptr)->popDamage, "") << id;
    EXPECT_TRUE(mage->getBuffs().empty());
}

TEST_F(MageSkillsTest, AShieldOf650AbsorbsUntilUsedUpAndThenBreaks) {
    auto mage = Mage(3004, 0);
    (void)SkillUtil::CalcSkillEffect(mage.get(), 3004, nullptr, 1, nullptr);
    model::BattleBuff* shield = mage->getBuff(Const::buff::魔法盾);
    ASSERT_NE(shield, nullptr);
    ASSERT_EQ(shield->buffArg1, 650);
    auto monster = Role({{Const::attr::HP, 1000}});
    const struct {
        int64_t blow;
        const char* text;
        int64_t hpAfter;
        int32_t shieldAfter;
        bool running;
    } blows[] = {
        {400, "1", 999, 250, true},   // absorbed: 1 goes through
        {250, "1", 998, 0, false},    // absorbed to the last point: the shield breaks
        {400, "400", 598, 0, false},  // nothing left to absorb
    };
    for (const auto& b : blows) {
        SCOPED_TRACE(b.blow);
        EXPECT_EQ(
            model::BattleUtil::notifyDamageAttack(monster.get(), mage.get(), 0, b.blow, Result::RESULT_HIT),
            b.text);
        EXPECT_EQ(mage->hp, b.hpAfter);
        EXPECT_EQ(shield->buffArg1, b.shieldAfter);
        EXPECT_EQ(mage->getBuff(Const::buff::魔法盾) != nullptr, b.running);
    }
    // A blow larger than what is left breaks it too; a new cast renews the same buff.
    (void)SkillUtil::CalcSkillEffect(mage.get(), 3004, nullptr, 1, nullptr);
    EXPECT_EQ(mage->getBuff(Const::buff::魔法盾), shield);
    EXPECT_EQ(shield->buffArg1, 650);
    EXPECT_EQ(model::BattleUtil::notifyDamageAttack(monster.get(), mage.get(), 0, 700, Result::RESULT_HIT),
              "50");
    EXPECT_EQ(mage->getBuff(Const::buff::魔法盾), nullptr);
    EXPECT_EQ(mage->getBuffs().size(), 1u);
}

TEST_F(MageSkillsTest, ARollBelowTheChanceMarksTheSpellAndItsNextHitsDealTheShare) {
    ScriptedSource rolls;
    SkillHandler_3003 bolts(rolls);
    SkillHandler_3002 shards(rolls);
    auto mage = Mage(3003, 1);
    auto target = Target();
    // Without the copy buff nothing is drawn (an unexpected draw fails the test).
    EXPECT_EQ(bolts.doSkillAction(mage.get(), target.get(), 1, nullptr)->dmg, 207);

    (void)SkillUtil::CalcSkillEffect(mage.get(), 3005, nullptr, 1, nullptr);  // level 0: 1500, 5000
    model::BattleBuff* copy = mage->getBuff(Const::buff::技能复制);
    ASSERT_NE(copy, nullptr);
    const struct {
        const char* name;
        SkillHandler* script;
        int32_t roll;
        int64_t dmg;
        int32_t marked, copies;
    } hits[] = {
        {"a roll at the chance marks nothing", &bolts, 1500, 207, 0, 0},
        {"a roll below it marks 3003", &bolts, 1499, 207, 3003, 0},
        {"the next 3003 hit is a copy at half damage", &bolts, 9999, 103, 3003, 1},
        {"and the one after it too", &bolts, 9999, 103, 3003, 2},
        // 3002 at level 0 (not learnt): 2.2 × 1001 / 2.94 + 15 = 764.05
        {"a 3002 hit is no copy of 3003 but may mark itself", &shards, 1, 764, 3002, 2},
    };
    for (const auto& h : hits) {
        SCOPED_TRACE(h.name);
        rolls.Queue(h.roll);
        const int64_t hpBefore = target->hp;
        const auto r = h.script->doSkillAction(mage.get(), target.get(), 1, nullptr);
        EXPECT_EQ(r->dmg, h.dmg);
        EXPECT_EQ(hpBefore - target->hp, h.dmg);
        EXPECT_EQ(copy->buffArg3, h.marked);
        EXPECT_EQ(copy->buffArg4, h.copies);
        EXPECT_EQ(rolls.Left(), 0u);
    }
    // A renewal of the copy keeps its mark and counter.
    (void)SkillUtil::CalcSkillEffect(mage.get(), 3005, nullptr, 1, nullptr);
    EXPECT_EQ(copy->buffArg3, 3002);
    EXPECT_EQ(copy->buffArg4, 2);
    for (const auto& [lower, upper] : rolls.Ranges()) {
        EXPECT_EQ(lower, 1);
        EXPECT_EQ(upper, 10000);
    }
}

TEST_F(MageSkillsTest, TheHeroRecastsAMarkedSpellFreeAtHalfDamageAndStaysReady) {
    ScriptedSource rolls;
    SkillHandlerManager::ReplaceForTests(3003, std::make_unique<SkillHandler_3003>(rolls));
    auto mage = Mage(3003, 1);
    engine::GameObject& o = Fighter("Player", {}, mage, 1);
    o.Add<engine::Animator>();
    o.Add<PlayerAi>();
    Status& status = StatusOf(o);
    AttackSkillSetting bolts = Skill(0.1f);
    bolts.Skill_Cfg = gamedata::Skill_CfgDBModel::Instance().Get(3003);
    bolts.skillPrefab = kSpellPath;
    bolts.spawnAtPlayer = true;
    bolts.allSkillDelay = 1.0f;
    status.Skills = {bolts};
    (void)SkillUtil::CalcSkillEffect(mage.get(), 3005, nullptr, 1, nullptr);
    const model::BattleBuff* copy = mage->getBuff(Const::buff::技能复制);
    ASSERT_NE(copy, nullptr);
    engine::GameObject& enemy = Fighter("Enemy", {3.0f, 0.0f, 0.0f}, Target(), 2);
    const model::BattleRole& target = *StatusOf(enemy).battleRole;

    // Each cast lands one bolt; the step ends at the frame its damage shows.
    auto nextHit = [&](int32_t roll) {
        rolls.Queue(roll);
        const int64_t before = target.hp;
        for (int i = 0; i < 500 && target.hp == before; ++i)
            app_.Step();
        return before - target.hp;
    };
    // Paid for (26 mana) and cooling; the roll marks 3003.
    EXPECT_EQ(nextHit(1), 207);
    EXPECT_EQ(mage->mp, 974);
    EXPECT_GT(status.Skills[0].onCoolDown, 0.0f);
    EXPECT_EQ(copy->buffArg3, 3003);
    // Cast again at once, free, at half damage, and ready again.
    EXPECT_EQ(nextHit(9999), 103);
    EXPECT_EQ(mage->mp, 974);
    EXPECT_LE(status.Skills[0].onCoolDown, 0.0f);
    EXPECT_EQ(copy->buffArg4, 1);
    // The copy has hit: the marks are cleared and the next cast is paid for.
    EXPECT_EQ(nextHit(9999), 207);
    EXPECT_EQ(mage->mp, 948);
    EXPECT_EQ(copy->buffArg3, 0);
    EXPECT_EQ(copy->buffArg4, 0);
}

}  // namespace
}  // namespace arpg::battle::skills

namespace arpg::battle::skills {
namespace {

// Shields a mage raised on one combat state, counted as the moments its shield buff starts
// running, over a headless battle with all six spells learnt.
TEST(MageBattle, AUsedUpShieldBreaksAndIsCastAgainInTheSameBattle) {
    replay::HeroSetup mage{.profession = 3,
                           .name = "无名法师",
                           .skills = {{3001, 5}, {3002, 5}, {3003, 5}, {3004, 5}, {3005, 5}, {3006, 5}},
                           .map = 1002};  // whose monsters hit hard enough to use a shield up
    replay::HeadlessBattle battle(20261231, mage);
    ASSERT_TRUE(battle.Ok()) << battle.Error();
    const model::BattleRole* role = nullptr;
    int shields = 0;
    int most = 0;
    bool running = false;
    for (int step = 0; step < 1200 && most < 2; ++step) {  // up to 2 minutes, in 0.1 s steps
        battle.Run(0.1);
        const engine::GameObject* hero = battle.Manager()->spawnPlayer.Get();
        ASSERT_NE(hero, nullptr);
        const model::BattleRole* now = hero->Get<Status>()->battleRole.get();
        if (now != role) {  // a death gives the hero a new state, and with it no shield
            role = now;
            shields = 0;
            running = false;
        }
        const bool shielded = role->getBuff(Const::buff::魔法盾) != nullptr;
        if (shielded && !running) most = std::max(most, ++shields);
        running = shielded;
    }
    EXPECT_EQ(most, 2);
}

}  // namespace
}  // namespace arpg::battle::skills
