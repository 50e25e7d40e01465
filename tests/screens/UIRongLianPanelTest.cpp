// The smelting and forging popups: the candidates, the selection and its gains, the
// confirmation when refine stones would be lost, the smelt request, and the forge offer
// with its buttons, against a scripted game server.

#include "screens/UIRongLianPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/StateEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "screens/CultivationFixture.h"
#include "screens/UIEquipSmeltCreatePanel.h"
#include "screens/UITipPanel.h"

namespace arpg::screens {
namespace {

using model::SysBasicCfg;
using transport::QvNwkPacket;

constexpr uint32_t kSmelt = 100036, kForge = 100037, kForgeInfo = 100038, kForgeRefresh = 100039;
// Smelt gains (shipped rows): 10101 any profession, 1; 10103 any profession, 3; 10511 a
// warrior's sword, 1; 10521 a hunter's bow, 1.
constexpr int32_t kHelmet = 10101, kTwoSlots = 10103, kSword = 10511, kBow = 10521;

// Holds the smelting popup and turns its state and its requests into plain vectors, so that one
// comparison checks both the contents and their order.
class SmeltTest : public CultivationTest {
protected:
    void SetUp() override {
        CultivationTest::SetUp();
        smelt = UIRongLianPanel::Instance();
        ASSERT_NE(smelt, nullptr);
        ASSERT_TRUE(smelt->IsBound());
    }
    std::vector<int64_t> Candidates() const {
        std::vector<int64_t> ids;
        for (const model::EquipEntity* piece : smelt->EquipEntitys)
            ids.push_back(piece->Id);
        return ids;
    }
    // Each pair is an item id and its count, in the order in which the popup holds them.
    std::vector<std::pair<int32_t, int32_t>> Gains() const {
        return {smelt->GetItemEntities.begin(), smelt->GetItemEntities.end()};
    }
    // Decodes the n-th smelt request: an int32 count followed by that many int64 piece ids.
    // Reading works on a copy, which is first rewound to the start of its data. at() throws when
    // there is no such request, so tests wait for the packet before calling this.
    std::vector<int64_t> SmeltIds(size_t n) {
        QvNwkPacket request = Requests(kSmelt).at(n);
        request.SetReadOffset(request.GetDataPos());
        protocol::MessageReader in(request);
        std::vector<int64_t> ids(size_t(in.ReadInt32()));
        for (int64_t& id : ids)
            id = in.ReadInt64();
        return ids;
    }
    // A piece of that id among the candidates.
    model::EquipEntity* Candidate(int64_t id) { return Data().getEquipById(id); }

