/*
 * Builds a battle report from the inside out, people into an action, then a character and the
 * action into the report, and reads it back through counts and indexed getters. Both tests call
 * the same helper, which makes a new report for each call, so what one test does cannot reach the
 * other. An index outside a list must fail with std::out_of_range instead of giving back an empty
 * default.
 */
#include "model/BattleInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace arpg::model {
namespace {

// A report of one round: a warrior's skill hits two monsters, the second gets a buff.
BattleInfo::Versus OneRound() {
    BattleInfo::Person target1;
    target1.setPos(1);
    target1.setHp(70);
    target1.setEffect({1, 30});
    BattleInfo::Person target2;
    target2.setPos(2);
    BattleInfo::BuffInfo stun;
    stun.setBuffId(3);
    stun.setBuffRound(2);
    target2.addBuffInfo(stun);
    BattleInfo::Action action;
    action.setRound(1);
    action.setSkillId(1001);
    action.addPassive(target1);
    action.addPassive(target2);
    BattleInfo::Character warrior;
    warrior.setName("剑客");
    warrior.setHp(500);
    BattleInfo::Versus report;
    report.addCharacter(warrior);
    report.addActions(action);
    return report;
}

TEST(BattleInfo, ReportKeepsItsFightersAndActionsInOrder) {
    const BattleInfo::Versus report = OneRound();
    ASSERT_EQ(report.getCharacterCount(), 1);
    EXPECT_EQ(report.getCharacter(0).getName(), "剑客");
    ASSERT_EQ(report.getActionsCount(), 1);
    const BattleInfo::Action& action = report.getActions(0);
    ASSERT_EQ(action.getPassiveCount(), 2);
    EXPECT_EQ(action.getPassive(0).getEffect().getEffectValue(), 30);
    EXPECT_EQ(action.getPassive(1).getBuffInfoCount(), 1);
    EXPECT_EQ(action.getPassive(1).getBuffInfo(0).getBuffRound(), 2);
}

TEST(BattleInfo, IndexOutsideAListIsAnOutOfRangeFailure) {
    const BattleInfo::Versus report = OneRound();
    const BattleInfo::Action& action = report.getActions(0);
    EXPECT_THROW((void)report.getCharacter(1), std::out_of_range);
    EXPECT_THROW((void)report.getActions(-1), std::out_of_range);
    EXPECT_THROW((void)action.getPassive(2), std::out_of_range);
    EXPECT_THROW((void)action.getPassive(0).getBuffInfo(0), std::out_of_range);
    // The report is const, so the buffs are cleared on a copy. Index 0 held the stun until then,
    // which shows that clearing shortens the list that the check looks at.
    BattleInfo::Person person = action.getPassive(1);
    person.clearBuffInfo();
    EXPECT_THROW((void)person.getBuffInfo(0), std::out_of_range);
}

}  // namespace
}  // namespace arpg::model
