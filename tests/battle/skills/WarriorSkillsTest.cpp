#include "battle/skills/WarriorSkills.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/HeadlessBattle.h"
#include "battle/SkillHandlerManager.h"
#include "battle/SkillUtil.h"
#include "battle/skills/ProfessionScripts.h"
#include "battle/skills/WarriorHero.h"
#include "model/BattleRole.h"
#include "model/KelmRand.h"
#include "model/RandomHelper.h"
#include "model/RewardFixture.h"

namespace arpg::battle::skills {
namespace {

using model::BattleRole;
using model::Const;
using model::fixture::ScriptedSource;
using Result = model::BattleType::attackResult;
using A = Const::attr;

// The buffs the warrior's scripts attach.
constexpr const char* kBuffColumns = "Id\tname\ticon\ttype\tgain\tdesc\teffectType\tactionTime\tvisible\n";
constexpr const char* kWarriorBuffs =
    "1\t眩晕\tb\t1\t0\td\t1\t2000\t1\n"
    "3\t流血\tb\t3\t0\td\t3\t5000\t1\n"
    "5\t护甲\tb\t5\t1\td\t5\t8000\t1\n"
    "12\t剑气环绕\tb\t12\t1\td\t12\t8000\t1\n";
// The warrior's rows with the target counts the descriptions show.
constexpr const char* kWarriorSkillCfg =
    "Id\tScriptId\tname\tJob\tLimitLevel\ticon\tskillPrefab\tskillAnimationTrigger\tspawnAtPlayer\tisChildren"
    "\tpenetrate\toneHitPerEnemy\toneHitPerEnemyTime\tmultipleHit\trepeatBullet\tSkillDistance\tmanaCost"
    "\tcastTime\tskillDelay\tcoolDown\n"
    "1001\t1001\t破军剑\t1\t1\ti\tp\tt\t1\t0\t0\t0\t0\t1\t1\t2\t0\t400\t300\t1000\n"
    "1002\t1002\t裂地击\t1\t5\ti\tp\tt\t1\t0\t0\t0\t0\t2\t1\t3\t18\t500\t300\t5000\n"
    "1003\t1003\t血影刃\t1\t10\ti\tp\tt\t1\t0\t0\t0\t0\t3\t1\t4\t26\t600\t300\t7000\n"
    "1004\t1004\t狂龙怒\t1\t20\ti\tp\tt\t1\t0\t0\t0\t0\t1\t1\t5\t34\t700\t300\t9000\n"
    "1005\t1005\t剑气纵横\t1\t30\ti\tp\tt\t1\t0\t0\t0\t0\t1\t1\t6\t42\t800\t300\t11000\n"
    "1006\t1006\t万剑归宗\t1\t40\ti\tp\tt\t1\t0\t0\t0\t0\t3\t1\t7\t50\t900\t300\t13000\n";

constexpr int64_t kTargetHp = 100000;
constexpr int64_t kBase = 1000;  // the caster's damage: min = max, so the damage draws nothing

// The skill's level as the battle reads it: learned, plus the skill's own bonus and the
// all-skill bonus of the warrior's key 1000.
struct Level {
    int32_t learned = 0;
    int32_t bonus = 0;
    int32_t allSkills = 0;
};
constexpr Level kLevel0{};
constexpr Level kLevel1{1, 0, 0};
constexpr Level kLevelMax{18, 1, 1};  // 20, the last row of the level-up table

// The battle's field (level-1 constants: armour 10, hit and dodge 100) with the warrior's
// buffs and skill rows in place of its own.
class WarriorSkillsTest : public fixture::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        assets_.WriteTable("Skill_Cfg", kWarriorSkillCfg);
        LoadBuffs(kWarriorBuffs);
    }

    void LoadBuffs(const std::string& rows) {
        assets_.WriteTable("buff", std::string(kBuffColumns) + rows);
        LoadTables();
    }