    UIRongLianPanel* smelt = nullptr;
};

TEST_F(SmeltTest, CandidatesLeaveOutLockedAndWornPiecesAndTheFilterKeepsOtherProfessions) {
    AddPiece(1, kHelmet);
    AddPiece(2, kSword);
    AddPiece(3, kBow);
    AddPiece(4, kHelmet).IsILock = true;
    AddPiece(5, kHelmet);
    AddPiece(6, 99999);  // no config row
    // Piece 5 has the same equipment id as piece 1 and is not locked, so being worn by the main
    // role is the one thing that keeps it out.
    Data().getMainRole().setPartEquipId(1, 5);
    smelt->OpenPanel();
    EXPECT_TRUE(BackdropShown());
    EXPECT_EQ(Candidates(), (std::vector<int64_t>{1, 2, 3}));
    // The button is a toggle. Switched on, it leaves only the bow: the helmet fits any profession
    // and the sword suits this hero, so both drop out. A second tap brings the full list back in
    // its old order.
    ASSERT_TRUE(Tap("UIRongLianPanel", "非本职业按钮"));
    EXPECT_EQ(Candidates(), (std::vector<int64_t>{3}));
    EXPECT_EQ(smelt->_controller->SelectedIndex(), 1);
    ASSERT_TRUE(Tap("UIRongLianPanel", "非本职业按钮"));
    EXPECT_EQ(Candidates(), (std::vector<int64_t>{1, 2, 3}));
    ASSERT_TRUE(Tap("UIRongLianPanel", "返回按钮"));
    EXPECT_FALSE(BackdropShown());
    EXPECT_FALSE(smelt->isOPen);
}

TEST_F(SmeltTest, GainsKeepTheirOrderAndAreRebuiltWhenAPieceLeaves) {
    AddPiece(1, kHelmet).XiLianItemCount = 30;  // stones lost
    // AddPiece fills two attribute slots and the lines below write the third by hand at index 2,
    // which gives this piece the three red slots it needs to return its stones.
    model::EquipEntity& red = AddPiece(2, kTwoSlots, {{1, 95}, {2, 90}});
    red.addAttrType[2] = 3;
    red.addAttrValue[2] = 99;
    red.XiLianItemCount = 12;  // three red slots: its stones come back
    smelt->OpenPanel();
    // One piece is selected by a tap on its view and the other by calling SelectEquip, so both
    // ways must lead into the same selection. Piece 2 goes first and therefore takes the first
    // selected slot, although its id is the higher one.
    ASSERT_TRUE(smelt->Equips_ListObj.At(1)->obj->Tap());  // the candidates: 1, 2
    smelt->SelectEquip(Candidate(1));
    // The smelt gains share one entry: 3 for piece 2 plus 1 for piece 1 makes 4. The 12 stones of
    // piece 2 form the second entry, while the 30 of piece 1 are counted only as lost.
    EXPECT_EQ(Gains(), (std::vector<std::pair<int32_t, int32_t>>{{SysBasicCfg::RongLianId, 4},
                                                                 {SysBasicCfg::XiLianShiId, 12}}));
    EXPECT_EQ(smelt->XiLianShiCountLost, 30);
    EXPECT_EQ(smelt->GetItem_ListObj.At(0)->itmeId, SysBasicCfg::RongLianId);
    EXPECT_EQ(smelt->GetItem_ListObj.At(1)->itmeId, SysBasicCfg::XiLianShiId);
    EXPECT_EQ(smelt->GetItem_ListObj.At(1)->Strength_Text->Text(), "X12");
    EXPECT_EQ(smelt->Select_ListObj.At(0)->equipUid, 2);

    // Tapping a selected candidate takes it out; the stones go with it.
    smelt->SelectEquip(Candidate(2));
    // Taking piece 2 out leaves 4 - 3 = 1, and the stone entry vanishes altogether instead of
    // staying with a count of 0.
    EXPECT_EQ(Gains(), (std::vector<std::pair<int32_t, int32_t>>{{SysBasicCfg::RongLianId, 1}}));
    EXPECT_EQ(smelt->SelectEquipEntitys, (std::vector<int64_t>{1}));
    // The view of the second gain still exists after the rebuild; it is hidden, not removed.
    EXPECT_FALSE(smelt->GetItem_ListObj.At(1)->obj->Visible());
}

TEST_F(SmeltTest, TenPiecesAtMostAndTheAddButtonFillsInOrder) {
    // Twelve pieces are two more than one smelt takes, so the add button has to stop by itself at
    // ten. Each helmet gains 1, hence a total of 10.
    for (int64_t id = 1; id <= 12; ++id)
        AddPiece(id, kHelmet);
    smelt->OpenPanel();
    ASSERT_TRUE(Tap("UIRongLianPanel", "添加按钮"));
    EXPECT_EQ(smelt->SelectEquipEntitys, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Gains(), (std::vector<std::pair<int32_t, int32_t>>{{SysBasicCfg::RongLianId, 10}}));
    // A single pick beyond the limit is refused with a message and leaves the ten as they were.
    smelt->SelectEquip(Candidate(11));
    EXPECT_EQ(Toast(), "单次最多熔炼10件装备");
    EXPECT_EQ(smelt->SelectEquipEntitys.size(), 10u);
}

TEST_F(SmeltTest, LostStonesAskFirstAndTheSelectionStaysUntilTheRequestGoesOut) {
    AddPiece(1, kHelmet).XiLianItemCount = 30;
    AddPiece(2, kHelmet);
    smelt->OpenPanel();
    // Piece 2 is picked before piece 1 so that the request can be seen to carry the order of
    // selection, {2, 1}, and not the order of ids.
    smelt->SelectEquip(Candidate(2));
    smelt->SelectEquip(Candidate(1));
    ASSERT_TRUE(Tap("UIRongLianPanel", "熔炼按钮"));
    auto* tip = UITipPanel::Instance();
    ASSERT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->Mode(), TianChuangEnumType::RongLian);
    EXPECT_NE(tip->ContentText().find("30"), std::string::npos);
    EXPECT_TRUE(Requests(kSmelt).empty());

