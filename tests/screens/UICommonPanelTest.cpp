/*
 * Drives the dialog that sells further bag and storage slots, from the texts written on opening to
 * the effect of each button. The fixture seeds a new player with 3 bag and 20 storage extensions,
 * and the expected prices and remaining counts follow from these two numbers. The tests open the
 * dialog by type, tap widgets by name and check that the dialog and the shared backdrop appear and
 * disappear together.
 */
#include "screens/UICommonPanel.h"

#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "screens/UITanChuangPanel.h"

namespace arpg::screens {
namespace {

class ExtensionDialog : public ScreenTest {
protected:
    void SetUp() override {
        model::UserData::ResetForTests();
        auto& state = model::UserData::CreateInstance().NewGamePlayer().getPlayerData().getStateEntity();
        state.setEquipBagExtendTimes(3);
        state.setEquipStorageExtendTimes(20);
        // This panel holds the "bg" widget that the last test taps, so it has to exist before the
        // dialog is opened.
        engine::World::Create("UITanChuangPanel").Add<UITanChuangPanel>();
        dialog = &engine::World::Create("UICommonPanel").Add<UICommonPanel>();
        ASSERT_TRUE(dialog->IsBound());
    }
    void TearDown() override { model::UserData::ResetForTests(); }

    // The qualified call is needed: inside this class a plain Tap would find this one-argument
    // member, which hides the two-argument function.
    static bool Tap(std::string_view widget) { return screens::Tap("UICommonPanel", widget); }

    UICommonPanel* dialog = nullptr;
};

// With 3 bag extensions bought, the next is the 4th: 4 × 100 gives X400, and 21 − 3 leaves 18. For
// storage it is the 21st: 21 × 100 gives X2100, and 21 − 20 leaves 1.
TEST_F(ExtensionDialog, TheNextExtensionCostsItsNumberTimesTheBasePrice) {
    struct Case {
        UICommonPanelType type;
        const char* title;
        const char* cost;
        const char* description;
    };
    // Base price 100, 12 slots an extension, at most 21 of each.
    const Case cases[] = {
        {UICommonPanelType::BagExtend, "背包扩展", "X400", "增加12个背包格子，剩余次数:18/21"},
        {UICommonPanelType::StorageExtend, "仓库扩展", "X2100", "增加12个仓库格子，剩余次数:1/21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        dialog->OpenPanel(c.type);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_TRUE(BackdropShown());
        EXPECT_EQ(dialog->title_Text->Text(), c.title);
        EXPECT_EQ(dialog->cost_Text->Text(), c.cost);
        EXPECT_EQ(dialog->desc_Text->Text(), c.description);
        EXPECT_EQ(dialog->icon->Url(), "qelt/Icon/icon宝石");
        EXPECT_TRUE(Tap("购买次数按钮"));  // asks the server and closes
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_FALSE(BackdropShown());
    }
}

// Opening with None over an open bag offer rewrites nothing, and the buy button then neither acts
// nor closes; the return button still closes.
TEST_F(ExtensionDialog, AnotherTypeKeepsTheTextsAndItsBuyDoesNothing) {
    dialog->OpenPanel(UICommonPanelType::BagExtend);
    dialog->OpenPanel(UICommonPanelType::None);
    EXPECT_EQ(dialog->title_Text->Text(), "背包扩展");
    EXPECT_TRUE(Tap("购买次数按钮"));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(Tap("返回按钮"));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(BackdropShown());
}

TEST_F(ExtensionDialog, TheBackdropsTapClosesIt) {
    dialog->OpenPanel(UICommonPanelType::StorageExtend);
    ui::Widget* backdrop = ui::Stage::Main().FindIn("UITanChuangPanel", "bg");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->Tap());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(BackdropShown());
}

}  // namespace
}  // namespace arpg::screens