    // Learned at `level.learned` (none at 0), plus the skill's bonus and the warrior's
    // all-skill bonus.
    static std::shared_ptr<BattleRole> Leveled(fixture::Attrs attrs, int32_t skillId, Level level) {
        auto role = level.learned > 0 ? Role(attrs, {{skillId, level.learned}}) : Role(attrs);
        if (level.bonus > 0) role->attribute.addSkill(skillId, level.bonus);
        if (level.allSkills > 0) role->attribute.addSkill(1000, level.allSkills);
        return role;
    }
    // Hits for exactly `damage` times the script's factors: never misses, never crits.
    static std::shared_ptr<BattleRole> Caster(int32_t skillId, Level level, int64_t damage = kBase) {
        return Leveled({{A::HP, 10000}, {A::MINDMG, damage}, {A::MAXDMG, damage}, {A::HIT, 100000}}, skillId,
                       level);
    }
    // Armour 0 leaves the damage whole.
    static std::shared_ptr<BattleRole> Target(int64_t armour = 0) {
        return Role({{A::HP, kTargetHp}, {A::ARMOR, armour}});
    }
};

std::unique_ptr<SkillHandler> Script(int32_t id, model::RandomSource& rolls) {
    switch (id) {
        case 1001:
            return std::make_unique<SkillHandler_1001>(SkillHandler_1001::kArgs, rolls);
        case 1004:
            return std::make_unique<SkillHandler_1004>(SkillHandler_1004::kArgs, rolls);
        default:
            return MakeWarriorScript(id);
    }
}

struct BuffSeen {
    Const::buff id;
    bool onCaster;
    float millisLeft;
    int32_t arg1;
    int32_t arg2;
};