    // The connection is down when the player confirms: nothing is lost.
    hub->DisconnectGameServer();
    // The hub reports the loss only after it has been pumped. Confirming before that would try the
    // request while the connection still counts as up.
    ASSERT_TRUE(PumpUntil([&] { return !hub->HasGameConnection(); }));
    ASSERT_TRUE(Tap("UITipPanel", "确定按钮"));
    // The selection and the gains are cleared when a request is sent, not when the player
    // confirms, so a failed attempt can be repeated without picking the pieces again.
    EXPECT_EQ(smelt->SelectEquipEntitys, (std::vector<int64_t>{2, 1}));
    EXPECT_FALSE(smelt->GetItemEntities.empty());

    ConnectPeer();
    // Submitting directly skips the question, which the player has already answered, and sends the
    // selection that was kept.
    smelt->SubmitRongLian();
    ASSERT_EQ(peer.WaitForCount(kSmelt, 1), 1u);
    EXPECT_EQ(SmeltIds(0), (std::vector<int64_t>{2, 1}));
    EXPECT_TRUE(smelt->SelectEquipEntitys.empty());
    EXPECT_TRUE(smelt->GetItemEntities.empty());
}

TEST_F(SmeltTest, AnEmptySelectionSmeltsNothingAndNoLostStonesSmeltAtOnce) {
    AddPiece(1, kHelmet);
    smelt->OpenPanel();
    // Tapping with nothing selected must send no packet. The check comes later: the first request
    // to arrive holds piece 1, so it stems from the second tap.
    ASSERT_TRUE(Tap("UIRongLianPanel", "熔炼按钮"));
    smelt->SelectEquip(Candidate(1));
    ASSERT_TRUE(Tap("UIRongLianPanel", "熔炼按钮"));
    ASSERT_EQ(peer.WaitForCount(kSmelt, 1), 1u);
    EXPECT_EQ(SmeltIds(0), (std::vector<int64_t>{1}));
    EXPECT_FALSE(UITipPanel::Instance()->IsShown());
}

// ---------------------------------------------------------------- forging

class ForgeTest : public CultivationTest {
protected:
    // Every forging test starts with an offer already in the state, made of a piece with one
    // filled primary attribute, and with 25 of the smelting currency, five short of the 30 that
    // one forge costs.
    void SetUp() override {
        CultivationTest::SetUp();
        forge = UIEquipSmeltCreatePanel::Instance();
        ASSERT_NE(forge, nullptr);
        ASSERT_TRUE(forge->IsBound());
        auto offer = std::make_unique<model::EquipEntity>();
        offer->Id = 1;
        offer->equipId = kTwoSlots;
        offer->primaryAttrType = {106, 0};
        offer->primaryAttrValue = {12, 0};
        // The state takes over ownership of the offer; a test that wants to change it later gets
        // it back through getEquipSmeltCreateEntity().
        State().setEquipSmeltCreateEntity(std::move(offer));
        SetStack(SysBasicCfg::RongLianId, 25);
    }
    model::StateEntity& State() { return Data().getStateEntity(); }
    // Reads the leading int32 of each forge request, which is the number of forgings asked for: 1,
    // 10 or 100.
    std::vector<int32_t> ForgeCounts() {
        std::vector<int32_t> counts;
        for (QvNwkPacket& request : Requests(kForge)) {
            protocol::MessageReader in(request);
            counts.push_back(in.ReadInt32());
        }
        return counts;
    }

