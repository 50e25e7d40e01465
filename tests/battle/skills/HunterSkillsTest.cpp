// The hunter's six skill scripts: what each asks of the combat rules at level 1 and at the
// last level (rate, fixed damage, ignored armour), the buffs it writes, its result, its
// description, and the registry's scripts on the real combat rules.

#include "battle/skills/HunterSkills.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BuffSkill.h"
#include "battle/BulletStatus.h"
#include "battle/SkillHandlerManager.h"
#include "battle/SkillUtil.h"
#include "battle/SummonSkill.h"

namespace arpg::battle::skills {
namespace {

using fixture::BattleTest;
using model::BattleRole;
using model::BattleType;
using model::Const;
using Result = BattleType::attackResult;

// The hunter's rows as the tests read them: 2002 hits 2, 2003 3 and 2005 2 targets.
constexpr const char* kHunterSkillCfg =
    "Id\tScriptId\tname\tJob\tLimitLevel\ticon\tskillPrefab\tskillAnimationTrigger\tspawnAtPlayer\tisChildren"
    "\tpenetrate\toneHitPerEnemy\toneHitPerEnemyTime\tmultipleHit\trepeatBullet\tSkillDistance\tmanaCost"
    "\tcastTime\tskillDelay\tcoolDown\n"
    "2001\t2001\t灵兽爪击\t2\t1\ti\tSkill_2001\tSkill1\t0\t0\t0\t0\t0\t1\t1\t8\t0\t400\t300\t1000\n"
    "2002\t2002\t穿云箭\t2\t5\ti\tSkill_2002\tSkill2\t0\t0\t0\t0\t0\t2\t1\t9\t18\t500\t300\t5000\n"
    "2003\t2003\t连珠箭\t2\t10\ti\tSkill_2003\tSkill3\t0\t0\t0\t0\t0\t3\t1\t10\t26\t600\t300\t7000\n"
    "2004\t2004\t召唤灵兽\t2\t20\ti\tSkill_2004\tSkill4\t0\t0\t0\t0\t0\t1\t1\t11\t34\t700\t300\t9000\n"
    "2005\t2005\t箭雨\t2\t30\ti\tSkill_2005\tSkill5\t0\t0\t1\t0\t0\t2\t3\t12\t42\t800\t300\t11000\n"
    "2006\t2006\t追魂箭\t2\t40\ti\tSkill_2006\tSkill6\t0\t0\t0\t0\t0\t3\t1\t13\t50\t900\t300\t13000\n";
// The header is kept apart from the rows so that a test can load a table with other rows under the
// same columns, as the missing-buff test does with the bleed alone.
constexpr const char* kBuffColumns = "Id\tname\ticon\ttype\tgain\tdesc\teffectType\tactionTime\tvisible\n";
// The actionTime here is not what the scripts' buffs last: the slow's row says 3000 and the tests
// expect 10000, the companion raise's row says 10000 and they expect 8000. The duration a script
// passes wins, so a buff that took its row's time by mistake would show up.
constexpr const char* kHunterBuffs =
    "3\t流血\tb\t3\t0\td\t3\t5000\t1\n"
    "4\t魔法盾\tb\t4\t1\td\t4\t10000\t1\n"
    "6\t减速\tb\t6\t0\td\t6\t3000\t1\n"
    "7\t减攻击\tb\t7\t0\td\t7\t5000\t1\n"
    "8\t减护甲\tb\t8\t0\td\t8\t5000\t1\n"
    "9\t召唤加强\tb\t9\t1\td\t9\t10000\t1\n"
    "101\t击退\tb\t101\t0\td\t101\t500\t0\n";

// Hands out the damages and rolls a test queued and records what the script asked; the
// blow is applied by the real rules. A draw with nothing queued fails the test.
class ScriptedRules final : public HitRules {
public:
    // The arguments of one damage request, without the two combat states. Tests compare them with
    // the expected rate, fixed damage and armour share, which the queued damage itself does not
    // depend on.
    struct DamageCall {
        int32_t skillId;
        BattleType::attackType type;
        float addRate;
        int32_t fixDmg;
        float armorRate;
    };
    // Both queues are used from the front, one entry per draw. Entries left over raise no failure
    // by themselves, so a test that needs a draw to have happened must check for it.
    std::deque<int64_t> damages;
    std::deque<Result> rolls;
    std::vector<DamageCall> damageCalls;
    std::vector<bool> bleedingAtRoll;  // whether the target bled when each roll was drawn

