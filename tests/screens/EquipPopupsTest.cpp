// The equipment popup and the candidate list of one part.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "framework/UIMessage.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "screens/UIEquipInfo.h"
#include "screens/UIEquipSelectPanel.h"

namespace arpg::screens {
namespace {

class EquipPopups : public EquipScreenTest {
protected:
    void SetUp() override {
        EquipScreenTest::SetUp();
        engine::World::Create("UIMessage").Add<framework::UIMessage>();
        info = &engine::World::Create("UIEquipInfo").Add<UIEquipInfo>();
        select = &engine::World::Create("UIEquipSelectPanel").Add<UIEquipSelectPanel>();
        ASSERT_TRUE(info->IsBound());
        ASSERT_TRUE(select->IsBound());
    }

    UIEquipInfo* info = nullptr;
    UIEquipSelectPanel* select = nullptr;
};

TEST_F(EquipPopups, TheDetailButtonsFollowTheModeThenTheStorageAndTheWornState) {
    struct Case {
        const char* name;
        int64_t id;
        bool isChange;
        const char* wearLabel;
        bool wear, takeOff, recycle, storage;
        const char* storageLabel;
    };
    (void)Wear(1, kHelmet, 5, 1);
    (void)AddPiece(2, kHelmet, 6);
    (void)AddStored(3, kHelmet, 7);
    const Case cases[] = {
        // mode only: a bag piece can be worn and recycled, not taken off
        {"a bag piece", 2, false, "装备", true, false, true, true, "存进仓库"},
        // mode: the worn piece can be changed and taken off, not recycled; worn: not stored
        {"the worn piece from the role page", 1, true, "更换", true, true, false, false, "存进仓库"},
        // the worn piece seen from elsewhere: recycle as the mode says, still never stored
        {"the worn piece in normal mode", 1, false, "装备", true, false, true, false, "存进仓库"},
        // stored: only the way out of the storage
        {"a stored piece", 3, false, "装备", false, false, false, true, "取出仓库"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::EquipEntity* piece = Data().getEquipById(c.id);
        if (!piece) piece = Data().getEquipByIdFromStorage(c.id);
        info->Show(piece, c.isChange);
        ASSERT_TRUE(info->IsShown());
        EXPECT_EQ(info->Btn_Text->Text(), c.wearLabel);
        EXPECT_EQ(info->EquipBtn->Enabled(), c.wear);
        EXPECT_EQ(info->UnEquipBtn->Enabled(), c.takeOff);
        EXPECT_EQ(info->SellBtn->Enabled(), c.recycle);
        EXPECT_EQ(info->EquipStorageBtn->Enabled(), c.storage);
        EXPECT_EQ(info->EquipStorageBtn_Text->Text(), c.storageLabel);
        info->ClosePanel();
    }
}

TEST_F(EquipPopups, TheDetailShowsLockRefineAndAnEmptyComparisonSide) {
    (void)Wear(1, kHelmet, 5, 1);
    model::EquipEntity& slotHelmet = AddPiece(2, kSlotHelmet, 6);
    model::EquipEntity& belt = AddPiece(3, kBelt, 2);
    slotHelmet.IsILock = true;

    info->Show(&slotHelmet, false);
    EXPECT_TRUE(info->XiLianBtn->Enabled());  // a kind with a refine slot
    EXPECT_TRUE(info->lockObj->Visible());
    EXPECT_EQ(info->EquipLockBtn_Text->Text(), "解锁");
    EXPECT_EQ(info->equiped_equipEntity, Data().getEquipById(1));
    EXPECT_NE(info->equiped.Name_Text->Text(), "");
    EXPECT_EQ(info->equiped.score_Text->Text(), "装备评分:5");

    // A belt has no worn counterpart: the side empties, even after the helmet showed one.
    info->Show(&belt, false);
    EXPECT_FALSE(info->XiLianBtn->Enabled());
    EXPECT_FALSE(info->lockObj->Visible());
    EXPECT_EQ(info->EquipLockBtn_Text->Text(), "加锁");
    EXPECT_EQ(info->equiped_equipEntity, nullptr);
    for (ui::TextField* text : {info->equiped.Name_Text, info->equiped.part_Text, info->equiped.score_Text,
                                info->equiped.XiLianShiText})
        EXPECT_EQ(text->Text(), "");
    EXPECT_EQ(info->equiped.SellCion_Text->Text(), "0");
    EXPECT_EQ(info->equiped.baseList->RowCount(), 0);
    EXPECT_EQ(info->equiped.exList->RowCount(), 0);
}

TEST_F(EquipPopups, ADetailWhosePieceIsGoneOrHasNoRowClosesAndARowFaultSaysSo) {
    model::EquipEntity& helmet = AddPiece(2, kHelmet, 6);
    info->Show(&helmet, false);
    helmet.equipId = 999999;
    info->Flush();
    EXPECT_FALSE(info->IsShown());
    EXPECT_EQ(Toast(), "配置数据错误");

    helmet.equipId = kHelmet;
    info->Show(&helmet, false);
    Data().equipEntities.clear();
    info->Flush();  // a reply took the piece away
    EXPECT_FALSE(info->IsShown());
    EXPECT_FALSE(BackdropShown());
}

TEST_F(EquipPopups, CandidatesAreTheWornPieceThenTheWearableOnesByFullScoreTiesInBagOrder) {
    // Scores past 32 bits: a subtraction cut to 32 bits would put 2^32 + 1 below 2 and 3.
    constexpr int64_t kHuge = (int64_t{1} << 32) + 1;
    (void)Wear(1, kHelmet, 5, 1);
    (void)AddPiece(2, kHelmet, 2);
    (void)AddPiece(3, kHelmet, kHuge);
    (void)AddPiece(4, kHelmet, 3);
    (void)AddPiece(5, kHelmet, 3);            // as good as 4, later in the bag
    (void)AddPiece(6, kHighHelmet, 100);      // 15 levels too high
    (void)AddPiece(7, kHighHelmet, 100, 15);  // brought down to the hunter's level
    (void)AddPiece(8, kRing, 100);            // another part
    (void)AddPiece(9, 999999, 100);           // no equipment row: logged and left out
    (void)AddStored(10, kHelmet, 100);        // the storage is never listed
    const support::LogLines log;
    std::vector<int64_t> ids;
    for (const model::EquipEntity* piece : UIEquipSelectPanel::Candidates(*player, 1))
        ids.push_back(piece->Id);
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 3, 7, 4, 5, 2}));
    EXPECT_NE(log.Text().find("equipCfg 999999 null"), std::string::npos) << log.Text();

