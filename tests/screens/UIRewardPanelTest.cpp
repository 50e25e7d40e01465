/*
 * Drives the reward popup against the sample tables, with the fixture resetting and reloading
 * tables and config around each test. A test calls OpenPanel with a title and either a map of id
 * to count or an AwardItems value, then reads the result back from the list rows by widget name.
 * The popup's own row views and counters are checked beside the drawn rows, so the two must stay
 * in step through a second opening and a close.
 */
#include "screens/UIRewardPanel.h"

#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/SysBasicCfg.h"
#include "platform/engine/World.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "screens/UITanChuangPanel.h"

namespace arpg::screens {
namespace {

// Sample data: item 1002 is 灵石 (icon "icon灵气石"), equipment 10103 a quality-3 helmet.
constexpr int32_t kStone = 1002;
constexpr int32_t kHelmet = 10103;
constexpr int32_t kUnknown = 777;

class RewardPopup : public ScreenTest {
protected:
    void SetUp() override {
        format::TableRegistry::ResetAllForTests();
        model::SysBasicCfg::ResetForTests();
        model::SysBasicCfg::Init();
        (void)gamedata::LoadStartupTables();
        model::SysBasicCfg::ClientInit();
        // The backdrop panel is created as well, because the first test asks its Instance()
        // whether it stayed hidden.
        engine::World::Create("UITanChuangPanel").Add<UITanChuangPanel>();
        popup = &engine::World::Create("UIRewardPanel").Add<UIRewardPanel>();
        ASSERT_TRUE(popup->IsBound());
    }

    // The row is dereferenced without a check, so a test asserts RowCount before it relies on an
    // index.
    [[nodiscard]] ui::Widget& Row(int index) const { return *popup->gList->RowAt(index); }
    [[nodiscard]] static std::string CountOf(ui::Widget& row) {
        return row.FindAs<ui::TextField>("数量")->Text();
    }
    [[nodiscard]] static ui::Loader& IconOf(ui::Widget& row) { return *row.FindAs<ui::Loader>("icon"); }

    void TearDown() override {
        format::TableRegistry::ResetAllForTests();
        model::SysBasicCfg::ResetForTests();
    }

    UIRewardPanel* popup = nullptr;
};

TEST_F(RewardPopup, ShowsItemsAndPiecesWithTheirFramesAndLeavesUnknownIdsEmpty) {
    popup->OpenPanel("熔炼获得", UIRewardPanel::Rewards{{kStone, 80}, {kHelmet, 1}, {kUnknown, 5}});
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(*ui::Stage::Main().FindIn("UIRewardPanel", "标题")->TextOrNull(), "熔炼获得");
    ASSERT_EQ(popup->gList->RowCount(), 3);

    EXPECT_EQ(CountOf(Row(0)), "X80");
    EXPECT_EQ(IconOf(Row(0)).Url(), "qelt/Icon/icon灵气石");
    EXPECT_EQ(Row(0).FindController("c1")->SelectedIndex(), 0);
    EXPECT_FALSE(Row(0).Find("红点")->Visible());

    EXPECT_EQ(CountOf(Row(1)), "X1");
    EXPECT_EQ(Row(1).FindController("c1")->SelectedIndex(), 3);  // the helmet's quality
    EXPECT_TRUE(IconOf(Row(1)).Visible());

    // An id found in neither table still takes up its row; only the count and the icon are hidden.
    EXPECT_FALSE(Row(2).Find("数量")->Visible());
    EXPECT_FALSE(IconOf(Row(2)).Visible());
    EXPECT_TRUE(IconOf(Row(2)).Empty());
    EXPECT_FALSE(UITanChuangPanel::Instance()->IsShown());  // it never shows the backdrop
}

TEST_F(RewardPopup, ASecondOpeningShowsOnlyTheSecondList) {
    // Three rows come first and one afterwards, so a row left over from the first opening would
    // show as a count above 1.
    popup->OpenPanel("邮件奖励", UIRewardPanel::Rewards{{kStone, 1}, {kHelmet, 1}, {kStone + 1, 2}});
    model::AwardItems gift;
    gift.getAwardItems().emplace_back(kHelmet, 2);
    popup->OpenPanel("礼包码", gift);
    ASSERT_EQ(popup->gList->RowCount(), 1);
    EXPECT_EQ(popup->_listObj.Views().size(), 1u);
    EXPECT_EQ(CountOf(Row(0)), "X2");
    EXPECT_EQ(popup->Title(), "礼包码");
    // ShownRewards belongs to the map form of OpenPanel; opening with AwardItems leaves it empty
    // instead of keeping the three earlier entries.
    EXPECT_TRUE(popup->ShownRewards().empty());
    EXPECT_EQ(popup->Opens(), 2);
}

TEST_F(RewardPopup, AnEmptyMapOpensNothing) {
    popup->OpenPanel("挑战奖励", UIRewardPanel::Rewards{});
    EXPECT_FALSE(popup->IsShown());
    // An opening refused for lack of entries is not counted either.
    EXPECT_EQ(popup->Opens(), 0);
}

TEST_F(RewardPopup, ClosingEmptiesTheList) {
    popup->OpenPanel("挑战扫荡奖励", UIRewardPanel::Rewards{{kStone, 3}});
    ui::Widget* ok = ui::Stage::Main().FindIn("UIRewardPanel", "确定按钮");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->Tap());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->gList->RowCount(), 0);
    EXPECT_TRUE(popup->_listObj.Views().empty());
}

}  // namespace
}  // namespace arpg::screens
