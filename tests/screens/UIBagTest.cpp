#include "screens/UIBag.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "model/ItemEntity.h"
#include "model/StateEntity.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "screens/UIEquipSmeltCreatePanel.h"
#include "screens/UIRongLianPanel.h"
#include "screens/UISellMorePanel.h"
#include "support/ClientHub.h"
#include "support/LoopbackPeer.h"

namespace arpg::screens {
namespace {

using namespace std::chrono_literals;

// Level-1 pieces of any profession: 10000 + part × 100 + quality.
constexpr int32_t PartPiece(int32_t part) {
    return 10000 + part * 100 + 1;
}

class BagScreen : public EquipScreenTest {
protected:
    void SetUp() override {
        EquipScreenTest::SetUp();
        bag = &engine::World::Create("UIBag").Add<UIBag>();
        ASSERT_TRUE(bag->IsBound());
    }

    static bool Tap(std::string_view widget) { return screens::Tap("UIBag", widget); }
    [[nodiscard]] int32_t ShownCells() const {
        int32_t shown = 0;
        for (const auto& [index, cell] : bag->bag_listObj.Views())
            shown += cell.obj->Visible() ? 1 : 0;
        return shown;
    }
    [[nodiscard]] UIEquipIcon& Cell(int32_t k) const { return *bag->bag_listObj.At(k); }
    [[nodiscard]] UIEquipIcon& Slot(int32_t part) const { return bag->equip_equips.at(part); }
    [[nodiscard]] bool SlotDot(int32_t part) const { return Slot(part).redDot->Visible(); }

    UIBag* bag = nullptr;
};

TEST_F(BagScreen, TheWeaponFilterShowsTheWeaponsAndHidesTheRestOfTheGrid) {
    (void)Wear(1, kHelmet, 5, 1);
    for (int64_t id : {2, 3, 4})
        (void)AddPiece(id, kBow, 3);
    (void)AddPiece(5, kHelmet, 2);
    (void)AddPiece(6, kRing, 2);
    (void)AddPiece(7, 999999, 9);  // no equipment row: never in the grid
    (void)AddStored(8, kBow, 1);
    (void)AddStored(9, kRing, 1);
    bag->OpenPanel();

    ASSERT_TRUE(Tap("行囊按钮"));  // the bag tab starts on the weapon filter
    EXPECT_EQ(bag->SelectName, 5);
    EXPECT_EQ(bag->_controllers[4]->SelectedIndex(), 1);
    EXPECT_EQ(bag->_controllers[10]->SelectedIndex(), 0);
    EXPECT_EQ(bag->bag_listObj.Count(), 48);
    EXPECT_EQ(ShownCells(), 3);
    EXPECT_EQ(bag->BagSize_Text->Text(), "6/48");  // every piece carried, the worn one left out
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Cell(k).equipUid, k + 2);
        EXPECT_EQ(Cell(k)._type, EquipIconType::BagEquip);
    }

    ASSERT_TRUE(Tap("所有按钮"));
    EXPECT_EQ(bag->_controllers[4]->SelectedIndex(), 0);
    EXPECT_EQ(bag->_controllers[10]->SelectedIndex(), 1);
    EXPECT_EQ(ShownCells(), 5);

    // The storage tab resets the filter and shows the storage against its own capacity.
    model::StateEntity& state = Data().getStateEntity();
    state.setEquipStorageExtendTimes(2);
    ASSERT_TRUE(Tap("仓库按钮"));
    EXPECT_EQ(bag->SelectName, 5);
    EXPECT_EQ(bag->bag_listObj.Count(), state.getEquipStorageSize());
    EXPECT_EQ(ShownCells(), 1);
    EXPECT_EQ(Cell(0).equipUid, 8);
    EXPECT_EQ(bag->BagSize_Text->Text(), "2/" + std::to_string(state.getEquipStorageSize()));
}

TEST_F(BagScreen, TheItemTabShowsTheStacksHeld) {
    Data().addItemEntity(std::make_unique<model::ItemEntity>(1002, 500));  // a currency: not shown
    Data().addItemEntity(std::make_unique<model::ItemEntity>(500002, 0));  // empty: not shown
    Data().addItemEntity(std::make_unique<model::ItemEntity>(60001, 80));
    bag->OpenPanel();
    ASSERT_TRUE(Tap("物品按钮"));
    EXPECT_EQ(bag->bag_listObj.Count(), 1);
    EXPECT_EQ(Cell(0)._type, EquipIconType::BagItem);
    EXPECT_EQ(Cell(0).itmeId, 60001);
    EXPECT_EQ(Cell(0).Strength_Text->Text(), "X80");
}

