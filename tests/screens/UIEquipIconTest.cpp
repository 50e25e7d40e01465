/*
 * Checks the icon that presents a piece of equipment, an item stack or an enhancement slot in one
 * widget layout. The tests put a UIEquipIcon over the fixture's widget, call one of its Show
 * overloads and read back the child widgets, the icon's fields and, for a piece, the returned
 * upgrade flag. What a tap opens depends on the icon's type at that moment, so the tap tests also
 * create the panels it can open. The widget belongs to the fixture and outlives the icons built on
 * it.
 */
#include "screens/UIEquipIcon.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "EquipFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "screens/UIEquipInfo.h"
#include "screens/UIEquipSelectPanel.h"

namespace arpg::screens {
namespace {

class EquipIcon : public EquipScreenTest {
protected:
    void SetUp() override {
        EquipScreenTest::SetUp();
        widget = ui::Layouts::Instantiate("Bag/EquipIcon");
    }
    [[nodiscard]] bool RedDot() const { return widget->Find("红点")->Visible(); }
    [[nodiscard]] std::string NameLine() const { return widget->FindAs<ui::TextField>("等级")->Text(); }
    [[nodiscard]] std::string CountLine() const { return widget->FindAs<ui::TextField>("jia")->Text(); }

    std::unique_ptr<ui::Widget> widget;
};

// The conditions are independent: a sword scoring 500 is refused although nothing is worn, because
// the hunter cannot wear it. The level bonus counts toward the requirement, 10 + 15 reaching 25
// where 10 + 14 stops at 24. Against a worn piece the score must be strictly higher, so 6 against
// 6 is no upgrade.
TEST_F(EquipIcon, APieceIsAnUpgradeWhenWearableReachedAndBetterThanTheWornOne) {
    struct Case {
        const char* name;
        int32_t equipId;
        int64_t score;
        int64_t wearBonus;
        std::optional<int64_t> worn;  // score of the piece worn on the same part
        bool upgrade;
    };
    // The hunter is level 10; the high helmet needs level 25.
    const Case cases[] = {
        {"nothing worn, any profession", kHelmet, 5, 0, std::nullopt, true},
        {"nothing worn, zero score", kHelmet, 0, 0, std::nullopt, true},
        {"the hunter's own weapon", kBow, 5, 0, std::nullopt, true},
        {"another profession's weapon", kSword, 500, 0, std::nullopt, false},
        {"15 levels too high, bonus 15", kHighHelmet, 5, 15, std::nullopt, true},
        {"15 levels too high, bonus 14", kHighHelmet, 5, 14, std::nullopt, false},
        {"better than the worn piece", kHelmet, 6, 0, 5, true},
        {"as good as the worn piece", kHelmet, 6, 0, 6, false},
        {"worse than the worn piece", kHelmet, 4, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bag and worn slots are emptied for each row; a piece left on the part would turn the
        // "nothing worn" rows into comparisons.
        Data().equipEntities.clear();
        Role().equips = {};
        // The two weapons belong to part 5 and the helmets to part 1; the icon must report the
        // same part after Show.
        const int32_t part = c.equipId == kBow || c.equipId == kSword ? 5 : 1;
        if (c.worn) (void)Wear(1, c.equipId == kHighHelmet ? kHelmet : c.equipId, *c.worn, part);
        model::EquipEntity& piece = AddPiece(2, c.equipId, c.score, c.wearBonus);
        // The widget is reused from row to row, so Show has to hide the red dot as well as set it:
        // the refused sword comes right after the accepted bow.
        UIEquipIcon icon(*widget);
        EXPECT_EQ(icon.Show(&piece), c.upgrade);
        EXPECT_EQ(RedDot(), c.upgrade);
        EXPECT_TRUE(icon.IsEquip);
        EXPECT_EQ(icon.EquipPart, part);
    }
}

// The shown piece is also the one worn on its part, so its score of 9 is not above the worn score
// of 9.
TEST_F(EquipIcon, TheWornPieceIsNoUpgradeOfItself) {
    model::EquipEntity& worn = Wear(1, kHelmet, 9, 1);
    UIEquipIcon icon(*widget);
    EXPECT_FALSE(icon.Show(&worn));
    EXPECT_FALSE(RedDot());
}

TEST_F(EquipIcon, APieceShowsItsLevelNameFrameIdAndLock) {
    model::EquipEntity& ring = AddPiece(4321, kRing, 3);
    ring.IsILock = true;
    UIEquipIcon icon(*widget);
    (void)icon.Show(&ring);
    EXPECT_TRUE(widget->Visible());
    EXPECT_EQ(CountLine(), "LV.1");
    EXPECT_EQ(NameLine(), "稀世初阳戒");
    // Controller c1 selects the frame: page 3 for this ring, page 1 for the item stack tested
    // below, and page 0 while nothing is filled in.
    EXPECT_EQ(widget->FindController("c1")->SelectedIndex(), 3);
    // The button's title carries the id of the piece, not of its equipment row.
    EXPECT_EQ(icon.obj->Title(), "4321");
    EXPECT_FALSE(icon.icon->Empty());
    EXPECT_TRUE(widget->Find("n15")->Visible());
    // The lock picture follows the flag only when Show runs again, hence the second call after the
    // change.
    ring.IsILock = false;
    (void)icon.Show(&ring);
    EXPECT_FALSE(widget->Find("n15")->Visible());
}

TEST_F(EquipIcon, AnEnhancementSlotShowsTheLevelOfItsOwnPart) {
    // Parts count from 1 and the array from 0. The different level on part 1 is there to catch a
    // mix-up: the helmet shown later belongs to that part and would give "+1" instead of "+7".
    Role().Enhances[2] = 7;  // part 3
    Role().Enhances[0] = 1;
    UIEquipIcon icon(*widget, 3, EquipIconType::EnhanceSelect);
    icon.Show(3);
    EXPECT_EQ(NameLine(), "+7");
    EXPECT_EQ(CountLine(), "");
    EXPECT_FALSE(icon.icon->Empty());  // the part's empty-slot picture
    // A piece shown in the slot keeps the constructor's part, whatever its own.
    model::EquipEntity& helmet = AddPiece(1, kHelmet, 2);
    (void)icon.Show(&helmet);
    EXPECT_EQ(NameLine(), "+7");
    EXPECT_EQ(CountLine(), "");
}

// Nothing is worn and the score is 50, yet without a row the piece is no upgrade, and name, level,
// picture and frame stay at their empty state.
TEST_F(EquipIcon, APieceWithoutAnEquipmentRowLeavesTheWidgetShownAndUnfilled) {
    model::EquipEntity& unknown = AddPiece(1, 999999, 50);
    UIEquipIcon icon(*widget, EquipIconType::BagEquip);
    EXPECT_FALSE(icon.Show(&unknown));
    EXPECT_TRUE(widget->Visible());
    EXPECT_FALSE(icon.IsEquip);
    EXPECT_EQ(NameLine(), "");
    EXPECT_EQ(CountLine(), "");
    EXPECT_TRUE(icon.icon->Empty());
    EXPECT_EQ(widget->FindController("c1")->SelectedIndex(), 0);
    EXPECT_FALSE(RedDot());
}

TEST_F(EquipIcon, ATapFollowsTheTypeAndDoesNothingAfterUnShow) {
    auto* info = &engine::World::Create("UIEquipInfo").Add<UIEquipInfo>();
    auto* select = &engine::World::Create("UIEquipSelectPanel").Add<UIEquipSelectPanel>();
    ASSERT_TRUE(info->IsBound());
    ASSERT_TRUE(select->IsBound());
    model::EquipEntity& worn = Wear(11, kHelmet, 4, 1);

    // The same piece opens the same info panel from the role screen and from the bag; only
    // _isChange tells the two apart.
    UIEquipIcon icon(*widget, 1, EquipIconType::RoleEuip);
    (void)icon.Show(&worn);
    ASSERT_TRUE(icon.obj->Tap());
    EXPECT_TRUE(info->IsShown());
    EXPECT_EQ(info->showId, 11);
    EXPECT_TRUE(info->_isChange);
    info->ClosePanel();

    // The type is changed without another Show, so the tap handler has to read it when the tap
    // comes, not when it was attached.
    icon._type = EquipIconType::BagEquip;
    ASSERT_TRUE(icon.obj->Tap());
    EXPECT_TRUE(info->IsShown());
    EXPECT_FALSE(info->_isChange);
    info->ClosePanel();

    // A piece gone since the refresh opens nothing.
    Data().equipEntities.clear();
    // The tap looks the piece up again, in data that no longer holds it. The tap itself is still
    // accepted, but no panel opens.
    Role().equips = {};
    ASSERT_TRUE(icon.obj->Tap());
    EXPECT_FALSE(info->IsShown());

    icon._type = EquipIconType::SelectEuip;
    // Showing a part number instead of a piece gives an empty slot with its hint, and the tap
    // leads to the selection panel.
    icon.Show(6);
    EXPECT_TRUE(widget->Find("点击装备")->Visible());
    ASSERT_TRUE(icon.obj->Tap());
    EXPECT_TRUE(select->IsShown());
    select->ClosePanel();

    // Hiding alone would not be enough, since the widget can be made visible again by other code;
    // resetting the type is what makes the later tap do nothing.
    icon.UnShow();
    EXPECT_FALSE(widget->Visible());
    EXPECT_EQ(icon._type, EquipIconType::NoAaction);
    widget->SetVisible(true);  // shown again by hand: the tap still acts on nothing
    ASSERT_TRUE(icon.obj->Tap());
    EXPECT_FALSE(select->IsShown());
    EXPECT_FALSE(info->IsShown());
}

TEST_F(EquipIcon, AnItemStackShowsNameAndCountAndAMissingRowChangesNothing) {
    UIEquipIcon icon(*widget, EquipIconType::BagItem);
    const model::ItemEntity stone(1002, 80);
    icon.Show(&stone);
    EXPECT_EQ(icon.itmeId, 1002);
    EXPECT_EQ(CountLine(), "X80");
    EXPECT_EQ(widget->FindController("c1")->SelectedIndex(), 1);
    const model::ItemEntity unknown(777, 5);
    icon.Show(&unknown);
    EXPECT_EQ(CountLine(), "X80");
    // The cast picks the item overload; a bare nullptr would be ambiguous, as Show takes pointers
    // to pieces too.
    icon.Show(static_cast<const model::ItemEntity*>(nullptr));
    EXPECT_EQ(CountLine(), "X80");
}

TEST_F(EquipIcon, AMovedIconKeepsItsTap) {
    auto* info = &engine::World::Create("UIEquipInfo").Add<UIEquipInfo>();
    model::EquipEntity& helmet = AddPiece(5, kHelmet, 1);
    // The optional lets the source icon be destroyed before the tap. The handler must by then
    // refer to the moved icon, and the end of the source must not detach it.
    std::optional<UIEquipIcon> first;
    first.emplace(*widget, EquipIconType::BagEquip);
    UIEquipIcon moved(std::move(*first));
    first.reset();
    (void)moved.Show(&helmet);
    ASSERT_TRUE(moved.obj->Tap());
    EXPECT_TRUE(info->IsShown());
}

}  // namespace
}  // namespace arpg::screens
