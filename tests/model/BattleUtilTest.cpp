/*
 * Follows a blow through the combat rules: the hit and critical chances, the rolls made against
 * them, the damage after armour and defence, and what life and shield lose. The choice of the next
 * skill is tested last. Expected figures are worked by hand from the fixture's small tables. Where
 * chance plays a part, a test seeds the shared generator, draws the numbers itself and seeds again
 * with the same value, so the rules see those very numbers. The count and order of draws are thus
 * part of what is tested.
 */
#include "model/BattleUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "CombatFixture.h"
#include "gamedata/SkillTables.h"
#include "model/KelmRand.h"

namespace arpg::model {
namespace {

using A = Const::attr;
using Result = BattleType::attackResult;
using fixture::CombatTest;
constexpr auto kPhy = BattleType::attackType::ATTACK_PHY;
constexpr auto kMag = BattleType::attackType::ATTACK_MAG;

class BattleUtilTest : public CombatTest {};

TEST_F(BattleUtilTest, HitAndCriticalChances) {
    struct Case {
        const char* name;
        int32_t attackerLevel;
        int64_t hit, critical;
        int32_t defenderLevel;
        int64_t dodge, resilience;
        // The critical chance is C/(C+300) - R/(R+100) plus the same level share: critical 100
        // gives 100/400 = 0.25. The extra 0.2 starts above ten levels, so level 11 against 1 gets
        // 0.16 and level 12 gets 0.376. It has no floor, unlike the hit rate: the last case works
        // out at 0.1 - 0.16 = -0.06 for the hit and is raised to 0.1, while the critical stays at
        // -0.16.
        float hitRate, critRate;
    };
    // Level-1 constants: hit 100, dodge 100, critical 300, resilience 100; row 102 (any level
    // without a row) has hit 300. Worked by hand: hit = H/(H+100) + 1 - Dg/(Dg+100) + 1.6 x dL%.
    const Case cases[] = {
        {"equal ratings hit for sure", 1, 100, 0, 1, 100, 0, 1.0f, 0.0f},
        {"critical against resilience", 1, 100, 300, 1, 100, 100, 1.0f, 0.5f - 0.5f},
        {"a quarter of critical", 1, 0, 100, 1, 100, 0, 0.5f, 0.25f},
        {"ten levels above: no bonus", 11, 100, 0, 1, 100, 0, 1.16f, 0.16f},
        // Level 12 has no row: row 102 (hit 300) stands in, so H = 300 is half of it.
        {"eleven levels above: +0.2", 12, 300, 0, 1, 100, 0, 1.176f, 0.176f + 0.2f},
        {"far below: hit floored at 0.1", 1, 0, 0, 11, 900, 0, 0.1f, -0.16f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = Fighter(c.attackerLevel, {{A::HIT, c.hit}, {A::CRITICAL, c.critical}});
        const auto d = Fighter(c.defenderLevel, {{A::DODGE, c.dodge}, {A::RESILIENCE, c.resilience}});
        EXPECT_NEAR(BattleUtil::calcHitRate(*a, *d), c.hitRate, 1e-6f);
        EXPECT_NEAR(BattleUtil::calcCritRate(*a, *d), c.critRate, 1e-6f);
    }
}

TEST_F(BattleUtilTest, EqualRatingsNeverMiss) {
    // 100/200 + 1 - 100/200 is exactly 1, so no roll may miss. The fixture's seed makes the 2000
    // blows the same on each run.
    const auto a = Fighter(1, {{A::HIT, 100}});
    const auto d = Fighter(1, {{A::DODGE, 100}});
    for (int i = 0; i < 2000; ++i)
        ASSERT_NE(BattleUtil::calcAttackResult(a.get(), d.get(), 0, kPhy), Result::RESULT_MISS);
}

// Hit chance 0.5 and critical chance 0.25: the two rolls are separate draws of the run's
// generator, the hit's first, and each call takes exactly those two.
TEST_F(BattleUtilTest, HitThenCriticalAreTwoDrawsInOrder) {
    // The attacker has no hit rating, so the hit chance is 0 + 1 - 100/200 = 0.5. The critical
    // chance is 100/(100+300) = 0.25.
    const auto a = Fighter(1, {{A::CRITICAL, 100}});
    const auto d = Fighter(1, {{A::DODGE, 100}});
    std::set<Result> seen;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        RandomHelper::Seed(seed);
        const int32_t r1 = KelmRand::randInt(100);
        const int32_t r2 = KelmRand::randInt(100);
        // The third number shows where the generator must stand after the call. It also catches a
        // rule that skips the critical roll after a miss, when that roll no longer matters.
        const int32_t next = KelmRand::randInt(100);
        // The limits belong to the better outcome: a first draw of exactly 50 still hits, and a
        // second draw of exactly 25 is still critical.
        const Result expected = r1 > 50    ? Result::RESULT_MISS
                                : r2 <= 25 ? Result::RESULT_CRIT
                                           : Result::RESULT_HIT;
        RandomHelper::Seed(seed);
        ASSERT_EQ(BattleUtil::calcAttackResult(a.get(), d.get(), 0, kPhy), expected) << "seed " << seed;
        ASSERT_EQ(KelmRand::randInt(100), next) << "seed " << seed;
        seen.insert(expected);
    }
    EXPECT_EQ(seen.size(), 3u);  // every branch was taken
}

TEST_F(BattleUtilTest, MissingRoleIsAMissWithoutDraws) {
    const auto a = Fighter(1, {});
    RandomHelper::Seed(5);
    const int32_t first = KelmRand::randInt(100);
    RandomHelper::Seed(5);
    EXPECT_EQ(BattleUtil::calcAttackResult(a.get(), nullptr, 0, kPhy), Result::RESULT_MISS);
    EXPECT_EQ(BattleUtil::calcAttackResult(nullptr, a.get(), 0, kPhy), Result::RESULT_MISS);
    // Had either call drawn a number, the generator would have moved on from where the seed put
    // it.
    EXPECT_EQ(KelmRand::randInt(100), first);
}

TEST_F(BattleUtilTest, DamageOfABlow) {
    struct Case {
        const char* name;
        BattleType::attackType type;
        int64_t damage;      // minimum = maximum damage
        // Without armour break the armour counts twice, so 95 becomes 190. Break works against
        // that factor of 2 through break/(break+100): 100 lowers it to 1.5, and as the share stays
        // below 1, break alone cannot bring it down to 1.
        int64_t armorBreak;  // attacker's 1007
        int64_t armor, phyDef, magDef;
        // A share added to 1, so 0.5 means one and a half times the damage. The flat part comes
        // after the rates and is not reduced by armour: 375 + 7 = 382.
        float addRate;
        int32_t fixDmg;
        float armorRate;
        int64_t expected;
    };
    // Level-1 constants: armour, defences 10, armour-break and penetration 100. Worked by hand:
    // e = (2 - break/(break+100) + armorRate) x armour, ar = e/(e+10); dr = def/(def+10).
    const Case cases[] = {
        // ar = 190/200 = 0.95: the physical floor 1 - 0.9f = 0.100000024 shows at 1e8 as 10000002.
        {"physical armour floor", kPhy, 100'000'000, 0, 95, 0, 0, 0, 0, 0, 10'000'002},
        // The same ratio in a magic blow: 1 - 0.95f = 0.050000012, so 5000001.
        {"magic has no armour floor", kMag, 100'000'000, 0, 95, 0, 0, 0, 0, 0, 5'000'001},
        // dr = 95/105 > 0.9: the defence floor holds for magic too.
        {"magic defence floor", kMag, 100'000'000, 0, 0, 0, 95, 0, 0, 0, 10'000'002},
        // ar = 10/20, dr = 10/20: 1.5 x 0.25 x 1000 + 7.
        {"rates and flat part", kPhy, 1000, 0, 5, 10, 0, 0.5f, 7, 0, 382},
        // Physical defence does not guard against magic: ar = 0.5 only.
        {"magic ignores physical defence", kMag, 1000, 0, 5, 10, 0, 0, 0, 0, 500},
        // break share 0.5: e = 1.5 x 20 = 30, ar = 0.75.
        {"armour break", kPhy, 1000, 100, 20, 0, 0, 0, 0, 0, 250},
        // armorRate -0.5: e = 1.5 x 20 again.
        {"armour ignore share", kPhy, 1000, 0, 20, 0, 0, 0, 0, -0.5f, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Equal bounds leave the damage draw a single outcome, so these cases need no seed.
        const auto a =
            Fighter(1, {{A::MINDMG, c.damage}, {A::MAXDMG, c.damage}, {A::BUFF_AVOID_ARMOR, c.armorBreak}});
        const auto d = Fighter(1, {{A::ARMOR, c.armor}, {A::PHYDEF, c.phyDef}, {A::MAGDEF, c.magDef}});
        EXPECT_EQ(
            BattleUtil::calcAttackAttrDamage(a.get(), d.get(), 0, c.type, c.addRate, c.fixDmg, c.armorRate),
            c.expected);
    }
}

TEST_F(BattleUtilTest, DamageIsDrawnBelowTheMaximum) {
    const auto a = Fighter(1, {{A::MINDMG, 100}, {A::MAXDMG, 200}});
    const auto d = Fighter(1, {});
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        RandomHelper::Seed(seed);
        const int32_t drawn = KelmRand::randInt(100, 200);
        RandomHelper::Seed(seed);
        // The defender has neither armour nor defences, so nothing is taken off and the result
        // must be the drawn number itself.
        ASSERT_EQ(BattleUtil::calcAttackAttrDamage(a.get(), d.get(), 0, kPhy, 0, 0, 0), drawn);
    }
}

TEST_F(BattleUtilTest, DamageThatCannotBeWorkedOutIsOne) {
    const auto a = Fighter(1, {{A::MINDMG, 100}, {A::MAXDMG, 100}});
    // Armour -5: e = -10 and e + 10 = 0, so the ratio is not a number.
    const auto broken = Fighter(1, {{A::ARMOR, -5}});
    EXPECT_EQ(BattleUtil::calcAttackAttrDamage(a.get(), broken.get(), 0, kPhy, 0, 0, 0), 1);
    // A missing defender gives 0, which differs from the 1 for a blow whose numbers cannot be
    // worked out.
    EXPECT_EQ(BattleUtil::calcAttackAttrDamage(a.get(), nullptr, 0, kPhy, 0, 0, 0), 0);

    // No row for the level and no row 102.
    gamedata::battleParameterDBModel::Instance().UnLoadData();
    // The new table holds level 1 alone. The attacker of level 50 then finds neither its own row
    // nor the fallback, while the defender still has one. The fixture's TearDown resets the
    // tables, so later tests do not see this one.
    assets_.WriteTable("battleParameter", "Id\tarmor\n1\t10\n");
    gamedata::battleParameterDBModel::Instance().LoadData();
    const auto high = Fighter(50, {{A::MINDMG, 100}, {A::MAXDMG, 100}});
    const auto d = Fighter(1, {});
    EXPECT_EQ(BattleUtil::calcAttackAttrDamage(high.get(), d.get(), 0, kPhy, 0, 0, 0), 1);
    // The rolls take neither: a plain hit, both numbers still drawn.
    RandomHelper::Seed(9);
    (void)KelmRand::randInt(100);
    (void)KelmRand::randInt(100);
    const int32_t third = KelmRand::randInt(100);
    RandomHelper::Seed(9);
    EXPECT_EQ(BattleUtil::calcAttackResult(high.get(), d.get(), 0, kPhy), Result::RESULT_HIT);
    EXPECT_EQ(KelmRand::randInt(100), third);
}

TEST_F(BattleUtilTest, ApplyingABlow) {
    struct Case {
        const char* name;
        Result result;
        int64_t damage;
        // In ten-thousandths, added to the critical factor of 1.8: 5000 is 0.5, so 100 x 2.3 =
        // 230.
        int64_t critBonus;  // attacker's 1010
        // The shield takes its part after the critical factor: 180 against 100 leaves 80. A blow
        // it absorbs whole still costs 1 life, so 60 against 100 gives 999 life and a shield of
        // 40.
        int32_t shield;     // 0: no shield
        std::string text;
        int64_t hpAfter;
        int32_t shieldAfter;
    };
    const Case cases[] = {
        {"plain hit", Result::RESULT_HIT, 60, 0, 0, "60", 940, 0},
        {"critical 100 does 180", Result::RESULT_CRIT, 100, 0, 0, "暴击 180", 820, 0},
        {"critical damage bonus", Result::RESULT_CRIT, 100, 5000, 0, "暴击 230", 770, 0},
        {"shield 100 takes a blow of 60", Result::RESULT_HIT, 60, 0, 100, "1", 999, 40},
        {"shield 100 against 150", Result::RESULT_HIT, 150, 0, 100, "50", 950, 0},
        {"shield after the critical", Result::RESULT_CRIT, 100, 0, 100, "暴击 80", 920, 0},
        {"a miss changes nothing", Result::RESULT_MISS, 500, 0, 100, "闪避", 1000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = Fighter(1, {{A::BUFF_CRITICAL_DAMAGE, c.critBonus}});
        const auto d = Fighter(1, {{A::HP, 1000}});
        BattleBuff* shield = nullptr;
        if (c.shield > 0) {
            shield = d->attachBuff(Const::buff::魔法盾, 10, false);
            ASSERT_NE(shield, nullptr);
            shield->buffArg1 = c.shield;
        }
        // The text shows the damage that got past the shield, not the amount passed in: 150
        // against 100 reads 50. A miss returns its own word and touches neither life nor shield.
        EXPECT_EQ(BattleUtil::notifyDamageAttack(a.get(), d.get(), 0, c.damage, c.result), c.text);
        EXPECT_EQ(d->getHp(), c.hpAfter);
        if (shield) {
            EXPECT_EQ(shield->buffArg1, c.shieldAfter);
        }
    }
}

TEST_F(BattleUtilTest, ExpiredShieldAndMissingRoles) {
    const auto a = Fighter(1, {});
    const auto d = Fighter(1, {{A::HP, 1000}});
    // Attached with 0 rounds, the shield is in the list but already run out. The blow of 60 passes
    // in full and the shield keeps its 100.
    BattleBuff* shield = d->attachBuff(Const::buff::魔法盾, 0, false);
    ASSERT_NE(shield, nullptr);
    shield->buffArg1 = 100;
    EXPECT_EQ(BattleUtil::notifyDamageAttack(a.get(), d.get(), 0, 60, Result::RESULT_HIT), "60");
    EXPECT_EQ(shield->buffArg1, 100);
    EXPECT_EQ(BattleUtil::notifyDamageAttack(nullptr, d.get(), 0, 60, Result::RESULT_HIT), "");
    EXPECT_EQ(BattleUtil::notifyDamageAttack(a.get(), nullptr, 0, 60, Result::RESULT_HIT), "");
    // Just the first of the three blows counted, 1000 - 60. The two with a missing role returned
    // an empty text and took nothing.
    EXPECT_EQ(d->getHp(), 940);
    // A killing blow.
    EXPECT_EQ(BattleUtil::notifyDamageAttack(a.get(), d.get(), 0, 5000, Result::RESULT_HIT), "5000");
    // The text names the full 5000 although 940 life was left; the stored life stops at 0.
    EXPECT_EQ(d->getHp(), 0);
    EXPECT_FALSE(d->isAlive());
}

TEST_F(BattleUtilTest, SkillChoiceTakesTheLongestReadyCoolDown) {
    auto info = std::make_shared<RoleInfo>();
    for (int32_t id : {1001, 9999, 1002, 1003})  // 3000, no row, 5000, 5000 ms
        info->addSkills(RoleSkill{id, 1});
    BattleRole role(std::move(info));
    const auto& skills = gamedata::Skill_CfgDBModel::Instance();

    // The longest cool-down wins among the ready skills: 1002 and 1003 tie at 5000 ms and beat
    // 1001 with 3000. 9999 has no row, so it cannot be picked.
    const gamedata::Skill_CfgEntity* first = BattleUtil::selectUseSkill(role, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id, 1002);           // the earlier of the two longest
    EXPECT_EQ(role.skillCds.size(), 4u);  // asking made every entry, the row-less one too

    ASSERT_TRUE(role.beginSkillCd(10, skills.Get(1002), 0));
    EXPECT_FALSE(role.beginSkillCd(10, nullptr, 0));
    struct Case {
        int32_t round;
        int32_t expected;
    };
    // Started for round 10, the cool-down holds 1002 up to and including that round, so 1003 steps
    // in. From round 11 the tie is back and the earlier entry wins again.
    for (const Case& c : {Case{5, 1003}, Case{10, 1003}, Case{11, 1002}}) {
        const auto* pick = BattleUtil::selectUseSkill(role, c.round);
        ASSERT_NE(pick, nullptr) << c.round;
        EXPECT_EQ(pick->Id, c.expected) << "round " << c.round;
    }
    // With 1002 below, the three skills that have a row are held up to round 100. In round 50 that
    // leaves 9999, whose cool-down was not started but which has no row to return, so the answer
    // is null.
    for (int32_t id : {1001, 1003})
        ASSERT_TRUE(role.beginSkillCd(100, skills.Get(id), 0));
    ASSERT_TRUE(role.beginSkillCd(100, skills.Get(1002), 0));
    EXPECT_EQ(BattleUtil::selectUseSkill(role, 50), nullptr);
}

}  // namespace
}  // namespace arpg::model
