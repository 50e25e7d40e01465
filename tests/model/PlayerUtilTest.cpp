/*
 * Checks how a role's stats are derived, scored and randomly split. updateSecondaryAttribute
 * extends a RoleAttribute in place, first from the primary stats and then by percentage bonuses,
 * and calcFightValue reduces such a set to one integer. The split draws from RandomHelper's shared
 * generator, so its test seeds that first.
 */
#include "model/PlayerUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/RandomHelper.h"

namespace arpg::model {
namespace {

using A = Const::attr;

// Entries are not sorted by id, so the expected strings also fix the order in which stats are
// added. Fractions are cut off: agility 99 gives 49 for MINDMG (103), not 49.5. Profession 1001
// has to match 1, and stamina counts without a known profession.
TEST(PlayerUtil, SecondaryStatsFromPrimaries) {
    struct Case {
        const char* name;
        A primary;
        int64_t value;
        int32_t profession;
        std::string expected;
    };
    const Case cases[] = {
        {"warrior strength", A::STRENGHT, 100, 1, "1_100,106_100,109_60,103_50,104_100,"},
        {"mercenary warrior", A::STRENGHT, 100, 1001, "1_100,106_100,109_60,103_50,104_100,"},
        {"hunter agility", A::AGILITY, 99, 2, "2_99,108_99,110_19,103_49,104_99,"},
        {"mage intellect", A::INTELLECT, 50, 3, "3_50,107_50,112_7,103_30,104_60,"},
        {"stamina, no profession", A::STAMINA, 7, 4, "4_7,101_70,111_7,"},
        {"negative strength adds nothing but damage", A::STRENGHT, -10, 1, "1_-10,103_-5,104_-10,"},
    };
    for (const Case& c : cases) {
        RoleAttribute attr;
        attr.add(c.primary, c.value);
        PlayerUtil::updateSecondaryAttribute(nullptr, nullptr, attr, c.profession);
        EXPECT_EQ(attr.toString(), c.expected) << c.name;
    }
}

TEST(PlayerUtil, LifeAndPercentageBonuses) {
    RoleAttribute attr;
    // Bonuses are in ten-thousandths: 1000 + 1000 * 2500 / 10000 = 1250. With no HP entry the
    // bonus must not create one, hence the check with containsAttr.
    attr.add(A::HP, 1000).add(A::BUFF_MAX_HP, 2500);
    PlayerUtil::updateSecondaryAttribute(nullptr, nullptr, attr, 0);
    EXPECT_EQ(attr.getValue(A::HP), 1250);

    RoleAttribute noHp;
    noHp.add(A::BUFF_MAX_HP, 2500);
    PlayerUtil::updateSecondaryAttribute(nullptr, nullptr, noHp, 0);
    EXPECT_FALSE(noHp.containsAttr(A::HP));

    // Strength 100 gives PHYDEF 100 and MINDMG 50 / MAXDMG 100 first; the bonuses read those.
    RoleAttribute bonus;
    bonus.add(A::STRENGHT, 100).add(A::BUFF_PHYDEF_ADD, 1500).add(A::BUFF_SKILL_DAMAGE_ADD, 3333);
    PlayerUtil::updateSecondaryAttribute(nullptr, nullptr, bonus, 1);
    EXPECT_EQ(bonus.getValue(A::PHYDEF), 115);
    EXPECT_EQ(bonus.getValue(A::MINDMG), 50 + 16);  // 166650 / 10000 truncated
    EXPECT_EQ(bonus.getValue(A::MAXDMG), 100 + 33);
}

TEST(PlayerUtil, FightValueInFloat) {
    EXPECT_EQ(PlayerUtil::calcFightValue(RoleAttribute()), 0);
    RoleAttribute damage;
    damage.add(A::MINDMG, 10).add(A::MAXDMG, 20);
    EXPECT_EQ(PlayerUtil::calcFightValue(damage), 39);
    RoleAttribute full;
    full.add(A::MINDMG, 10).add(A::MAXDMG, 20).add(A::DODGE, 3).add(A::HP, 1005).add(A::MP, 7).add(A::HIT, 1);
    // 39 + 15 + 100.5 + 0.7 + 1 = 156.2
    EXPECT_EQ(PlayerUtil::calcFightValue(full), 156);
    RoleAttribute big;
    // Floats of this size are 16 apart, and 2 apart near the result, so the arithmetic's precision
    // is part of the expected value.
    big.add(A::HP, 167772170);  // float(HP) is 167772176, × 0.1f gives 16777218; in double 16777217
    EXPECT_EQ(PlayerUtil::calcFightValue(big), 16777218);
}

TEST(PlayerUtil, RandomSplit) {
    RandomHelper::Seed(3);
    EXPECT_EQ(PlayerUtil::randomRoleSecondlyAttr(100, 1), (std::vector<int32_t>{100}));
    EXPECT_TRUE(PlayerUtil::randomRoleSecondlyAttr(100, 5).empty());
    for (int i = 0; i < 200; ++i) {
        const auto two = PlayerUtil::randomRoleSecondlyAttr(100, 2);
        // A failed split returns an empty list instead of throwing, so the size is asserted before
        // indexing. The first of two parts lies in the half-open range from 50 to 90, and the
        // second is the remainder.
        ASSERT_EQ(two.size(), 2u);
        EXPECT_GE(two[0], 50);
        EXPECT_LE(two[0], 89);
        EXPECT_EQ(two[0] + two[1], 100);
        const auto four = PlayerUtil::randomRoleSecondlyAttr(1000, 4);
        ASSERT_EQ(four.size(), 4u);
        EXPECT_EQ(four[0] + four[1] + four[2] + four[3], 1000);
    }
    EXPECT_TRUE(PlayerUtil::randomRoleSecondlyAttr(-100, 2).empty());  // draw from -50 to -90 fails
}

}  // namespace
}  // namespace arpg::model
