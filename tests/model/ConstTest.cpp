#include "model/Const.h"

#include <gtest/gtest.h>

#include "model/BattleType.h"
#include "model/GsConst.h"

namespace arpg::model {
namespace {

// Worn-part loops run Min..Max over the ten slots; the aliases must be the same values.
TEST(Const, EquipPartAliasesSpanTheTenSlots) {
    EXPECT_EQ(Const::equipPart::Min, Const::equipPart::头盔);
    EXPECT_EQ(Const::equipPart::Max, Const::equipPart::项链);
    EXPECT_EQ(ToInt(Const::equipPart::Max) - ToInt(Const::equipPart::Min) + 1, 10);
    EXPECT_EQ(ToInt(Const::equipPart::所有), 11);
}

// Values that travel in records, rows and award texts.
TEST(Const, WireValues) {
    EXPECT_EQ(ToInt(Const::attr::BUFF_CRITICAL_DAMAGE), 1010);
    EXPECT_EQ(ToInt(Const::attr::BUFF_PHYDEF_PENETRATE), 2103);
    EXPECT_EQ(ToInt(Const::playerAttr::REPUTATION_VALUE), 1011);
    EXPECT_EQ(ToInt(Const::equipAutoSell::AUTO_SELL_DIFF_PROF), 16);
    EXPECT_EQ(ToInt(Const::buff::击退), 101);
    EXPECT_EQ(ToInt(BattleType::personState::PERSON_DEAD), 2);
    EXPECT_EQ(GsConst::ITEM_TYPE_BASE * ToInt(Const::itemType::EQUIP), 40000);
    EXPECT_EQ(GsConst::TeamBattle::STATE_END_SWITCH, -1);
    EXPECT_EQ(GsConst::RechargeRebateActivity::STATUS_CLOSE, -1);
    EXPECT_EQ(GsConst::MsgType::WEEK_CARD_SUC, 81301);
    EXPECT_EQ(GsConst::Equip::INIT_EQUIP_SMELT_REFRESH, 2);
    EXPECT_EQ(GsConst::CRITICAL_DAMAGE_VALUE, 0.0001f);
}

}  // namespace
}  // namespace arpg::model
