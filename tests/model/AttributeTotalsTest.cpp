#include <gtest/gtest.h>

#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/PlayerModelFixture.h"
#include "model/PlayerUtil.h"

namespace arpg::model {
namespace {

using A = Const::attr;
using Totals = fixture::PlayerModelTest;

// A weapon with attack 10-20, hit 5 in its first secondary slot, a damage refine of 50 % on
// 10-20 and a skill refine (+1 to skill 1001).
EquipEntity& Weapon(EquipEntity& piece) {
    piece.primaryAttrType = {103, 104};
    piece.primaryAttrValue = {10, 20};
    piece.secondaryAttrType = {109, 0, 0, 0};
    piece.secondaryAttrValue = {5, 0, 0, 0};
    piece.addAttrType = {1, 3, 0, 0};
    piece.addAttrValue = {50, 77, 0, 0};
    return piece;
}

TEST_F(Totals, RoleTotalsFromBasePiecesAndEnhancement) {
    EquipEntity& weapon = Weapon(AddToBag(11, 501));
    Role().setPartEquipId(5, weapon.Id);
    Role().Enhances[4] = 1;  // weapon part: total 6 on damage
    Role().Enhances[9] = 2;  // necklace part: total 13 on magic defence
    Role().Enhances[0] = 9;  // no such enhancement level: nothing

    const RoleAttribute& total = PlayerUtil::refreshAttribute(&Player(), Role());

    // Base strength 100 (warrior): +100 PHYDEF, +60 HIT, +50 MINDMG, +100 MAXDMG.
    // MINDMG: piece 10 + refine 10 (50 x 20 x 0.01) + enhance int(0.878 x 6) = 5, + 50.
    // MAXDMG: piece 20 + refine 10 + enhance int(2.8536 x 6) = 17, + 100.
    // MAGDEF: enhance int(0.8398 x 13) = 10.  HIT: piece 5 + 60.
    EXPECT_EQ(total.getValue(A::STRENGHT), 100);
    EXPECT_EQ(total.getValue(A::PHYDEF), 100);
    EXPECT_EQ(total.getValue(A::HIT), 65);
    EXPECT_EQ(total.getValue(A::MINDMG), 75);
    EXPECT_EQ(total.getValue(A::MAXDMG), 147);
    EXPECT_EQ(total.getValue(A::MAGDEF), 10);
    EXPECT_EQ(total.GetSkillLv(1001), 1);

    // (75 + 147) x 1.3 + 65 + 100 + 10 = 463.6.
    EXPECT_EQ(PlayerUtil::calcFightValue(total), 463);
    // Skill 1001 at level 2 plus its refine bonus 1, at role level 1: 5 x 3 more.
    Data().skillEntities.push_back(std::make_unique<SkillEntity>(1001, 2));
    EXPECT_EQ(GamePlayer::getFightValue(Data()), 478);

    // Taking the piece off and refreshing again drops its share and its skill bonus.
    Role().setPartEquipId(5, 0);
    PlayerUtil::refreshAttribute(&Player(), Role());
    EXPECT_EQ(Role().attribute.getValue(A::MINDMG), 5 + 50);
    EXPECT_EQ(GamePlayer::getFightValue(Data()), PlayerUtil::calcFightValue(Role().attribute) + 5 * 2);
}

TEST_F(Totals, MissingRowsGiveAnEmptyBase) {
    Role().level = 9;  // no profLevelAttr row
    EXPECT_TRUE(Role().getBaseAttr().isEmpty());
    Role().level = 1;
    Role().getTrainAttr().add(A::STAMINA, int64_t{7});
    EXPECT_EQ(Role().getBaseAttr().getValue(A::STAMINA), 7);
    EXPECT_EQ(Role().getBaseAttr().getValue(A::STRENGHT), 100);
}

TEST_F(Totals, NoPieceNoEnhancementMeansBaseAndDerivedOnly) {
    AddToBag(12, 501);  // in the bag but not worn
    const RoleAttribute& total = PlayerUtil::refreshAttribute(&Player(), Role());
    EXPECT_EQ(total.getValue(A::MINDMG), 50);
    EXPECT_EQ(total.getValue(A::MAXDMG), 100);
    EXPECT_EQ(total.getValue(A::MAGDEF), 0);
}

TEST_F(Totals, PieceSetFromSlotsAndRefines) {
    struct Case {
        const char* name;
        int32_t refineRow;
        int32_t value;
        A attr;
        int64_t expected;
    };
    // Rows: 4 physical defence 30, 5 damage 5, 7 wear level 5, 6 damage 10.
    const Case cases[] = {
        {"1 % of 30 still adds 1", 4, 1, A::PHYDEF, 1},
        {"2.5 rounds to even 2", 5, 50, A::MINDMG, 2},
        {"3.5 rounds to even 4", 5, 70, A::MAXDMG, 4},
        {"0.1 raised to 1", 6, 1, A::MINDMG, 1},
        {"wear level: ceiling of 2.5", 7, 50, A::Equipleveluse, 3},
        {"wear level: at most maxVal", 7, 100, A::Equipleveluse, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EquipEntity piece;
        piece.equipId = 501;
        piece.addAttrType[0] = c.refineRow;
        piece.addAttrValue[0] = c.value;
        const RoleAttribute* set = EquipUtil::refreshAttribute(&piece);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->getValue(c.attr), c.expected);
    }

    EquipEntity unknown;
    unknown.equipId = 4242;
    EXPECT_EQ(EquipUtil::refreshAttribute(&unknown), nullptr);
    EXPECT_EQ(EquipUtil::refreshAttribute(nullptr), nullptr);

    // Empty slots leave an entry 0 of value 0; the set is rebuilt, not added to.
    EquipEntity plain;
    plain.equipId = 501;
    plain.primaryAttrType = {106, 0};
    plain.primaryAttrValue = {8, 0};
    (void)EquipUtil::refreshAttribute(&plain);
    (void)EquipUtil::refreshAttribute(&plain);
    EXPECT_EQ(plain.attribute.toString(), "106_8,0_0,");
}

TEST_F(Totals, PieceScoreBeforeAndAfterItsTotals) {
    EquipEntity piece;
    piece.equipId = 501;
    piece.primaryAttrType = {101, 0};
    piece.primaryAttrValue = {95, 30};
    piece.secondaryAttrValue = {1, 2, 3, 4};
    EXPECT_EQ(piece.getScore(1), 10 + 12) << "life piece: primary sum / 10";
    piece.primaryAttrType[0] = 106;
    EXPECT_EQ(piece.getScore(1), 125 + 10);
    EXPECT_EQ(EquipUtil::calcEquipScore(piece), 125 * 2 + 10);
    (void)piece.getAttribute(true);
    EXPECT_EQ(piece.getScore(1), 95) << "fight power of PHYDEF 95";
}

}  // namespace
}  // namespace arpg::model
