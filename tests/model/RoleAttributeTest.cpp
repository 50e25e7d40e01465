/*
 * Pins down the arithmetic and text output of RoleAttribute, an ordered list of attribute ids and
 * 64-bit values with skill levels beside it. Each test builds its objects through add, changes
 * them by merging, scaling or applying a bonus, and reads them back through getValue or toString.
 * Because toString writes entries in the order they were first added, the expected strings check
 * order as well as amounts. The later tests cover the display lines, where float rounding decides
 * some digits. No state is shared between tests.
 */
#include "model/RoleAttribute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/LoadError.h"

namespace arpg::model {
namespace {

using A = Const::attr;

// Each float is cut toward zero before it is added: 2.9 counts as 2 and -2.9 as -2, so the sum is
// 0. Rounding down would have left -1. The entry stays in the list although its value is 0.
TEST(RoleAttribute, AddTruncatesFloatsAndChecksIntIds) {
    RoleAttribute attr;
    attr.add(A::HP, 2.9f);
    attr.add(A::HP, -2.9f);
    EXPECT_EQ(attr.getValue(A::HP), 0);
    EXPECT_TRUE(attr.containsAttr(A::HP));

    // The plain int forms of add and setAttr ignore ids of zero or below, whatever the value type,
    // and getValue then answers 0 instead of failing.
    attr.add(0, int64_t{5});
    attr.add(-3, int64_t{5});
    attr.add(0, 5.5f);
    attr.setAttr(0, 9);
    EXPECT_FALSE(attr.containsAttr(0));
    EXPECT_EQ(attr.getValue(0), 0);
    attr.add(static_cast<A>(0), int64_t{5});  // the typed form accepts any id
    EXPECT_EQ(attr.getValue(static_cast<A>(0)), 5);
    EXPECT_FALSE(attr.containsAttr(0));  // ... but the int form still says no for id 0

    // Id 104 and A::MAXDMG name the same entry, so the int and typed forms add up: 7.99 is cut to
    // 7, plus 3 gives 10.
    attr.add(104, 7.99f);
    attr.add(A::MAXDMG, 3);
    EXPECT_EQ(attr.getValue(104), 10);
}

TEST(RoleAttribute, MergeSubtractAndMultiply) {
    RoleAttribute a;
    a.add(A::HP, 500).add(A::MAXDMG, 20);
    a.addSkill(1000, 1);
    RoleAttribute b;
    b.add(A::MAXDMG, 5).add(A::ARMOR, 7);
    b.addSkill(1000, 2);
    b.addSkill(3101, 1);

    // Merging adds shared ids (20 + 5 = 25), appends new ones at the end and merges skill levels
    // too (1 + 2 = 3). A null pointer leaves the target as it was.
    a.add(&b);
    a.add(nullptr);
    EXPECT_EQ(a.toString(), "101_500,104_25,105_7,");
    EXPECT_EQ(a.GetSkillLv(1000), 3);
    EXPECT_EQ(a.GetSkillScore(), 3 * 160 + 1 * 20);

    // Subtracting an id the target lacks creates it at 0 first, so DODGE appears as -4 behind the
    // existing entries.
    RoleAttribute c;
    c.add(A::HP, 100).add(A::DODGE, 4);
    a.sub(&c);
    EXPECT_EQ(a.toString(), "101_400,104_25,105_7,110_-4,");
    EXPECT_EQ(a.getSumAttrValue(), 400 + 25 + 7 - 4);

    a.add(a);  // over a snapshot: each entry doubles once
    EXPECT_EQ(a.toString(), "101_800,104_50,105_14,110_-8,");

    // Factors are matched by id: HP becomes 800 × 2 = 1600, ids without a factor keep their value,
    // and a factor without an entry creates one at 0, so MP is appended as 102_0. The scalar form
    // below scales every entry.
    RoleAttribute factors;
    factors.add(A::HP, 2).add(A::MP, 3);
    a.multiplicate(factors);
    EXPECT_EQ(a.toString(), "101_1600,104_50,105_14,110_-8,102_0,");
    a.multiplicate(2);
    EXPECT_EQ(a.toString(), "101_3200,104_100,105_28,110_-16,102_0,");

    // clone copies the attributes but not the skills, so the level of skill 1000 reads 0 in the
    // copy. clear, in contrast, empties both in the source.
    RoleAttribute copy = a.clone();
    EXPECT_EQ(copy.toString(), a.toString());
    EXPECT_EQ(copy.GetSkillLv(1000), 0);
    a.clear();
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.GetSkillLv(1000), 0);
}

// A batch adds exactly as one add per entry would: repeats merge in place, ids past the
// tracked range and ids already present (tracked or not) take the searching path.
TEST(RoleAttribute, BatchAddMatchesOneByOne) {
    using E = RoleAttribute::Entry;
    // Builds typed ids outside the named enumerators. The typed form of add takes them, including
    // 0 and -1, which the int form would refuse.
    const auto id = [](int32_t n) { return static_cast<A>(n); };
    struct Case {
        const char* name;
        std::vector<E> before;
        std::vector<E> batch;
    };
    // Expected values are not written out, because the one-by-one result is the reference. In the
    // untracked case, for example, id 2001 ends at 1 + 4 = 5 and id 128 at 3 + 5 = 8.
    const Case cases[] = {
        {"distinct into empty", {}, {{A::HP, 5}, {A::MP, 7}, {A::STRENGHT, -2}}},
        {"repeat in the batch", {}, {{A::HP, 5}, {A::MP, 1}, {A::HP, 3}}},
        {"already present", {{A::MP, 10}, {id(2001), 4}}, {{A::HP, 1}, {A::MP, 2}, {id(2001), 6}}},
        {"untracked ids repeat",
         {},
         {{id(2001), 1}, {id(127), 2}, {id(128), 3}, {id(2001), 4}, {id(128), 5}}},
        {"zero and negative ids", {{id(0), 1}}, {{id(0), 2}, {id(-1), 3}, {id(-1), 4}}},
        {"wraps like add", {{A::HP, INT64_MAX}}, {{A::HP, 1}}},
        {"empty batch", {{A::HP, 1}}, {}},
    };
    for (const Case& c : cases) {
        RoleAttribute batched;
        RoleAttribute single;
        // Both objects get the same starting entries through single adds, so a difference at the
        // end can only come from addAll.
        for (const E& e : c.before) {
            batched.add(e.first, e.second);
            single.add(e.first, e.second);
        }
        batched.addAll(c.batch);
        for (const E& e : c.batch)
            single.add(e.first, e.second);
        EXPECT_EQ(batched.getAttrMap(), single.getAttrMap()) << c.name;
    }
}

// The bonus is in ten-thousandths: value × (1 + bonus / 10000), computed in float and cut to
// int32. A bonus of -20000 gives the factor -1, which turns 1000 into -1000. 16777217 is 2^24 + 1,
// the first whole number a float cannot hold, so it changes even with a zero bonus.
TEST(RoleAttribute, PercentageBonusIsFloatThenInt32) {
    struct Case {
        int64_t bonus;
        int64_t value;
        int64_t expected;
    };
    const Case cases[] = {
        {5000, 3, 4},                     // 3 × 1.5 = 4.5 truncated
        {0, 16777217, 16777216},          // the value itself goes through float
        {3, 12345679, 12349383},          // a double would give 12349382
        {10000, 16777217, 33554432},      // a double would give 33554434
        {10000, 3000000000, 2147483647},  // beyond 32 bits: cut to the int range
        {-20000, 1000, -1000},
    };
    for (const Case& c : cases) {
        RoleAttribute attr;
        attr.add(A::HP, c.value);
        RoleAttribute bonus;
        bonus.add(A::HP, c.bonus);
        attr.additionAttr(&bonus);
        EXPECT_EQ(attr.getValue(A::HP), c.expected) << c.bonus << " on " << c.value;
    }
    // The null bonus at the end of the chain changes nothing. MP exists only in the bonus, so it
    // is created as 0 × 1.5 = 0.
    RoleAttribute attr;
    RoleAttribute bonus;
    bonus.add(A::MP, 5000);
    attr.additionAttr(bonus).additionAttr(nullptr);
    EXPECT_TRUE(attr.containsAttr(A::MP));  // absent ids are created at 0 × factor
    EXPECT_EQ(attr.getValue(A::MP), 0);
}

// Parsing accepts the trailing comma that toString writes, so text survives a round trip.
TEST(RoleAttribute, TextForm) {
    RoleAttribute attr = RoleAttribute::valueOf("101_500,104_20,");
    EXPECT_EQ(attr.getValue(A::HP), 500);
    EXPECT_EQ(attr.getValue(A::MAXDMG), 20);
    EXPECT_EQ(attr.toString(), "101_500,104_20,");
    EXPECT_EQ(RoleAttribute().toString(), "");

    // Entries without exactly two parts, and entries whose id is zero or negative, are dropped
    // quietly. The last value is larger than 32 bits can hold and must come through whole.
    RoleAttribute skipped = RoleAttribute::valueOf("101,102_1_2,0_5,-1_5,103_9000000000");
    EXPECT_EQ(skipped.toString(), "103_9000000000,");

    // A malformed number is treated more strictly than a malformed entry: a stray letter in the id
    // or a fraction in the value throws.
    EXPECT_THROW((void)RoleAttribute::valueOf("10x_5"), runtime::LoadError);
    EXPECT_THROW((void)RoleAttribute::valueOf("101_5.5"), runtime::LoadError);
}

TEST(RoleAttribute, BaseLines) {
    RoleAttribute attr;
    attr.add(A::MAXDMG, 35)
        .add(A::HP, 12345)
        .add(A::CRITICAL, 1000)
        .add(A::DODGE, 51637)
        .add(A::RECOVERMP, 3);
    // A zero base attribute produces no line, so the expected list has nothing for MAGDEF. The
    // attack line shows 0 as its lower end because MINDMG was not added. From 10000 up, values are
    // written in 万 with two decimals, so 12345 reads 1.23万. The critical rate is 1000 × 100 /
    // (1000 + 30255), about 3.2%.
    attr.add(A::MAGDEF, 0);
    // Level 0 has no battle-constant row: the defaults 30255 / 7563 apply.
    const std::vector<std::string> expected{
        "攻击:0-35", "生命:1.23万", "会心攻击:1000", "会心率:3.2%", "闪避:5.16万",
        // 51637 × 100 / 59200 in float is 87.2246...; the float division decides the last digit.
        "闪避率:87.22%", "真气回复:3"};
    EXPECT_EQ(attr.GetBaseList(0), expected);

    // The attack line depends on MAXDMG; a minimum alone yields no line at all.
    RoleAttribute minOnly;
    minOnly.add(A::MINDMG, 10);
    EXPECT_TRUE(minOnly.GetBaseList(0).empty());
}

// The divisor is 51637 + 30255 = 81892. Changing the calculation to double would show 63.05%
// instead of 63.06%.
TEST(RoleAttribute, RateLineUsesFloatDivision) {
    RoleAttribute attr;
    attr.add(A::CRITICAL, 51637);
    // 5163700 / 81892 is 63.05499... in double but 63.0550003 in float.
    const std::vector<std::string> expected{"会心攻击:5.16万", "会心率:63.06%"};
    EXPECT_EQ(attr.GetBaseList(0), expected);
}

// The attributes are added in a different order from the expected lines, so the order comes from
// GetExList. Unlike the base list, a zero entry that is present still gets its line. Percentages
// are hundredths (1250 reads 12.5%, 3 reads 0.03%), while the two penetration values print as
// plain numbers.
TEST(RoleAttribute, BonusLinesInFixedOrder) {
    RoleAttribute attr;
    attr.add(A::BUFF_HIT_ADD, 1250).add(A::BUFF_AVOID_ARMOR, 48).add(A::BUFF_COIN_DROP, 0).add(A::HP, 9);
    attr.add(A::BUFF_PHYDEF_PENETRATE, 7).add(A::BUFF_CRITICAL_ADD, 3);
    const std::vector<std::string> expected{"元宝加成:0%", "破防:48", "破物防:7", "会心攻击加成:0.03%",
                                            "命中加成:12.5%"};
    EXPECT_EQ(attr.GetExList(false), expected);
    EXPECT_EQ(attr.GetExList(true), expected);
    // The combined list puts base lines first: one for HP and then the five bonus lines, six in
    // all.
    const auto all = attr.GetShowList(0, true);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.front(), "生命:9");
}

}  // namespace
}  // namespace arpg::model
