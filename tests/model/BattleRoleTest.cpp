/*
 * Checks how a fighter takes its starting values from a role description and how buffs then change
 * what is read from it. A typical test builds a fighter, attaches buffs, sets their arguments or
 * remaining rounds through the returned pointer and reads the outcome from the role. The fixture
 * loads small hand-made tables and seeds the generator before each test, and one test replaces the
 * buff rows with the sample data. A buff can be in the list and yet be run out, so several tests
 * check presence and validity separately.
 */
#include "model/BattleRole.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "CombatFixture.h"
#include "gamedata/RoleTables.h"
#include "model/BuffUtil.h"
#include "platform/runtime/AssetFolder.h"
#include "support/BuildPaths.h"

namespace arpg::model {
namespace {

using A = Const::attr;
using B = Const::buff;
using fixture::CombatTest;

class BattleRoleTest : public CombatTest {};

TEST_F(BattleRoleTest, StartsFullFromItsDescription) {
    auto info = std::make_shared<RoleInfo>();
    info->Level = 7;
    info->attribute.add(A::HP, int64_t{800});
    info->attribute.add(A::MP, int64_t{90});
    info->attribute.addSkill(1001, 2);
    const BattleRole role(info);
    EXPECT_EQ(role.getLevel(), 7);
    EXPECT_EQ(role.getHp(), 800);
    EXPECT_EQ(role.getMaxHp(), 800);
    EXPECT_EQ(role.getMp(), 90);
    EXPECT_EQ(role.getEscapeRound(), 99);
    EXPECT_FLOAT_EQ(role.getSpeedAttack(), 1.0f);
    EXPECT_EQ(role.getAttribute().GetSkillLv(1001), 2);
    EXPECT_EQ(role.getRoleInfo(), info);  // shared, not copied
    EXPECT_TRUE(role.isAlive());
}

TEST_F(BattleRoleTest, MonstersAttackSlowerAndBossesSlowest) {
    struct Case {
        int32_t monsterId;
        float speed;
    };
    // In the fixture's table 30 is a plain monster and 31 has isBoss set. 999 has no row and falls
    // back to the plain monster's speed.
    for (const Case& c : {Case{30, 0.6f}, Case{31, 0.4f}, Case{999, 0.6f}}) {
        auto info = std::make_shared<RoleInfo>();
        info->RoleType = Const::roleType::MONSTER;
        info->itemId = c.monsterId;
        EXPECT_FLOAT_EQ(BattleRole(info).getSpeedAttack(), c.speed) << c.monsterId;
    }
}

TEST_F(BattleRoleTest, LifeIsClampedAndZeroKills) {
    const auto role = Fighter(1, {{A::HP, 500}});
    struct Case {
        int64_t set;
        int64_t stored;
        bool alive;
    };
    // With a maximum of 500, 900 is cut to 500. -20 is stored as 0, which also moves the state
    // from 0 to 2.
    const Case cases[] = {{300, 300, true}, {900, 500, true}, {-20, 0, false}};
    for (const Case& c : cases) {
        const auto r = Fighter(1, {{A::HP, 500}});
        r->setHp(c.set);
        EXPECT_EQ(r->getHp(), c.stored) << c.set;
        EXPECT_EQ(r->isAlive(), c.alive) << c.set;
        EXPECT_EQ(r->getState(), c.alive ? 0 : 2) << c.set;
    }
    // Mana is capped with its buff.
    const auto m = Fighter(1, {{A::MP, 50}});
    // The cap becomes 50 + 30 = 80, so setting 1000 stores 80.
    m->attachBuff(B::法力值, 5, false)->buffArg1 = 30;
    m->setMp(1000);
    EXPECT_EQ(m->getMp(), 80);
    m->setMp(-1);
    EXPECT_EQ(m->getMp(), 0);
    // The cases above worked on fighters of their own, so this one still has its 500 life and
    // stays in state 0.
    EXPECT_EQ(role->updateState(), 0);
}

TEST_F(BattleRoleTest, BuffsChangeArmourDamageAndMana) {
    const auto role = Fighter(1, {{A::ARMOR, 1000}, {A::MAXDMG, 10000}, {A::MP, 50}, {A::HP, 70}});
    // The arguments are written after attaching, because attachBuff takes just the id, the rounds
    // and the overlap flag. A failed ASSERT_NE leaves this lambda but not the test, so the checks
    // further down would still run.
    auto attach = [&](B id, int32_t arg1, int32_t arg2) {
        BattleBuff* buff = role->attachBuff(id, 5, false);
        ASSERT_NE(buff, nullptr);
        buff->buffArg1 = arg1;
        buff->buffArg2 = arg2;
    };
    attach(B::护甲, 2000, 5);       // +20 % and 5
    attach(B::减护甲, 500, 2);      // -5 % and 2
    attach(B::召唤加强, 5000, 99);  // +50 %, its flat part unused
    attach(B::减攻击, 1000, 10);    // -10 % and 10
    attach(B::法力值, 30, 0);
    // Armour: 1000 x 0.0001f is 0.099999994 in float, x 1500 gives 149.99998, + 3 truncates to
    // 152, not 153. Damage: 10000 x 0.0001f rounds to 1, so 10000 + 4000 - 10.
    EXPECT_EQ(role->getAttrValue(A::ARMOR), 1152);
    EXPECT_EQ(role->getAttrValue(A::MAXDMG), 13990);
    // No minimum damage is stored, so the percentage parts work on 0 and the flat -10 is left. The
    // value read is not raised to 0.
    EXPECT_EQ(role->getAttrValue(A::MINDMG), 0 + 0 - 10);
    EXPECT_EQ(role->getAttrValue(A::MP), 80);
    EXPECT_EQ(role->getAttrValue(A::HP), 70);
    EXPECT_EQ(role->getAttribute().getValue(A::ARMOR), 1000);  // the stored value stays

    // Run out, a buff no longer counts.
    for (auto& buff : role->getBuffs())
        buff->buffRound = 0;
    EXPECT_EQ(role->getAttrValue(A::ARMOR), 1000);
    EXPECT_EQ(role->getAttrValue(A::MAXDMG), 10000);
}

TEST_F(BattleRoleTest, AttachRefreshesTheBuffOfTheRowsType) {
    const auto role = Fighter(1, {});
    EXPECT_EQ(role->attachBuff(static_cast<B>(77), 5, true), nullptr);  // no row
    BattleBuff* armour = role->attachBuff(B::护甲, 8, false);
    ASSERT_NE(armour, nullptr);
    EXPECT_EQ(armour->buffType, 5);
    EXPECT_FLOAT_EQ(armour->buffRound, 8.0f);
    EXPECT_EQ(armour->buffRoundMax, 8);
    EXPECT_EQ(armour->overlap, 1);
    EXPECT_TRUE(armour->visible);

    // Attaching again gives back the same object: the remaining rounds become 3, even though 8
    // were left, the maximum stays 8, and the true flag raises the overlap from 1 to 2.
    EXPECT_EQ(role->attachBuff(B::护甲, 3, true), armour);
    EXPECT_FLOAT_EQ(armour->buffRound, 3.0f);
    EXPECT_EQ(armour->buffRoundMax, 8);
    EXPECT_EQ(armour->overlap, 2);
    EXPECT_EQ(role->attachBuff(B::护甲, 4, false), armour);
    EXPECT_EQ(armour->overlap, 2);

    // Row 20 is of type 5: attaching it refreshes the armour buff instead of adding its own.
    EXPECT_EQ(role->attachBuff(static_cast<B>(20), 6, true), armour);
    EXPECT_EQ(armour->overlap, 3);
    EXPECT_EQ(role->getBuffs().size(), 1u);
    // The overlap call also goes through the row's type: row 20 leads to type 5, so the armour
    // buff gets 3 + 4 = 7.
    role->overlapBuff(20, 4);
    EXPECT_EQ(armour->overlap, 7);
    role->overlapBuff(77, 4);  // no row: nothing
    EXPECT_EQ(armour->overlap, 7);

    BattleBuff* knock = role->attachBuff(B::击退, 1, false);
    ASSERT_NE(knock, nullptr);
    // Row 101 has 0 in its visible column. The buff still counts as attached, but getShowBuffs
    // leaves it out.
    EXPECT_FALSE(knock->visible);
    ASSERT_EQ(role->getShowBuffs().size(), 1u);
    EXPECT_EQ(role->getShowBuffs()[0], armour);
}

// The sample data keeps every buff row's type equal to its id, which the attach search
// depends on to find a buff by the id it was attached with.
TEST_F(BattleRoleTest, SampleBuffRowsHaveTheirIdAsType) {
    auto& table = gamedata::buffDBModel::Instance();
    // The fixture's rows have to go first, since its row 20 breaks this rule on purpose.
    table.UnLoadData();
    ASSERT_TRUE(table.LoadData(runtime::AssetFolder(support::AssetsDir())));
    // An empty table would pass the loop below without a single comparison.
    ASSERT_FALSE(table.GetList().empty());
    for (const auto* row : table.GetList())
        EXPECT_EQ(row->type, row->Id) << "buff row " << row->Id;
}

TEST_F(BattleRoleTest, ABuffThatRunsOutGoesOnTheNextDecrease) {
    const auto role = Fighter(1, {});
    // With 0.5 left, a decrease of 1 runs the buff out but keeps it in the list and returns 1. The
    // second decrease drops it and returns 0. Code that asks whether a buff works must therefore
    // use checkBuffValid and not its presence in the list.
    role->attachBuff(B::眩晕, 1, false)->buffRound = 0.5f;
    EXPECT_EQ(role->decreaseBuffRound(1.0f), 1);
    EXPECT_EQ(role->getBuffs().size(), 1u);
    EXPECT_FALSE(role->checkBuffValid(B::眩晕));
    EXPECT_EQ(role->decreaseBuffRound(1.0f), 0);
    EXPECT_TRUE(role->getBuffs().empty());

    // A run-out buff still in the list can be refreshed.
    const auto other = Fighter(1, {});
    BattleBuff* stun = other->attachBuff(B::眩晕, 1, false);
    EXPECT_EQ(other->decreaseBuffRound(1.0f), 1);
    // The search by type does not skip the run-out buff, so the same object comes back with 2
    // rounds instead of a second stun being added.
    EXPECT_EQ(other->attachBuff(B::眩晕, 2, false), stun);
    EXPECT_TRUE(other->checkBuffValid(B::眩晕));
}

TEST_F(BattleRoleTest, RemovingBuffs) {
    const auto role = Fighter(1, {});
    role->attachBuff(B::眩晕, 5, false);
    role->attachBuff(B::魔法盾, 5, false);
    role->attachBuff(B::减攻击, 5, false);
    // attachBuff refuses an id without a row, so this buff has to be put into the list by hand.
    role->getBuffs().push_back(std::make_unique<BattleBuff>(static_cast<B>(55), 55, 5));  // no row
    // Stun and reduced damage have gain 0 in their rows and go. The shield has gain 1 and stays,
    // and so does the buff without a row, which cannot be told to be a debuff.
    EXPECT_TRUE(role->removeDebuff());
    ASSERT_EQ(role->getBuffs().size(), 2u);
    EXPECT_EQ(role->getBuffs()[0]->buffId, B::魔法盾);
    EXPECT_EQ(role->getBuffs()[1]->buffId, static_cast<B>(55));
    EXPECT_TRUE(role->removeBuff(B::魔法盾));
    EXPECT_FALSE(role->removeBuff(B::魔法盾));
    EXPECT_EQ(role->getBuffs().size(), 1u);
}

TEST_F(BattleRoleTest, StunAndFreezeSkipTheTurn) {
    struct Case {
        B buff;
        float seconds;
        bool skip;
    };
    // Both the kind of buff and its remaining time count: a stun with 0 left does not hold the
    // fighter, nor does a shield that is still running.
    const Case cases[] = {{B::眩晕, 2, true}, {B::冻结, 2, true}, {B::眩晕, 0, false}, {B::魔法盾, 2, false}};
    for (const Case& c : cases) {
        const auto role = Fighter(1, {});
        EXPECT_FALSE(BuffUtil::checkBuffSkip(*role));
        role->attachBuff(c.buff, 1, false)->buffRound = c.seconds;
        EXPECT_EQ(BuffUtil::checkBuffSkip(*role), c.skip) << static_cast<int>(c.buff) << " " << c.seconds;
    }
}

TEST_F(BattleRoleTest, SkillLevelsAddTheBonuses) {
    auto info = std::make_shared<RoleInfo>();
    info->roleId = 1;
    info->addSkills(RoleSkill{1001, 3});
    info->attribute.addSkill(1001, 2);
    for (int32_t key : {1000, 2000, 3000})
        info->attribute.addSkill(key, 1);
    BattleRole role(info);
    // The learnt level is 3, the attribute bonus for 1001 itself adds 2, and the keys 1000, 2000
    // and 3000 add 1 each, which makes 8.
    EXPECT_EQ(role.GetSkillLv(1001), 3 + 2 + 3);
    EXPECT_EQ(role.GetSkillLv(1002), 0);  // not learnt: the all-skill bonus gives nothing
    const auto* normal = role.GetNomarl_Skill_CfgEntity();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->Id, 1001);
    // A granted call counts as a use, so the same question in round 0 is refused the second time
    // and granted again in round 1. Calling it just to look would spend the skill for that round.
    EXPECT_TRUE(role.canUseSkill(1001, 0));
    EXPECT_FALSE(role.canUseSkill(1001, 0));
    EXPECT_TRUE(role.canUseSkill(1001, 1));
}

}  // namespace
}  // namespace arpg::model
