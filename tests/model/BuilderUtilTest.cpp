/*
 * Checks how role descriptions for a fight are put together, from a monster's table row scaled by
 * difficulty and from the player's stored role with its worn pieces, skills and attributes.
 * Attribute sets become plain lists on the way and are added up again on the other side, and
 * values of zero or less are dropped in between. The last test follows the player's data one step
 * further, into a fighter that starts with those totals.
 */
#include "model/BuilderUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CombatFixture.h"
#include "PlayerModelFixture.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "model/BattleRole.h"

namespace arpg::model {
namespace {

using A = Const::attr;

// Monster 40: HP 1000, MP 0, damage 10-33, armour 50, physical defence 7, critical 20, hit 5,
// skills 1001 and 1003; no primary stats, so nothing is derived on top.
constexpr const char* kMonsterRows =
    "40\t2001\t9\t石怪\tg\t5\t5\t1001,1003\t0\t0\t0\t0\t1000\t0\t10\t33\t50\t7\t0\t20\t5\t0\t0\t0\t0\n";

class BuilderUtilTest : public fixture::PlayerModelTest {
protected:
    void SetUp() override {
        // The base class sets up its own tables and player data first, and the monster table is
        // written on top. kMonsterRows here is this file's constant, not the one of the same name
        // in the fixture namespace, so the text written holds monster 40 alone.
        PlayerModelTest::SetUp();
        assets_.WriteTable("MonsterCfg", std::string(fixture::kMonsterColumns) + kMonsterRows);
        gamedata::MonsterCfgDBModel::Instance().LoadData();
    }
};

TEST_F(BuilderUtilTest, MonsterScalingByDifficulty) {
    struct Case {
        // Of the values tried here, 1 scales the row, while 2 gives the same figures as 0.
        int32_t nandu;
        int64_t hp, armor, phyDef, minDmg, maxDmg, critical, hit;
    };
    // Hard (1): HP x 3, armour and defences x 2, damage x 1.5 truncated (33 -> 49), others 0.
    const Case cases[] = {
        {0, 1000, 50, 7, 10, 33, 20, 5},
        {1, 3000, 100, 14, 15, 49, 0, 0},
        {2, 1000, 50, 7, 10, 33, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nandu);
        const auto info = BuilderUtil::genMonsterRoleInfoBuilder(40, c.nandu);
        ASSERT_NE(info, nullptr);
        const RoleAttribute& attr = info->attribute;
        EXPECT_EQ(attr.getValue(A::HP), c.hp);
        EXPECT_EQ(attr.getValue(A::ARMOR), c.armor);
        EXPECT_EQ(attr.getValue(A::PHYDEF), c.phyDef);
        EXPECT_EQ(attr.getValue(A::MINDMG), c.minDmg);
        EXPECT_EQ(attr.getValue(A::MAXDMG), c.maxDmg);
        EXPECT_EQ(attr.getValue(A::CRITICAL), c.critical);
        EXPECT_EQ(attr.getValue(A::HIT), c.hit);
        // Whether an attribute is listed depends on the row's value before scaling. Critical is 20
        // in the row, so it is kept even where the scaling turns it into 0.
        EXPECT_TRUE(attr.containsAttr(A::CRITICAL));  // listed with 0 when hard
        // Zeros of the row are not carried at all.
        EXPECT_FALSE(attr.containsAttr(A::MP));
        EXPECT_FALSE(attr.containsAttr(A::MAGDEF));
        EXPECT_EQ(info->RoleType, Const::roleType::MONSTER);
        EXPECT_EQ(info->itemId, 40);
        EXPECT_EQ(info->Level, 9);
        EXPECT_EQ(info->prof, 2001);
        EXPECT_EQ(info->name, "石怪");
        ASSERT_EQ(info->SkillsList.size(), 2u);
        EXPECT_EQ(info->SkillsList[1].SkillId, 1003);
        // The row names skills by id without a level, and 1003 comes in at level 1.
        EXPECT_EQ(info->SkillsList[1].SkillLevel, 1);
    }
    // There is no row 41, so the answer is null and not an empty description.
    EXPECT_EQ(BuilderUtil::genMonsterRoleInfoBuilder(41, 0), nullptr);
}

TEST_F(BuilderUtilTest, AttributeListsLeaveOutZerosAndAddUp) {
    RoleAttribute set;
    set.add(A::HP, int64_t{500});
    set.add(A::MP, int64_t{0});
    // Negative values are dropped like zeros, so of the four attributes just life and hit reach
    // the list.
    set.add(A::ARMOR, int64_t{-3});
    set.add(A::HIT, int64_t{9});
    const AttrInfo list = BuilderUtil::genAttributeBuilder(set);
    ASSERT_EQ(list.Attrs.size(), 2u);
    EXPECT_EQ(list.Attrs[0].attrId, 101);
    EXPECT_EQ(list.Attrs[1].attrValue, 9);

    RoleInfo info;
    info.setAttribute(list);
    // A second call adds to what is there instead of replacing it: 500 + 500 = 1000 and 9 + 9 =
    // 18. Applying the same list twice by mistake would therefore double a role.
    info.setAttribute(list);
    EXPECT_EQ(info.attribute.toString(), "101_1000,109_18,");
    AttrInfo odd;
    // Attributes with an id of 0 or below are ignored, so the text afterwards is the same as
    // before.
    odd.addAttribute(Attr{0, 7});
    odd.addAttribute(Attr{-1, 7});
    info.setAttribute(odd);
    EXPECT_EQ(info.attribute.toString(), "101_1000,109_18,");
}

TEST_F(BuilderUtilTest, PlayerRoleWithWornPiecesAndSkills) {
    Role().name = "青云";
    Role().level = 2;
    AddToBag(7001, 501);
    AddToBag(7010, 510);
    // A slot stores the id of the bag entry, here 7001, and the item id 501 is found through the
    // bag. A slot whose id has no entry yields no piece, so the three slots filled here give two.
    Role().setPartEquipId(5, 7001);
    Role().setPartEquipId(10, 7010);
    Role().setPartEquipId(1, 7999);  // not in the bag
    Role().attribute.add(A::HP, int64_t{640});
    Role().attribute.add(A::MAXDMG, int64_t{0});
    Role().attribute.addSkill(1000, 2);
    Data().skillEntities.push_back(std::make_unique<SkillEntity>(1001, 4));
    // A skill at level 0 is still carried over, which is why the description ends up with two
    // skills.
    Data().skillEntities.push_back(std::make_unique<SkillEntity>(1002, 0));

    const auto info = BuilderUtil::genRoleBuilder(Role(), &Data().equipEntities, Data().skillEntities);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->RoleType, Const::roleType::MAIN_ROLE);
    EXPECT_EQ(info->name, "青云");
    EXPECT_EQ(info->Level, 2);
    EXPECT_EQ(info->prof, 1);
    EXPECT_EQ(info->roleId, 1);
    ASSERT_EQ(info->equips.size(), 2u);
    EXPECT_EQ(info->equips[0].getPart(), 5);
    EXPECT_EQ(info->equips[0].getEquipItemId(), 501);
    EXPECT_EQ(info->equips[1].getEquipId(), 7010);
    // The maximum damage was set to 0 and is left out. The bonus for skill key 1000 does not
    // appear in this text and is checked on its own below.
    EXPECT_EQ(info->attribute.toString(), "101_640,");
    EXPECT_EQ(info->attribute.GetSkillLv(1000), 2);
    // The base attributes: the level-2 warrior row has strength 100 and nothing else.
    ASSERT_EQ(info->baseAttr.Attrs.size(), 1u);
    EXPECT_EQ(info->baseAttr.Attrs[0].attrValue, 100);
    ASSERT_EQ(info->SkillsList.size(), 2u);
    EXPECT_EQ(info->GetSkill(1001)->SkillLevel, 4);
    EXPECT_EQ(info->GetSkill(1003), nullptr);