    UIEquipSmeltCreatePanel* forge = nullptr;
};

TEST_F(ForgeTest, TheOfferShowsItsPieceAndCosts) {
    forge->OpenPanel();
    EXPECT_EQ(peer.WaitForCount(kForgeInfo, 1), 1u);
    EXPECT_EQ(forge->score_Text->Text(), "装备评分:?");
    // rfind with position 0 can match only at the very start, so this tests a prefix and leaves
    // the text after the bracket open.
    EXPECT_EQ(forge->name_Text->Text().rfind("稀世初阳盔(", 0), 0u);
    EXPECT_EQ(forge->smeltValueTxt->Text(), "25/30");
    EXPECT_EQ(forge->smeltValueTxt->GetColor(), (ui::Color{1, 0, 0, 1}));
    // Page 0 stands for free refreshes being left; the same controller moves to page 1 below, once
    // the price is shown.
    EXPECT_EQ(forge->_controller->SelectedIndex(), 0);
    EXPECT_EQ(forge->freeCounttxt->Text(), "今日免费:2/2");
    EXPECT_EQ(forge->_uiEquipIcon->equipUid, 1);
    EXPECT_GE(forge->Equiped_baselistObj.Count(), 1);

    // No free refresh left and 49 gold: the paid refresh shows red, yet still goes.
    (void)State().getEquipSmeltRefesh();
    State().setEquipSmeltRefesh(0);
    // 49 is one short of the price of 50, the nearest amount that must turn the text red.
    SetStack(SysBasicCfg::GoldId, 49);
    forge->Flush();
    EXPECT_EQ(forge->_controller->SelectedIndex(), 1);
    EXPECT_EQ(forge->CostCounttxt->Text(), "49/50");
    EXPECT_EQ(forge->CostCounttxt->GetColor(), (ui::Color{1, 0, 0, 1}));
    ASSERT_TRUE(Tap("UIEquipSmeltCreatePanel", "刷新按钮"));
    EXPECT_EQ(peer.WaitForCount(kForgeRefresh, 1), 1u);
}

TEST_F(ForgeTest, ForgeButtonsShareOneDebounceAndCheckNoCost) {
    SetStack(SysBasicCfg::RongLianId, 0);
    forge->OpenPanel();
    const char* buttons[] = {"打造按钮", "打造10次按钮", "打造100次按钮"};
    // Each round taps its own button and at once the single-forge button. The second tap is
    // dropped even in the rounds where the buttons differ, which shows that the guard is shared.
    // Six taps thus give three requests, and the pause of 250 ms lets the next round through.
    for (const char* button : buttons) {
        ASSERT_TRUE(Tap("UIEquipSmeltCreatePanel", button));
        ASSERT_TRUE(Tap("UIEquipSmeltCreatePanel", "打造按钮"));  // too soon: dropped
        app.StepSeconds(0.25);
    }
    EXPECT_EQ(peer.WaitForCount(kForge, 3), 3u);
    EXPECT_EQ(ForgeCounts(), (std::vector<int32_t>{1, 10, 100}));
}

TEST_F(ForgeTest, AnOfferWithoutItsRowSaysSoAndLeavesThePieceSide) {
    forge->OpenPanel();
    const std::string shown = forge->name_Text->Text();
    // The offer is changed in place after a good draw, so the name from that draw is there to
    // compare with. The flush has to report the bad row and leave the old text alone.
    State().getEquipSmeltCreateEntity()->equipId = 99999;
    forge->Flush();
    EXPECT_EQ(Toast(), "配置数据错误");
    EXPECT_EQ(forge->name_Text->Text(), shown);
}

}  // namespace
}  // namespace arpg::screens