    // The other profession's weapon is left out; a kind for every profession is listed.
    (void)AddPiece(11, kSword, 50);
    (void)AddPiece(12, kBow, 40);
    ids.clear();
    for (const model::EquipEntity* piece : UIEquipSelectPanel::Candidates(*player, 5))
        ids.push_back(piece->Id);
    EXPECT_EQ(ids, (std::vector<int64_t>{12}));
}

TEST_F(EquipPopups, TheWornRowHasNoWearButtonAndAnEmptyPartListsNothing) {
    (void)Wear(1, kHelmet, 5, 1);
    (void)AddPiece(2, kHelmet, 4);
    select->Show(1);
    ASSERT_TRUE(select->IsShown());
    EXPECT_TRUE(BackdropShown());
    ASSERT_EQ(select->_listObj.Count(), 2);
    UIEquipSelectItem& worn = *select->_listObj.At(0);
    EXPECT_TRUE(worn.isEquip);
    EXPECT_EQ(worn.Btn_Text->Text(), "已装备");
    EXPECT_FALSE(worn.BtnObj->Visible());
    EXPECT_EQ(worn.Score_Text->Text(), "评分:5");
    UIEquipSelectItem& loose = *select->_listObj.At(1);
    EXPECT_EQ(loose.Btn_Text->Text(), "装备");
    EXPECT_TRUE(loose.BtnObj->Visible());
    // Wearing without a connection sends nothing and still closes.
    ASSERT_TRUE(loose.BtnObj->Tap());
    EXPECT_FALSE(select->IsShown());
    EXPECT_FALSE(BackdropShown());

    select->Show(9);  // gloves: nothing worn, nothing wearable
    EXPECT_TRUE(select->IsShown());
    EXPECT_EQ(select->_listObj.Count(), 0);
}

}  // namespace
}  // namespace arpg::screens