// Expected damages worked by hand on an unarmoured target: base 1000 x (rate / 10000) + fix,
// in single precision: 0.0001f lies just below 1e-4, so some products fall just short of a
// whole number and truncate one lower (17000 x 0.0001f x 1000 = 1699.9999, checked apart in
// float). The armoured target (armour 10 against the level's constant 10) keeps 1 - e / (e + 10) of
// it, e = (2 + armour adjustment) x 10.
TEST_F(WarriorSkillsTest, DamageScriptsAtLevelOneAndTheMaximum) {
    struct Case {
        const char* name;
        int32_t script;
        Level level;
        std::vector<int32_t> rolls;  // the script's own
        int64_t armour;
        int64_t dmg;
        std::optional<BuffSeen> buff;
        Const::buff resultBuff = Const::buff::None;
    };
    const BuffSeen stun{Const::buff::眩晕, false, 2000, 0, 0};
    const BuffSeen aura{Const::buff::剑气环绕, true, 5000, 0, 0};
    const Case cases[] = {
        // Proc below 5000 + 50 L: x (1.75 + 0.03 L) + 50 + 4 L.
        {"1001 L1 proc at 5049", 1001, kLevel1, {5049}, 0, 1780 + 54, std::nullopt},
        {"1001 L1 no proc at 5050", 1001, kLevel1, {5050}, 0, 1000, std::nullopt},
        {"1001 L20 proc at 5999", 1001, kLevelMax, {5999}, 0, 2350 + 130, std::nullopt},
        {"1001 L20 no proc at 6000", 1001, kLevelMax, {6000}, 0, 1000, std::nullopt},
        // The text's "extra 75 %" is a whole factor of 1.75 at level 0.
        {"1001 L0 proc is 175 %", 1001, kLevel0, {4999}, 0, 1750 + 50, std::nullopt},
        // (15000 + 100 L) / 10000, + 13 + 10 L.
        {"1002 L0 1.5 times plus 13", 1002, kLevel0, {}, 0, 1500 + 13, std::nullopt},
        {"1002 L1", 1002, kLevel1, {}, 0, 1510 + 23, std::nullopt},
        {"1002 L20", 1002, kLevelMax, {}, 0, 1699 + 213, std::nullopt},
        // Armour ignored: 3.45 % at L1 (e = 19.655, kept 0.33721), 12 % at L20 (e = 18.8,
        // kept 0.34722); without the adjustment 1/3 would be kept (526 and 779).
        {"1002 L1 armoured", 1002, kLevel1, {}, 10, 509 + 23, std::nullopt},
        {"1002 L20 armoured", 1002, kLevelMax, {}, 10, 590 + 213, std::nullopt},
        // 7500 + 150 L; bleed (7500 + 30 L) / 10000 x 1000 + 40 + 7 L for 5 s.
        {"1003 L1", 1003, kLevel1, {}, 0, 765, BuffSeen{Const::buff::流血, false, 5000, 752 + 47, 0}},
        {"1003 L20", 1003, kLevelMax, {}, 0, 1050, BuffSeen{Const::buff::流血, false, 5000, 810 + 180, 0}},
        // The stun roll first (every roll is below 70000), then 45000 + 150 L, + 70 + 10 L.
        {"1004 L1", 1004, kLevel1, {9999}, 0, 4515 + 80, stun, Const::buff::眩晕},
        {"1004 L20", 1004, kLevelMax, {1}, 0, 4799 + 270, stun, Const::buff::眩晕},
        // The aura on the caster, then 1100 + 100 L, + 46 + 13 L.
        {"1006 L1", 1006, kLevel1, {}, 0, 120 + 59, aura},
        {"1006 L20", 1006, kLevelMax, {}, 0, 310 + 306, aura},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSource rolls(c.rolls);  // any draw beyond these fails the case
        const auto script = Script(c.script, rolls);
        const auto caster = Caster(c.script, c.level);
        const auto target = Target(c.armour);
        const std::optional<SkillResult> result =
            script->doSkillAction(caster.get(), target.get(), 1, nullptr);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(rolls.Left(), 0u);
        EXPECT_EQ(result->result, Result::RESULT_HIT);
        EXPECT_EQ(result->dmg, c.dmg);
        EXPECT_EQ(result->popDamage, std::to_string(c.dmg));
        EXPECT_EQ(result->buff, c.resultBuff);
        EXPECT_EQ(target->hp, kTargetHp - c.dmg);
        BattleRole& holder = c.buff && c.buff->onCaster ? *caster : *target;
        BattleRole& other = c.buff && c.buff->onCaster ? *target : *caster;
        EXPECT_TRUE(other.buffs.empty());
        if (!c.buff) {
            EXPECT_TRUE(holder.buffs.empty());
            continue;
        }
        ASSERT_EQ(holder.buffs.size(), 1u);
        const model::BattleBuff& buff = *holder.buffs.front();
        EXPECT_EQ(buff.buffId, c.buff->id);
        EXPECT_EQ(buff.buffRound, c.buff->millisLeft);
        EXPECT_EQ(buff.buffArg1, c.buff->arg1);
        EXPECT_EQ(buff.buffArg2, c.buff->arg2);
    }
}

TEST_F(WarriorSkillsTest, ArmourUpAndHealOnTheCasterWithoutATarget) {
    struct Case {
        const char* name;
        Level level;
        int32_t rate;  // armour raised by that many 1/10000
        int32_t points;
        // From 5000 of 10000: + (75 + 10 L) x 0.0001f of the maximum, truncated (85 x 0.0001f x
        // 10000 is 84.99999 in float).
        int64_t hpAfter;
    };
    const Case cases[] = {
        {"L0", kLevel0, 500, 5, 5075},
        {"L1", kLevel1, 505, 6, 5084},
        {"L20", kLevelMax, 600, 25, 5275},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillHandler_1005 script;
        const auto caster = Caster(1005, c.level);
        caster->setHp(5000);
        const std::optional<SkillResult> result = script.doSkillAction(caster.get(), nullptr, 1, nullptr);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->result, Result::RESULT_MISS);
        EXPECT_EQ(result->popDamage, "");
        EXPECT_EQ(result->dmg, 0);
        EXPECT_EQ(caster->hp, c.hpAfter);
        ASSERT_EQ(caster->buffs.size(), 1u);
        const model::BattleBuff& buff = *caster->buffs.front();
        EXPECT_EQ(buff.buffId, Const::buff::护甲);
        EXPECT_EQ(buff.buffRound, 5000.0f);
        EXPECT_EQ(buff.buffArg1, c.rate);
        EXPECT_EQ(buff.buffArg2, c.points);
    }
    // The heal stops at the maximum.
    SkillHandler_1005 script;
    const auto full = Caster(1005, kLevelMax);
    (void)script.doSkillAction(full.get(), nullptr, 1, nullptr);
    EXPECT_EQ(full->hp, 10000);
}