TEST_F(BagScreen, TheRecycleButtonOpensTheRecyclingPopup) {
    auto* recycling = &engine::World::Create("UISellMorePanel").Add<UISellMorePanel>();
    ASSERT_TRUE(recycling->IsBound());
    bag->OpenPanel();
    ASSERT_TRUE(Tap("行囊按钮"));
    ASSERT_TRUE(Tap("回收按钮"));
    EXPECT_TRUE(recycling->IsShown());
}

// The smelting and forging popups open from the bag page, each over the bag.
TEST_F(BagScreen, TheSmeltButtonsOpenTheSmeltingAndForgingPopups) {
    auto* smelting = &engine::World::Create("UIRongLianPanel").Add<UIRongLianPanel>();
    auto* forging = &engine::World::Create("UIEquipSmeltCreatePanel").Add<UIEquipSmeltCreatePanel>();
    ASSERT_TRUE(smelting->IsBound() && forging->IsBound());
    (void)AddPiece(2, kBow, 3);
    const struct {
        std::string_view button;
        bool smeltingShown, forgingShown;
    } cases[] = {{"熔炼按钮", true, false}, {"熔炼打造按钮", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        bag->OpenPanel();
        ASSERT_TRUE(Tap("行囊按钮"));
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(smelting->IsShown(), c.smeltingShown);
        EXPECT_EQ(forging->IsShown(), c.forgingShown);
        EXPECT_TRUE(bag->IsShown());
        smelting->ClosePanel();
        forging->ClosePanel();
    }
    // The smelting popup lists the bag's piece as soon as it opens.
    bag->OpenPanel();
    ASSERT_TRUE(Tap("行囊按钮"));
    ASSERT_TRUE(Tap("熔炼按钮"));
    ASSERT_EQ(smelting->EquipEntitys.size(), 1u);
    EXPECT_EQ(smelting->EquipEntitys[0]->Id, 2);
}

TEST_F(BagScreen, TheSlotsShowTheWornPiecesInTheirRowOrder) {
    for (int32_t part = 1; part <= 10; ++part)
        if (part != 5) (void)Wear(100 + part, PartPiece(part), 1, part);
    bag->OpenPanel();
    const std::vector<int32_t> order{1, 4, 7, 2, 5, 9, 10, 3, 8, 6};
    for (int32_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        ui::Widget* row = bag->equips_list->RowAt(k);
        ASSERT_NE(row, nullptr);
        const int32_t part = order[size_t(k)];
        EXPECT_EQ(Slot(part).obj, row);
        if (part == 5) {  // nothing worn: the empty look, a tap lists the candidates
            EXPECT_EQ(Slot(part)._type, EquipIconType::SelectEuip);
            EXPECT_FALSE(Slot(part).IsEquip);
        } else {
            EXPECT_EQ(Slot(part)._type, EquipIconType::RoleEuip);
            EXPECT_EQ(Slot(part).equipUid, 100 + part);
        }
    }
    EXPECT_TRUE(bag->job_icon[1]->Visible());  // the hunter's figure
    EXPECT_FALSE(bag->job_icon[0]->Visible());
}

TEST_F(BagScreen, ASlotIsLitByTheFirstBetterPieceItsRoleMayWear) {
    struct Case {
        const char* name;
        int32_t equipId;
        int64_t score;
        int64_t wearBonus;
        bool lit;
    };
    // The hunter is level 10 and wears a helmet of score 5 (weapons: nothing worn).
    const Case cases[] = {
        {"a better helmet", kHelmet, 6, 0, true},
        {"an equal helmet", kHelmet, 5, 0, false},
        {"15 levels too high, bonus 15", kHighHelmet, 9, 15, true},
        {"15 levels too high, bonus 14", kHighHelmet, 9, 14, false},
        {"another profession's weapon", kSword, 900, 0, false},
        {"the hunter's weapon on an empty part", kBow, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().equipEntities.clear();
        Role().equips = {};
        (void)Wear(1, kHelmet, 5, 1);
        (void)AddPiece(2, c.equipId, c.score, c.wearBonus);
        const int32_t part = c.equipId == kBow || c.equipId == kSword ? 5 : 1;
        EXPECT_EQ(bag->FlushEquip(part), c.lit);
        EXPECT_EQ(SlotDot(part), c.lit);
        EXPECT_EQ(UIBag::FirstBetterPiece(*player, part) != nullptr, c.lit);
    }

    // The first better piece in bag order lights the dot, not the best one.
    Data().equipEntities.clear();
    Role().equips = {};
    (void)Wear(1, kHelmet, 5, 1);
    (void)AddPiece(2, kHelmet, 4);
    (void)AddPiece(3, kHelmet, 7);
    (void)AddPiece(4, kHelmet, 9);
    EXPECT_EQ(UIBag::FirstBetterPiece(*player, 1)->Id, 3);
    EXPECT_EQ(UIBag::BestPiece(*player, 1)->Id, 4);
}

TEST_F(BagScreen, TheRoleTabDotStopsAtTheFirstLitPart) {
    (void)Wear(1, PartPiece(1), 5, 1);
    (void)AddPiece(2, PartPiece(3), 1);  // part 3 is empty: lit
    (void)AddPiece(3, PartPiece(7), 1);
    const size_t before = bag->FlushedParts().size();
    EXPECT_TRUE(bag->CheckHongDian());
    EXPECT_TRUE(bag->equipHongDianObj->Visible());
    const std::vector<int32_t> asked(bag->FlushedParts().begin() + std::ptrdiff_t(before),
                                     bag->FlushedParts().end());
    EXPECT_EQ(asked, (std::vector<int32_t>{1, 2, 3}));

    Data().equipEntities.resize(1);  // only the worn piece is left
    EXPECT_FALSE(bag->CheckHongDian());
    EXPECT_FALSE(bag->equipHongDianObj->Visible());
}

TEST_F(BagScreen, AWornIdWithoutItsPieceIsKeptAndLoggedNamingIt) {
    Role().setPartEquipId(1, 777);
    (void)AddPiece(2, kHelmet, 1);
    const support::LogLines log;
    bag->OpenPanel();
    EXPECT_EQ(Role().getPartEquipId(1), 777);
    EXPECT_NE(log.Text().find("777"), std::string::npos) << log.Text();
    EXPECT_EQ(Slot(1)._type, EquipIconType::SelectEuip);  // shown as empty
    EXPECT_TRUE(SlotDot(1));                              // and any wearable helmet beats it
    EXPECT_EQ(UIBag::BestPiece(*player, 1)->Id, 2);
}

// One-key equip against a scripted game server that records the wear requests.
class OneKeyEquip : public BagScreen {
protected:
    void SetUp() override {
        BagScreen::SetUp();
        hub = &engine::World::Create("NetworkDispatcher").Add<net::NetworkDispatcher>();
        ASSERT_TRUE(support::ConnectHub(*hub, peer.Port(), [this] { app.StepBy(0.001f); }));
    }

    // The piece ids of the wear requests the server has had, in order.
    std::vector<int64_t> Worn(size_t atLeast, std::chrono::milliseconds wait = support::kWait) {
        (void)peer.WaitForCount(kWearId, atLeast, wait);
        std::vector<int64_t> ids;
        for (auto& evt : peer.Received()) {
            if (evt.Packet.GetPacketID() != kWearId) continue;
            transport::QvNwkPacket packet = evt.Packet;
            packet.SetReadOffset(packet.GetDataPos());
            EXPECT_EQ(packet.ReadInt32(), 1);  // wear
            ids.push_back(packet.ReadInt64());
            EXPECT_EQ(packet.ReadInt32(), 1);  // the main role
        }
        return ids;
    }

    static constexpr uint32_t kWearId = 20001;
    support::LoopbackPeer peer{100};
    net::NetworkDispatcher* hub = nullptr;
};

TEST_F(OneKeyEquip, EachPartWearsItsHighestScoreEarliestAmongEqualsPartAfterPart) {
    (void)AddPiece(11, PartPiece(1), 5);
    (void)AddPiece(12, PartPiece(1), 9);
    (void)AddPiece(13, PartPiece(1), 9);  // as good as 12, later in the bag
    (void)Wear(21, PartPiece(2), 7, 2);
    (void)AddPiece(22, PartPiece(2), 6);  // worse than the worn ring: stays
    (void)AddPiece(31, PartPiece(3), 1);
    (void)AddPiece(51, kSword, 99);  // the warrior's: never
    bag->OpenPanel();

    ASSERT_TRUE(Tap("一件装备按钮"));
    // Part 1 goes at once; the next part only after 0.05 s of game time.
    EXPECT_EQ(Worn(1), (std::vector<int64_t>{12}));
    app.StepBy(0.03f);
    EXPECT_EQ(Worn(2, 100ms), (std::vector<int64_t>{12}));
    app.StepBy(0.03f);  // 0.06 s: part 2 has nothing to wear
    app.StepBy(0.06f);  // 0.12 s: part 3
    EXPECT_EQ(Worn(2), (std::vector<int64_t>{12, 31}));

    // A second tap within 500 ms is dropped; the first run ends with nothing more.
    app.StepBy(0.2f);
    ASSERT_TRUE(Tap("一件装备按钮"));
    app.StepSeconds(1.0);
    EXPECT_EQ(Worn(3, 100ms), (std::vector<int64_t>{12, 31}));
    // After it, a tap runs the parts again (the model has not changed: the same choice).
    ASSERT_TRUE(Tap("一件装备按钮"));
    app.StepSeconds(1.0);
    EXPECT_EQ(Worn(4), (std::vector<int64_t>{12, 31, 12, 31}));
}

}  // namespace
}  // namespace arpg::screens