    // A null bag is accepted: the slots still name their pieces, but there is nowhere to look them
    // up, so none is attached.
    const auto bare = BuilderUtil::genRoleBuilder(Role(), nullptr, Data().skillEntities);
    EXPECT_TRUE(bare->equips.empty());
    // A missing target must simply be ignored; the call passes by returning.
    BuilderUtil::roleInfoBuilderAttachRoleEquip(&Data().equipEntities, nullptr, 5, 7001);
    // Part 0 and equip id 0 each stop the attaching, even though the other value of the pair is a
    // good one and piece 7001 is in the bag.
    for (auto [part, id] : {std::pair{0, int64_t{7001}}, std::pair{5, int64_t{0}}}) {
        BuilderUtil::roleInfoBuilderAttachRoleEquip(&Data().equipEntities, bare.get(), part, id);
        EXPECT_TRUE(bare->equips.empty());
    }
}

TEST_F(BuilderUtilTest, PlayerFighterStartsWithTheRolesTotals) {
    Role().attribute.add(A::HP, int64_t{640});
    Role().attribute.add(A::MP, int64_t{30});
    Data().skillEntities.push_back(std::make_unique<SkillEntity>(1001, 4));
    // The attributes and the skill have to be in place before this call, which builds the fighter
    // from the player's data as it stands.
    const std::unique_ptr<BattleRole> fighter = Data().getBattleRole();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->getHp(), 640);
    EXPECT_EQ(fighter->getMp(), 30);
    EXPECT_EQ(fighter->getRoleType(), Const::roleType::MAIN_ROLE);
    // No skill bonus is stored here, so the level is the learnt 4 with nothing added.
    EXPECT_EQ(fighter->GetSkillLv(1001), 4);
    const auto* normal = fighter->GetNomarl_Skill_CfgEntity();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->Id, 1001);
}

}  // namespace
}  // namespace arpg::model