// The stun's roll and buff come before the hit's: on the run's generator the first draw
// (1 .. 9999) decides the stun and the next two the hit and the critical (the damage draws
// nothing), so a missed hit (hit chance floored at 0.1: a hit roll above 10) still stuns.
TEST_F(WarriorSkillsTest, TheStunIsRolledAndAttachedBeforeTheHit) {
    SkillHandler_1004::Args args = SkillHandler_1004::kArgs;
    args.arg5 = 5000;  // half the rolls stun
    const SkillHandler_1004 table;
    SkillHandler_1004 halfChance(args);
    bool missedButStunned = false, hitWithoutStun = false;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        model::RandomHelper::Seed(seed);
        const int32_t stunRoll = model::KelmRand::randInt(10000);
        const int32_t hitRoll = model::KelmRand::randInt(100);
        (void)model::KelmRand::randInt(100);  // the critical's
        const int32_t next = model::KelmRand::randInt(100);
        model::RandomHelper::Seed(seed);
        const auto caster = Leveled({{A::MINDMG, kBase}, {A::MAXDMG, kBase}}, 1004, kLevel1);
        const auto target = Role({{A::HP, kTargetHp}, {A::DODGE, 1000000}});
        const std::optional<SkillResult> result =
            halfChance.doSkillAction(caster.get(), target.get(), 1, nullptr);
        ASSERT_TRUE(result.has_value());
        ASSERT_EQ(model::KelmRand::randInt(100), next);  // three draws, no more
        const bool stunned = stunRoll < 5000;
        const bool missed = hitRoll > 10;
        EXPECT_EQ(target->checkBuffValid(Const::buff::眩晕), stunned);
        EXPECT_EQ(result->buff, stunned ? Const::buff::眩晕 : Const::buff::None);
        EXPECT_EQ(result->result == Result::RESULT_MISS, missed);
        EXPECT_EQ(target->hp == kTargetHp, missed);
        EXPECT_EQ(result->popDamage == "闪避", missed);
        missedButStunned |= missed && stunned;
        hitWithoutStun |= !missed && !stunned;
    }
    EXPECT_TRUE(missedButStunned);
    EXPECT_TRUE(hitWithoutStun);

    // The bound, with scripted rolls: below arg5 stuns; the table's chance stuns at every roll.
    struct Case {
        const SkillHandler_1004::Args& args;
        int32_t roll;
        bool stunned;
    };
    for (const Case& c : {Case{table.args, 9999, true}, Case{args, 4999, true}, Case{args, 5000, false}}) {
        SCOPED_TRACE(c.roll);
        ScriptedSource rolls({c.roll});
        SkillHandler_1004 script(c.args, rolls);
        const auto target = Target();
        const std::optional<SkillResult> result =
            script.doSkillAction(Caster(1004, kLevel1).get(), target.get(), 1, nullptr);
        EXPECT_EQ(target->checkBuffValid(Const::buff::眩晕), c.stunned);
        EXPECT_EQ(result->buff, c.stunned ? Const::buff::眩晕 : Const::buff::None);
    }
}