    // The request is recorded before the queue is looked at, so even an unexpected one can be seen
    // in damageCalls. ADD_FAILURE does not stop the test; the 0 lets the script run on to its end.
    int64_t Damage(const BattleRole&, BattleRole&, int32_t skillId, BattleType::attackType type,
                   float addRate, int32_t fixDmg, float armorRate) override {
        damageCalls.push_back({skillId, type, addRate, fixDmg, armorRate});
        if (damages.empty()) {
            ADD_FAILURE() << "unexpected damage draw";
            return 0;
        }
        const int64_t d = damages.front();
        damages.pop_front();
        return d;
    }
    Result Roll(const BattleRole&, const BattleRole& target, int32_t, BattleType::attackType) override {
        // The buff is looked up while the script is still running, which is what makes the order
        // of bleed and roll visible. After the script has returned, both orders could leave the
        // same buffs on the target.
        bleedingAtRoll.push_back(target.getBuff(Const::buff::流血) != nullptr);
        if (rolls.empty()) {
            ADD_FAILURE() << "unexpected roll";
            return Result::RESULT_MISS;
        }
        const Result r = rolls.front();
        rolls.pop_front();
        return r;
    }
};

// Builds a new script on the given rules instead of taking the registry's, so a test controls
// every draw. The rules must outlive the script, hence they are declared first in the tests. An id
// outside 2001 to 2006 gives null, which the callers do not expect.
std::unique_ptr<SkillHandler> Make(int32_t id, HitRules& rules) {
    switch (id) {
        case 2001:
            return std::make_unique<SkillHandler_2001>(rules);
        case 2002:
            return std::make_unique<SkillHandler_2002>(rules);
        case 2003:
            return std::make_unique<SkillHandler_2003>(rules);
        case 2004:
            return std::make_unique<SkillHandler_2004>(rules);
        case 2005:
            return std::make_unique<SkillHandler_2005>(rules);
        case 2006:
            return std::make_unique<SkillHandler_2006>(rules);
        default:
            return nullptr;
    }
}

class HunterSkillsTest : public BattleTest {
protected:
    // The base fixture is set up first, because LoadTables writes through its assets_.
    void SetUp() override {
        BattleTest::SetUp();
        LoadTables(std::string(kBuffColumns) + kHunterBuffs);
    }
    // May be called again inside a test to replace the buff table; both tables are written before
    // the base reads them.
    void LoadTables(const std::string& buffs) {
        assets_.WriteTable("Skill_Cfg", kHunterSkillCfg);
        assets_.WriteTable("buff", buffs);
        // The qualified name is needed: this class's one-argument LoadTables hides the base's.
        BattleTest::LoadTables();
    }
    // A hunter that knows `skill` at `level`, with `bonus` levels for all hunter skills.
    static std::shared_ptr<BattleRole> Hunter(int32_t skill, int32_t level, int32_t bonus = 0) {
        auto role = Role({{Const::attr::HP, 1000}}, {{skill, level}});
        // Key 2000 stands for the whole group of hunter skills and adds to the learnt level: level
        // 1 with a bonus of 2 acts as level 3, so 2002's fixed damage is 61 + 2 × 25 = 111.
        if (bonus) role->attribute.addSkill(2000, bonus);
        return role;
    }
};

// One buff expected after a script has run: on which of the three combat states, its first
// argument, and its full duration in milliseconds.
struct BuffWant {
    enum Who { Target, Caster, Summon } who;
    Const::buff id;
    int32_t arg1;
    float ms;
};

TEST_F(HunterSkillsTest, EachScriptAsksForItsRatesAndWritesItsBuffsAtLevelOneAndTheLast) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t level;
        int32_t bonus;
        // The number of the shot within one cast, counted from 1. It matters for 2005, where arrow
        // 1 slows, 2 lowers attack, 3 lowers armour and a fourth adds nothing.
        int32_t index;
        bool withSummon;
        bool damages;  // asks the rules for one damage and one roll
        // The share added to a full blow, so it is negative for skills below 100 %: 2003 at level
        // 1 has 2024 / 10000 - 1 = -0.7976, and 2001 has 15100 / 10000 - 1 = 0.51.
        float addRate;
        int32_t fixDmg;
        // Zero or negative, as the ignored share is taken off the armour: 345 / 10000 gives
        // -0.0345.
        float armorRate;
        // The buff named in the result, which is separate from the buffs written to a combat
        // state: 2002 reports the knockback and yet leaves the target's buff list empty.
        Const::buff resultBuff;
        // The complete list, since the total is checked as well; a buff missing here fails the
        // case. For 2005 the amounts grow by 25 a level: attack down 500 + 25 × 1 = 525 and 500 +
        // 25 × 20 = 1000.
        std::vector<BuffWant> buffs;
    };
    using B = Const::buff;
    // Worked from the constants: addRate = R / 10000 - 1, armour = -share / 10000.
    const Case cases[] = {
        {"2001 level 1: 151 %, +30, 3.45 % armour ignored",
         2001,
         1,
         0,
         1,
         false,
         true,
         0.51f,
         30,
         -0.0345f,
         B::None,
         {}},
        {"2001 level 20: 170 %, +258, 12 %", 2001, 20, 0, 1, false, true, 0.7f, 258, -0.12f, B::None, {}},
        {"2002 level 1: 181.2 %, +61, knockback", 2002, 1, 0, 1, false, true, 0.812f, 61, 0.0f, B::击退, {}},
        {"2002 level 20: 204 %, +536", 2002, 20, 0, 1, false, true, 1.04f, 536, 0.0f, B::击退, {}},
        {"2002 level 1 with 2 bonus levels counts as 3",
         2002,
         1,
         2,
         1,
         false,
         true,
         0.836f,
         111,
         0.0f,
         B::击退,
         {}},
        {"2003 level 1: 20.24 %, +20, a 5 s bleed of the damage",
         2003,
         1,
         0,
         1,
         false,
         true,
         -0.7976f,
         20,
         0.0f,
         B::击退,
         {{BuffWant::Target, B::流血, 40, 5000.0f}}},
        {"2003 level 20: 24.8 %, +58",
         2003,
         20,
         0,
         1,
         false,
         true,
         -0.752f,
         58,
         0.0f,
         B::击退,
         {{BuffWant::Target, B::流血, 40, 5000.0f}}},
        {"2005 level 1 arrow 1: 54.8 %, +19, slow 50000",
         2005,
         1,
         0,
         1,
         false,
         true,
         -0.452f,
         19,
         0.0f,
         B::减速,
         {{BuffWant::Target, B::减速, 50000, 10000.0f}}},
        {"2005 level 1 arrow 2: attack down 525",
         2005,
         1,
         0,
         2,
         false,
         true,
         -0.452f,
         19,
         0.0f,
         B::减攻击,
         {{BuffWant::Target, B::减攻击, 525, 10000.0f}}},
        {"2005 level 1 arrow 3: armour down 2025",
         2005,
         1,
         0,
         3,
         false,
         true,
         -0.452f,
         19,
         0.0f,
         B::减护甲,
         {{BuffWant::Target, B::减护甲, 2025, 10000.0f}}},
        {"2005 level 1 arrow 4: nothing more", 2005, 1, 0, 4, false, true, -0.452f, 19, 0.0f, B::None, {}},
        {"2005 level 20 arrow 1: 70 %, +171",
         2005,
         20,
         0,
         1,
         false,
         true,
         -0.3f,
         171,
         0.0f,
         B::减速,
         {{BuffWant::Target, B::减速, 50000, 10000.0f}}},
        {"2005 level 20 arrow 2: attack down 1000",
         2005,
         20,
         0,
         2,
         false,
         true,
         -0.3f,
         171,
         0.0f,
         B::减攻击,
         {{BuffWant::Target, B::减攻击, 1000, 10000.0f}}},
        {"2005 level 20 arrow 3: armour down 2500",
         2005,
         20,
         0,
         3,
         false,
         true,
         -0.3f,
         171,
         0.0f,
         B::减护甲,
         {{BuffWant::Target, B::减护甲, 2500, 10000.0f}}},
        {"2004 hits nothing", 2004, 20, 0, 1, true, false, 0, 0, 0, B::None, {}},
        {"2006 level 1: +3004 for 8 s on hunter and companion",
         2006,
         1,
         0,
         1,
         true,
         false,
         0,
         0,
         0,
         B::None,
         {{BuffWant::Caster, B::召唤加强, 3004, 8000.0f}, {BuffWant::Summon, B::召唤加强, 3004, 8000.0f}}},
        {"2006 level 20 without a companion: the hunter alone",
         2006,
         20,
         0,
         1,
         false,
         false,
         0,
         0,
         0,
         B::None,
         {{BuffWant::Caster, B::召唤加强, 3080, 8000.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRules rules;
        // A fixed 40 whatever the rate, so the hit points and the bleed can be predicted without
        // the damage formula. Cases that deal no damage get the queue too and must leave it
        // untouched.
        rules.damages = {40};
        rules.rolls = {Result::RESULT_HIT};
        auto script = Make(c.id, rules);
        auto caster = Hunter(c.id, c.level, c.bonus);
        auto target = Role({{Const::attr::HP, 1000}});
        auto summon = Role({{Const::attr::HP, 500}});
        // The companion exists in each case but is passed only when the case asks for it, so its
        // buffs can be counted in the total either way.
        const std::optional<SkillResult> result =
            script->doSkillAction(caster.get(), target.get(), c.index, c.withSummon ? summon.get() : nullptr);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->buff, c.resultBuff);
        if (c.damages) {
            ASSERT_EQ(rules.damageCalls.size(), 1u);
            const auto& call = rules.damageCalls[0];
            EXPECT_EQ(call.skillId, c.id);
            EXPECT_EQ(call.type, BattleType::attackType::ATTACK_PHY);
            // The rates come from single-precision division, so they are compared within a few
            // units in the last place and not bit by bit.
            EXPECT_FLOAT_EQ(call.addRate, c.addRate);
            EXPECT_EQ(call.fixDmg, c.fixDmg);
            EXPECT_FLOAT_EQ(call.armorRate, c.armorRate);
            // Together with Roll failing on an empty queue, this proves exactly one roll: none
            // would leave the entry, a second would report a failure.
            EXPECT_TRUE(rules.rolls.empty());
            EXPECT_EQ(result->dmg, 40);
            EXPECT_EQ(result->popDamage, "40");
            EXPECT_EQ(result->result, Result::RESULT_HIT);
            EXPECT_EQ(target->hp, 960);
        } else {
            EXPECT_TRUE(rules.damageCalls.empty());
            // Scripts that strike nobody return the default result, which reads as a miss without
            // text.
            EXPECT_EQ(result->result, Result::RESULT_MISS);
            EXPECT_EQ(result->popDamage, "");
            EXPECT_EQ(target->hp, 1000);
        }
        size_t written = 0;
        for (const BuffWant& want : c.buffs) {
            const BattleRole& on = want.who == BuffWant::Target   ? *target
                                   : want.who == BuffWant::Caster ? *caster
                                                                  : *summon;
            const model::BattleBuff* buff = on.getBuff(want.id);
            ASSERT_NE(buff, nullptr) << static_cast<int>(want.id);
            EXPECT_EQ(buff->buffArg1, want.arg1);
            // No engine step runs between the cast and this check, so the remaining time is still
            // the full duration.
            EXPECT_FLOAT_EQ(buff->buffRound, want.ms);
            ++written;
        }
        // Catches buffs that nobody listed, on any of the three states. For 2006 with a companion
        // the sum is 0 + 1 + 1 = 2; for 2002 it is 0.
        EXPECT_EQ(target->buffs.size() + caster->buffs.size() + summon->buffs.size(), written);
    }
}

TEST_F(HunterSkillsTest, TheBleedIsAttachedBeforeTheRollAtThePreRollAmount) {
    // The two results that would expose a bleed attached after the roll: on a critical it could
    // carry 72 in place of 40, and on a miss it could be absent.
    for (const Result roll : {Result::RESULT_CRIT, Result::RESULT_MISS}) {
        SCOPED_TRACE(static_cast<int>(roll));
        ScriptedRules rules;
        rules.damages = {40};
        rules.rolls = {roll};
        SkillHandler_2003 script(rules);
        auto caster = Hunter(2003, 1);
        auto target = Role({{Const::attr::HP, 1000}});
        const SkillResult result = *script.doSkillAction(caster.get(), target.get(), 1, nullptr);
        // One entry means one roll, and true means that the bleed was already on the target when
        // it was drawn.
        ASSERT_EQ(rules.bleedingAtRoll, std::vector<bool>{true});
        EXPECT_EQ(target->getBuff(Const::buff::流血)->buffArg1, 40);  // not raised, not dropped
        EXPECT_EQ(result.buff, Const::buff::击退);
        // A critical raises the hit alone (× 1.8); a miss applies nothing.
        EXPECT_EQ(target->hp, roll == Result::RESULT_CRIT ? 1000 - 72 : 1000);
    }
}

TEST_F(HunterSkillsTest, TheArrowsResultBuffIsSetEvenWhenTheBuffTableLacksTheBuff) {
    // Replaces the table from SetUp with one that has no rows for 6, 7 and 8, the three buffs the
    // arrows attach.
    LoadTables(std::string(kBuffColumns) + "3\t流血\tb\t3\t0\td\t3\t5000\t1\n");
    const struct {
        int32_t index;
        Const::buff buff;
    } arrows[] = {{1, Const::buff::减速}, {2, Const::buff::减攻击}, {3, Const::buff::减护甲}};
    for (const auto& arrow : arrows) {
        SCOPED_TRACE(arrow.index);
        ScriptedRules rules;
        rules.damages = {40};
        rules.rolls = {Result::RESULT_HIT};
        SkillHandler_2005 script(rules);
        auto caster = Hunter(2005, 1);
        auto target = Role({{Const::attr::HP, 1000}});
        EXPECT_EQ(script.doSkillAction(caster.get(), target.get(), arrow.index, nullptr)->buff, arrow.buff);
        // A buff without a row is not attached, so the result is the one place where the arrow's
        // effect still appears.
        EXPECT_TRUE(target->buffs.empty());
    }
}

TEST_F(HunterSkillsTest, WithoutTheCombatStatesItNeedsAScriptGivesTheDefaultAndChangesNothing) {
    for (int32_t id = 2001; id <= 2006; ++id) {
        SCOPED_TRACE(id);
        // Nothing is queued, so a script that asks for a damage or a roll before checking its
        // combat states fails here.
        ScriptedRules rules;
        auto script = Make(id, rules);
        auto caster = Hunter(id, 3);
        auto target = Role({{Const::attr::HP, 1000}});
        const bool selfBuff = id == 2006;
        // First without a caster, then without a target. The casts give both pairs the same type,
        // which the braced list needs; a bare nullptr would make them differ.
        for (const auto& [c, t] : {std::pair{static_cast<BattleRole*>(nullptr), target.get()},
                                   std::pair{caster.get(), static_cast<BattleRole*>(nullptr)}}) {
            const std::optional<SkillResult> result = script->doSkillAction(c, t, 1, nullptr);
            ASSERT_TRUE(result.has_value());  // a result, so the battle does not fall back to a plain hit
            EXPECT_EQ(result->result, Result::RESULT_MISS);
            EXPECT_EQ(result->popDamage, "");
            EXPECT_EQ(result->buff, Const::buff::None);
        }
        EXPECT_TRUE(rules.damageCalls.empty());
        EXPECT_EQ(target->hp, 1000);
        EXPECT_TRUE(target->buffs.empty());
        // Counted after both calls: 2006 writes nothing without a caster and one buff without a
        // target. 2004 writes no buff in either call.
        EXPECT_EQ(caster->buffs.size(), selfBuff ? 1u : 0u);  // a self-buff needs only its caster
    }
}

TEST_F(HunterSkillsTest, DescriptionsAtLevelOneShowTheNumbersOfTheirTexts) {
    const struct {
        int32_t id;
        const char* text;
    } cases[] = {
        {2001,
         "造成[color=#ffff00]151.00[/color]%攻击+[color=#ffff00]30[/color]伤害，无视目标[color=#ffff00]3.45[/"
         "color]%护甲"},
        {2002,
         "对最多[color=#ffff00]2[/color]个目标造成造成[color=#ffff00]181.20[/color]%*攻击+[color=#ffff00]61[/"
         "color]伤害，可以贯穿目标，并击退一段距离"},
        {2003,
         "对最多[color=#ffff00]3[/color]个目标造成每秒[color=#ffff00]20.24[/color]%攻击+[color=#ffff00]20[/"
         "color]伤害，持续[color=#ffff00]5[/color]秒，可以贯穿目标，并击退一段距离"},
        {2004,
         "召唤1个骷髅战士，召唤物额外增加的基础属性与角色攻击有关，具有英雄[color=#ffff00]60.60[/"
         "color]%的攻击和血量"},
        {2005,
         "连续射出[color=#ffff00]3[/color]根箭，每个箭造成[color=#ffff00]54.80[/color]%+[color=#ffff00]19[/"
         "color]伤害，第一个减少500.00%移动速度，持续10秒，第二个减少[color=#ffff00]5.25%[/"
         "color]攻击，持续10秒，，第三个减少[color=#ffff00]20.25%[/color]护甲，持续10秒"},
        {2006, "你和你的宠物伤害提升[color=#ffff00]30.04%[/color]，持续[color=#ffff00]8.00[/color]秒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The registry's own script, as the cultivation screen asks it.
        SkillHandler* script = SkillHandlerManager::getInstance().getSkillHandler(c.id);
        ASSERT_NE(script, nullptr);
        // The whole text is compared, colour tags and decimals included. The target counts 2 and 3
        // of 2002 and 2003 equal multipleHit in the skill rows above, and the 60.60 of 2004 is its
        // rate of 6060 in hundredths of a percent.
        EXPECT_EQ(script->GetSkillDesc(1), c.text);
    }
}

TEST_F(HunterSkillsTest, TheSummonsShareGrowsBy60PerLevel) {
    // The rate is in ten-thousandths, 6000 + 60 × level: level 20 gives 6000 + 1200 = 7200. Level
    // 0 is the base share.
    EXPECT_EQ(SkillHandler_2004::GetRate(0), 6000);
    EXPECT_EQ(SkillHandler_2004::GetRate(1), 6060);
    EXPECT_EQ(SkillHandler_2004::GetRate(20), 7200);
    // The summoning object has a rate function of its own, which must follow the same line as the
    // script's: 6000 + 60 × 5 = 6300.
    EXPECT_EQ(SummonSkill::GetRate(5), 6300);
}

// On the real combat rules: the caster hits for exactly 100 and always crits (critical
// rating 100000 against the constant 300: 0.997 above every roll of 0.99 or less).
TEST_F(HunterSkillsTest, ARegisteredBleedingShotCritsTheHitButNotTheBleedAndOutlastsAShield) {
    const struct {
        const char* name;
        // The amount the shield can still absorb, kept in the buff's first argument; 0 means that
        // the target gets no shield.
        int32_t shield;
        int64_t hpAfter;
        int32_t shieldAfter;
    } cases[] = {
        // 100 × 0.2024 + 20 = 40 (pre-roll, the bleed); × 1.8 = 72 on the critical.
        {"no shield", 0, 1000 - 72, 0},
        {"a shield absorbs the hit, down to 1", 500, 999, 500 - 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Equal minimum and maximum damage take the spread out of the blow, and the high hit
        // rating keeps it from missing, so the sums above come out exactly.
        auto caster = Role({{Const::attr::HP, 1000},
                            {Const::attr::MINDMG, 100},
                            {Const::attr::MAXDMG, 100},
                            {Const::attr::HIT, 100000},
                            {Const::attr::CRITICAL, 100000}},
                           {{2003, 1}});
        auto target = Role({{Const::attr::HP, 1000}});
        // The shield must be on the target before the cast. Using the returned buff directly
        // relies on row 4 being in the buff table.
        if (c.shield) target->attachBuff(Const::buff::魔法盾, 10000, false)->buffArg1 = c.shield;
        // Goes through the registered script and the real rules, so nothing is queued here.
        const SkillResult result = SkillUtil::CalcSkillEffect(caster.get(), 2003, target.get(), 1, nullptr);
        EXPECT_EQ(result.result, Result::RESULT_CRIT);
        // The result keeps the damage before the critical, although 72 is what the target or its
        // shield loses.
        EXPECT_EQ(result.dmg, 40);
        EXPECT_EQ(result.buff, Const::buff::击退);
        EXPECT_EQ(target->hp, c.hpAfter);
        ASSERT_NE(target->getBuff(Const::buff::流血), nullptr);
        // The shield takes the blow but does not keep the bleed off, and the bleed's amount is the
        // same with and without it.
        EXPECT_EQ(target->getBuff(Const::buff::流血)->buffArg1, 40);
        if (c.shield) {
            EXPECT_EQ(target->getBuff(Const::buff::魔法盾)->buffArg1, c.shieldAfter);
        }
    }
}

// The hunter's buff skill object, as its AI fires it: the hunter and then its companion
// are raised, each by 3004 (level 1) for 8 s.
TEST_F(HunterSkillsTest, TheDamageBuffObjectRaisesTheHunterAndItsCompanion) {
    engine::GameObject& hunter = Fighter("Player", {}, Hunter(2006, 1), 1);
    hunter.Add<fixture::TestController>();
    // Fires one buff object: its status receives the caster and the skill row before BuffSkill is
    // added, and the step then lets the object act. Each call makes a new object.
    auto cast = [&] {
        engine::GameObject& object = engine::World::Create("Buff");
        object.Add<BulletStatus>().Setting(StatusOf(hunter).battleRole,
                                           gamedata::Skill_CfgDBModel::Instance().Get(2006), "Player",
                                           &hunter, 1);
        object.Add<BuffSkill>();
        app_.Step();
    };
    // The controller has no minion yet, so this first cast also covers a hunter on its own.
    cast();
    const model::BattleBuff* own = StatusOf(hunter).battleRole->getBuff(Const::buff::召唤加强);
    ASSERT_NE(own, nullptr);
    // The raise is 3000 + 4 × level: 3004 at level 1, and 3080 at level 20 in the table of cases
    // above.
    EXPECT_EQ(own->buffArg1, 3004);

    engine::GameObject& companion = Fighter("Ally", {2.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 10}}), 2);
    // The companion is found through the hunter's controller, so it has to be set before the
    // second cast.
    hunter.Get<fixture::TestController>()->minion = &companion;
    cast();
    const model::BattleBuff* its = StatusOf(companion).battleRole->getBuff(Const::buff::召唤加强);
    ASSERT_NE(its, nullptr);
    EXPECT_EQ(its->buffArg1, 3004);
    // A lower bound and not exactly 8000, because the engine step of the cast may already have
    // used up some of the time.
    EXPECT_GT(its->buffRound, 7900.0f);
    EXPECT_EQ(StatusOf(hunter).battleRole->buffs.size(), 1u);  // refreshed, not added
}

}  // namespace
}  // namespace arpg::battle::skills
