/*
 * Checks the weighted pick of one item from an award group: a roll is compared with the running
 * sums of the weights. Scripted rolls test the exact borders, and the form without a source
 * argument is tested on the run generator.
 */
#include "model/AwardUtil.h"

#include <gtest/gtest.h>

#include "RewardFixture.h"

namespace arpg::model {
namespace {

using fixture::ScriptedSource;

class AwardUtilTest : public fixture::RewardTest {
protected:
    const gamedata::AwardGroupCfgDBModel& Groups() { return gamedata::AwardGroupCfgDBModel::Instance(); }
};

TEST_F(AwardUtilTest, OneRollPicksTheFirstRunningSumAtOrAboveIt) {
    struct Case {
        int32_t roll;
        ItemInfo picked;
    };
    // Group 7001 weighs 1000 and 3000 once loaded: rolls 1 .. 3999.
    const Case cases[] = {
        {1, {3, 5001, 1}}, {1000, {3, 5001, 1}}, {1001, {3, 60001, 2}}, {3999, {3, 60001, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        ScriptedSource source({c.roll});
        EXPECT_EQ(AwardUtil::randomDrop(Groups(), 7001, source), c.picked);
        EXPECT_EQ(source.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{1, 4000}}));
    }
}

TEST_F(AwardUtilTest, NoGroupOrNoWeightGivesNothingAndDrawsNothing) {
    for (int32_t group : {7999, 7002}) {
        SCOPED_TRACE(group);
        // Has no draws to give; the empty range list below shows none was asked for.
        ScriptedSource source;
        EXPECT_EQ(AwardUtil::randomDrop(Groups(), group, source), std::nullopt);
        EXPECT_TRUE(source.Ranges().empty());
    }
    EXPECT_EQ(AwardUtil::randomDrop(7999), std::nullopt);
}

TEST_F(AwardUtilTest, TheClientFormPicksFromTheLoadedGroup) {
    // The seed makes the 50 picks repeatable.
    RandomHelper::Seed(9);
    for (int i = 0; i < 50; ++i) {
        const auto picked = AwardUtil::randomDrop(7001);
        ASSERT_TRUE(picked.has_value());
        EXPECT_TRUE(picked->itemId == 5001 || picked->itemId == 60001) << picked->itemId;
    }
}

}  // namespace
}  // namespace arpg::model