// Without the buff rows the hits land as before and nothing is attached. The result of 1004
// carries the stun only when one was attached.
TEST_F(WarriorSkillsTest, ABuffTheTableLacksIsSkipped) {
    LoadBuffs("");
    for (int32_t id : {1003, 1004, 1005, 1006}) {
        SCOPED_TRACE(id);
        ScriptedSource rolls(id == 1004 ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        const auto script = Script(id, rolls);
        const auto caster = Caster(id, kLevel1);
        caster->setHp(5000);
        const auto target = Target();
        const std::optional<SkillResult> result =
            script->doSkillAction(caster.get(), id == 1005 ? nullptr : target.get(), 1, nullptr);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->buff, Const::buff::None);
        EXPECT_TRUE(caster->buffs.empty());
        EXPECT_TRUE(target->buffs.empty());
        EXPECT_EQ(caster->hp, id == 1005 ? 5084 : 5000);
        EXPECT_EQ(target->hp == kTargetHp, id == 1005);
    }
}

TEST_F(WarriorSkillsTest, ARenewedBleedTakesTheNewAmountAndTheAuraStacks) {
    SkillHandler_1003 bleed;
    const auto target = Target();
    (void)bleed.doSkillAction(Caster(1003, kLevel1).get(), target.get(), 1, nullptr);
    target->decreaseBuffRound(3000);  // 2 s of the 5 left
    (void)bleed.doSkillAction(Caster(1003, kLevel1, 2000).get(), target.get(), 1, nullptr);
    ASSERT_EQ(target->buffs.size(), 1u);
    EXPECT_EQ(target->buffs.front()->buffRound, 5000.0f);
    EXPECT_EQ(target->buffs.front()->buffArg1, 1505 + 47);  // 0.753f x 2000 = 1505.9999, + 47

    SkillHandler_1006 aura;
    const auto caster = Caster(1006, kLevel1);
    (void)aura.doSkillAction(caster.get(), Target().get(), 1, nullptr);
    caster->decreaseBuffRound(1000);
    (void)aura.doSkillAction(caster.get(), Target().get(), 2, nullptr);
    ASSERT_EQ(caster->buffs.size(), 1u);
    EXPECT_EQ(caster->buffs.front()->buffRound, 5000.0f);
    EXPECT_EQ(caster->buffs.front()->overlap, 2);
}

TEST_F(WarriorSkillsTest, MissingCombatStatesGiveTheDefaultResultAndChangeNothing) {
    for (int32_t id : {1001, 1002, 1003, 1004, 1005, 1006}) {
        SCOPED_TRACE(id);
        ScriptedSource rolls;  // no draw either
        const auto script = Script(id, rolls);
        const auto caster = Caster(id, kLevel1);
        caster->setHp(5000);
        const auto target = Target();
        std::vector<std::pair<BattleRole*, BattleRole*>> calls = {{nullptr, target.get()},
                                                                  {nullptr, nullptr}};
        if (id != 1005) calls.emplace_back(caster.get(), nullptr);
        for (const auto& [who, whom] : calls) {
            const std::optional<SkillResult> result = script->doSkillAction(who, whom, 1, nullptr);
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->result, Result::RESULT_MISS);
            EXPECT_EQ(result->popDamage, "");
            EXPECT_EQ(result->buff, Const::buff::None);
        }
        EXPECT_EQ(caster->hp, 5000);
        EXPECT_TRUE(caster->buffs.empty());
        EXPECT_EQ(target->hp, kTargetHp);
        EXPECT_TRUE(target->buffs.empty());
    }
}

