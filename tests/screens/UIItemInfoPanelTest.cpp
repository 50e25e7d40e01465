/*
 * Checks the popup that describes one item and, when opened from the bag, can also act on it. The
 * fixture gives the player five experience items and one profession item, and puts a lambda in the
 * static openUseItemPanel hook that records each id it is called with. The tests open the popup
 * with an id and the flag for use, compare its texts, tap its buttons and then look at the
 * recorded ids and at whether popup and backdrop are gone.
 */
#include "screens/UIItemInfoPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScreenTest.h"
#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/ui/Loader.h"
#include "platform/ui/TextField.h"
#include "screens/UITanChuangPanel.h"
#include "support/GameTables.h"

namespace arpg::screens {
namespace {

using model::SysBasicCfg;

// Sample items: 500001 修为丹 (the experience item), 10003 剑客转职令, 1002 灵石.
constexpr int32_t kStone = 1002;
// The item table has no row for this id, which gives the case of an item that cannot be described.
constexpr int32_t kUnknown = 777;

class ItemPopup : public ScreenTest {
protected:
    void SetUp() override {
        support::LoadGameTables();
        model::UserData::ResetForTests();
        data = &model::UserData::CreateInstance().NewGamePlayer().getPlayerData();
        data->addItemEntity(std::make_unique<model::ItemEntity>(SysBasicCfg::expAddItem, 5));
        data->addItemEntity(std::make_unique<model::ItemEntity>(SysBasicCfg::ZhanShiItmeID, 1));
        UIItemInfoPanel::openUseItemPanel = [this](int32_t id) { used.push_back(id); };
        engine::World::Create("UITanChuangPanel").Add<UITanChuangPanel>();
        popup = &engine::World::Create("UIItemInfoPanel").Add<UIItemInfoPanel>();
        ASSERT_TRUE(popup->IsBound());
    }
    void TearDown() override {
        // The hook is static and its lambda captures this fixture, so it must be cleared before
        // the fixture goes; a later call would reach a destroyed object.
        UIItemInfoPanel::openUseItemPanel = nullptr;
        model::UserData::ResetForTests();
        support::ResetGameTables();
    }

    model::PlayerData* data = nullptr;
    std::vector<int32_t> used;
    UIItemInfoPanel* popup = nullptr;
};

// The label depends on both the item and the flag: the same experience item offers use from the
// bag and a plain OK from the shop. The count comes from the player's data either way, so both
// rows show X5.
TEST_F(ItemPopup, ShowsTheStackAndLabelsItsUseOnlyWhenOpenedFromTheBag) {
    struct Case {
        const char* what;
        int32_t itemId;
        bool canUse;
        const char* count;
        const char* name;
        const char* label;
    };
    const Case cases[] = {
        {"experience item from the bag", SysBasicCfg::expAddItem, true, "X5", "修为丹", "使 用"},
        {"experience item from the shop", SysBasicCfg::expAddItem, false, "X5", "修为丹", "确 定"},
        {"profession item from the bag", SysBasicCfg::ZhanShiItmeID, true, "X1", "剑客转职令", "转 职"},
        {"an item not held counts 0", kStone, true, "X0", "灵石", "确 定"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popup->OpenPanel(c.itemId, c.canUse);
        EXPECT_TRUE(popup->IsShown());
        EXPECT_TRUE(BackdropShown());
        EXPECT_EQ(popup->countText->Text(), c.count);
        EXPECT_EQ(popup->nameText->Text(), c.name);
        EXPECT_EQ(popup->btnName->Text(), c.label);
        EXPECT_FALSE(popup->descText->Text().empty());
        EXPECT_FALSE(popup->icon->Empty());
        ASSERT_TRUE(Tap("UIItemInfoPanel", "返回按钮"));
        EXPECT_FALSE(popup->IsShown());
        EXPECT_FALSE(BackdropShown());
    }
    // An id without a table row keeps nothing of the last opening.
    popup->OpenPanel(kUnknown, true);
    EXPECT_EQ(popup->countText->Text(), "X0");
    // The opening before this one showed 灵石 with a picture, so an empty name and an empty icon
    // prove that the old contents were cleared.
    EXPECT_EQ(popup->nameText->Text(), "");
    EXPECT_TRUE(popup->icon->Empty());
    ASSERT_TRUE(Tap("UIItemInfoPanel", "确定按钮"));
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(ItemPopup, OkUsesTheExperienceItemOnlyFromTheBagAndOnlyWhileHeld) {
    popup->OpenPanel(SysBasicCfg::expAddItem, false);
    ASSERT_TRUE(Tap("UIItemInfoPanel", "确定按钮"));
    EXPECT_TRUE(used.empty());  // from the shop OK only closes

    popup->OpenPanel(SysBasicCfg::expAddItem, true);
    ASSERT_TRUE(Tap("UIItemInfoPanel", "确定按钮"));
    EXPECT_EQ(used, std::vector<int32_t>{SysBasicCfg::expAddItem});
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(BackdropShown());

    // The stack used up while the popup shows: OK only closes.
    popup->OpenPanel(SysBasicCfg::expAddItem, true);
    // Whether the item is held is checked again at the tap, not only on opening; the recorded list
    // therefore stays at the one use from before.
    data->itemEntities.clear();
    ASSERT_TRUE(Tap("UIItemInfoPanel", "确定按钮"));
    EXPECT_EQ(used.size(), 1u);
    EXPECT_FALSE(popup->IsShown());

    // Without a count picker nothing is used, and the popup still closes.
    data->addItemEntity(std::make_unique<model::ItemEntity>(SysBasicCfg::expAddItem, 5));
    // The five items are back in the bag, so the missing hook is the only reason left for not
    // using one. The popup has to test the hook before calling it.
    UIItemInfoPanel::openUseItemPanel = nullptr;
    popup->OpenPanel(SysBasicCfg::expAddItem, true);
    ASSERT_TRUE(Tap("UIItemInfoPanel", "确定按钮"));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(BackdropShown());

    popup->OpenPanel(SysBasicCfg::expAddItem, true);
    ASSERT_TRUE(Tap("UIItemInfoPanel", "取消按钮"));
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(ItemPopup, TheBackdropsCloseAllHidesThePopup) {
    popup->OpenPanel(kStone, false);
    // This closes the popup by its registered name, as the backdrop does for all panels, instead
    // of through one of its own buttons.
    CloseAsForAll(UIItemInfoPanel::kName);
    EXPECT_FALSE(popup->IsShown());
}

}  // namespace
}  // namespace arpg::screens