TEST_F(WarriorSkillsTest, DescriptionsSetTheLevelsNumbersIn) {
    struct Case {
        int32_t script;
        int32_t level;
        const char* text;
    };
    const Case cases[] = {
        // Only the chance's fixed part, and the share above the plain hit.
        {1001, 1,
         "攻击时有额外[color=#ffff00]50.00[/color]%概率造成[color=#ffff00]78.00[/color]%*攻击力+ "
         "[color=#ffff00]54[/color]的伤害"},
        {1001, 2,
         "攻击时有额外[color=#ffff00]50.00[/color]%概率造成[color=#ffff00]81.00[/color]%*攻击力+ "
         "[color=#ffff00]58[/color]的伤害"},
        {1001, 0,
         "攻击时有额外[color=#ffff00]50.00[/color]%概率造成[color=#ffff00]75.00[/color]%*攻击力+ "
         "[color=#ffff00]50[/color]的伤害"},
        {1002, 1,
         "对前方扇形区域最多[color=#ffff00]2[/color]个目标造成攻击力[color=#ffff00]151.00%[/color]+"
         "[color=#ffff00]23[/color]伤害，并无视目标[color=#ffff00]3.45%[/color]护甲"},
        {1003, 1,
         "对周围最多[color=#ffff00]3[/color]个目标立即造成[color=#ffff00]76.50%[/color]攻击的伤害，"
         "并对目标造成流血效果，每秒造成攻击[color=#ffff00]75.30[/color]%+[color=#ffff00]47[/color]伤害，"
         "持续[color=#ffff00]5.00[/color]秒"},
        {1004, 1,
         "造成[color=#ffff00]451.50[/color]%攻击力+[color=#ffff00]80[/color]伤害，[color=#ffff00]700.00"
         "[/color]%几率眩晕目标[color=#ffff00]2.00[/color]秒"},
        {1005, 1,
         "提升自身护甲[color=#ffff00]5.05[/color]%+[color=#ffff00]6[/color]护甲持续[color=#ffff00]5.00"
         "[/color]秒，并立即回复[color=#ffff00]0.85[/color]%最大生命值"},
        {1006, 1,
         "周围[color=#ffff00]3[/color]个剑气围绕旋转，持续[color=#ffff00]5.00[/color]秒，命中目标后造成"
         "[color=#ffff00]12.00[/color]%攻击力+[color=#ffff00]59[/color]伤害。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script * 100 + c.level);
        EXPECT_EQ(MakeWarriorScript(c.script)->GetSkillDesc(c.level), c.text);
    }
    EXPECT_EQ(MakeWarriorScript(1007), nullptr);
}

// Through the registry: a hero shot of a row with script 1003 runs the script, with its bleed.
TEST_F(WarriorSkillsTest, TheRegistryHoldsTheWarriorsScripts) {
    const auto caster = Caster(1003, kLevel1);
    const auto target = Target();
    const SkillResult result = SkillUtil::CalcSkillEffect(caster.get(), 1003, target.get(), 1, nullptr);
    EXPECT_EQ(result.dmg, 765);
    EXPECT_TRUE(target->checkBuffValid(Const::buff::流血));
}

// A script that counts what the real one does in a battle.
class CountingScript : public SkillHandler {
public:
    explicit CountingScript(std::unique_ptr<SkillHandler> real) : real_(std::move(real)) {}
    std::optional<SkillResult> doSkillAction(BattleRole* caster, BattleRole* target, int32_t index,
                                             BattleRole* zh) override {
        ++calls;
        auto result = real_->doSkillAction(caster, target, index, zh);
        if (result && result->result != Result::RESULT_MISS) ++hits;
        return result;
    }
    std::string GetSkillDesc(int32_t level) override { return real_->GetSkillDesc(level); }
    int calls = 0;
    int hits = 0;

private:
    std::unique_ptr<SkillHandler> real_;
};

TEST(WarriorBattle, AWarriorWithAllSixSkillsCastsEachAndHits) {
    replay::HeadlessBattle battle(20261231, replay::WarriorHero());
    ASSERT_TRUE(battle.Ok()) << battle.Error();
    std::map<int32_t, CountingScript*> counted;
    for (int32_t id = 1001; id <= 1006; ++id) {
        auto script = std::make_unique<CountingScript>(MakeWarriorScript(id));
        counted[id] = script.get();
        SkillHandlerManager::ReplaceForTests(id, std::move(script));
    }
    battle.Run(180.0);
    EXPECT_FALSE(battle.Kills().empty());
    for (const auto& [id, script] : counted) {
        SCOPED_TRACE(id);
        EXPECT_GT(script->calls, 0);
        // The self-buff's result is always the default; the others land.
        if (id != 1005) {
            EXPECT_GT(script->hits, 0);
        }
    }
}

}  // namespace
}  // namespace arpg::battle::skills
