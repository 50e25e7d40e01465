/*
 * Exercises the shop screen and its two item popups on shop slots that each test writes for
 * itself. OpenWith loads the slots, creates the item popup and the shop, and opens it; tests then
 * switch tabs, tap and read the rows, which are reused from one tab to the next. The buy picker is
 * replaced by a callback that records slot ids, so a purchase ends there and no server is
 * involved. The equipment preview is tested on its own, without a shop.
 */
#include "screens/UIShopPanel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTest.h"
#include "gamedata/EquipTables.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "screens/UIItemInfoPanel.h"
#include "screens/UIShopItemInfoPanel.h"
#include "support/GameTables.h"

namespace arpg::screens {
namespace {

using gamedata::shopCfgEntity;
using gamedata::ShopType;

// Sample items: 1002 灵石 (icon "icon灵气石"), 60001 强化石, 700001 回春丹.
constexpr int32_t kStone = 1002;
constexpr int32_t kPotion = 700001;
constexpr int32_t kUnlimited = UIShopPanel::kUnlimited;
// Sample equipment: 10103 稀世初阳盔 (quality 3), 10515 神话初阳剑 (quality 5).
constexpr int32_t kRareHelmet = 10103;
constexpr int32_t kSwordOfMyth = 10515;

// Builds one shop slot. The discount is a percentage, with 100 for the full price; num is the
// daily limit or kUnlimited; without further arguments the goods are a single 灵石.
shopCfgEntity Slot(int32_t id, ShopType type, int32_t discount, int32_t currency, int32_t price, int32_t num,
                   int32_t itemId = kStone, int32_t count = 1) {
    shopCfgEntity slot;
    slot.Id = id;
    slot.type = static_cast<int32_t>(type);
    slot.discount = discount;
    slot.currency = currency;
    slot.Price = price;
    slot.Num = num;
    slot.BuyItmeId = itemId;
    slot.BuyItmeCount = count;
    return slot;
}

class ShopScreen : public ScreenTest {
protected:
    void SetUp() override {
        support::LoadGameTables();
        // The old player data is dropped before a new player is made, so purchase counts from an
        // earlier test cannot reach this one.
        model::UserData::ResetForTests();
        model::GamePlayer& player = model::UserData::CreateInstance().NewGamePlayer();
        player.setCoin(12345);
        player.setGold(678);
        UIShopPanel::openBuyPanel = [this](int32_t id) { bought.push_back(id); };
    }
    void TearDown() override {
        // The callback is static and captures this fixture, so it must be cleared before the
        // fixture is destroyed.
        UIShopPanel::openBuyPanel = nullptr;
        model::UserData::ResetForTests();
        support::ResetGameTables();
    }

    // Replaces the shops with `slots` (kept by the fixture), then makes and opens the shop.
    void OpenWith(std::vector<shopCfgEntity> slots) {
        // The table below holds pointers into rows, so rows gets its final contents first; adding
        // to it afterwards could move the elements and leave the pointers dangling.
        rows = std::move(slots);
        std::vector<const shopCfgEntity*> table;
        for (const auto& slot : rows)
            table.push_back(&slot);
        gamedata::shopCfgDBModel::Instance().LoadByServer(table);
        engine::World::Create("UIItemInfoPanel").Add<UIItemInfoPanel>();
        shop = &engine::World::Create("UIShopPanel").Add<UIShopPanel>();
        // A failed ASSERT here returns only from OpenWith; the calling test goes on to its next
        // line.
        ASSERT_TRUE(shop->IsBound());
        shop->OpenPanel();
        ASSERT_TRUE(shop->IsShown());
    }

    [[nodiscard]] ui::Widget& Row(int index) const { return *shop->_list->RowAt(index); }
    [[nodiscard]] static std::string TextOf(ui::Widget& row, const char* name) {
        return row.FindAs<ui::TextField>(name)->Text();
    }
    [[nodiscard]] static ui::Button& BuyOf(ui::Widget& row) { return *row.FindAs<ui::Button>("购买按钮"); }
    [[nodiscard]] static ui::Loader& CurrencyOf(ui::Widget& row) { return *row.FindAs<ui::Loader>("消耗品"); }

    std::vector<shopCfgEntity> rows;
    std::vector<int32_t> bought;
    UIShopPanel* shop = nullptr;
};

TEST_F(ShopScreen, ARowShowsPriceDiscountCurrencyAndTodaysLimit) {
    // Today's purchases are keyed by slot id and set before the shop opens, so that the first draw
    // already includes them: slot 201 has reached its limit of 3, and 204 has one of two left.
    model::UserData::Instance()->DayBuyCountDic = {{201, 3}, {204, 1}};
    OpenWith({
        Slot(201, ShopType::Gold, 80, 2, 15, 3),
        Slot(202, ShopType::Gold, 85, 1, 7, kUnlimited),
        Slot(203, ShopType::Gold, 100, 3, 50, 5),
        Slot(204, ShopType::Gold, 120, 2, 40, 2),
        Slot(205, ShopType::Gold, 99, 1, 1, kUnlimited),
    });
    struct Case {
        const char* what;
        const char* price;
        const char* discount;  // null: the discount text is hidden
        int page;
        std::string currency;
        const char* limit;
        bool canBuy;
    };
    // Prices: 15 * 80 / 100 = 12, 7 * 85 / 100 = 5.95 becomes 6, and 1 * 99 / 100 = 0.99 becomes
    // 1. The label keeps only the whole tenths, so 85 reads 8折 and 99 reads 9折. An unlimited slot
    // has an empty limit text and can be bought.
    const Case cases[] = {
        {"80% of 15, sold out", "12", "8折", 1, model::SysBasicCfg::GetGoldUrl(), "每日限制:3/3", false},
        {"85% of 7 rounds up", "6", "8折", 1, model::SysBasicCfg::GetCoinUrl(), "", true},
        {"no discount, none bought", "50", nullptr, 0, model::SysBasicCfg::GetRongYuUrl(), "每日限制:0/5",
         true},
        {"over 100 is no discount", "40", nullptr, 0, model::SysBasicCfg::GetGoldUrl(), "每日限制:1/2", true},
        {"99% of 1 is 1, 9折", "1", "9折", 1, model::SysBasicCfg::GetCoinUrl(), "", true},
    };
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        ui::Widget& row = Row(i);
        EXPECT_TRUE(row.Visible());
        EXPECT_EQ(TextOf(row, "数量"), c.price);
        EXPECT_EQ(row.Find("折扣")->Visible(), c.discount != nullptr);
        // With no discount the text is merely hidden and what it contains does not matter, so only
        // a visible one is compared.
        if (c.discount) {
            EXPECT_EQ(TextOf(row, "折扣"), c.discount);
        }
        EXPECT_EQ(row.FindController("c1")->SelectedIndex(), c.page);
        EXPECT_EQ(CurrencyOf(row).Url(), c.currency);
        EXPECT_EQ(TextOf(row, "限购"), c.limit);
        EXPECT_EQ(BuyOf(row).Enabled(), c.canBuy);
        EXPECT_EQ(TextOf(row, "道具名称"), "灵石");
        EXPECT_EQ(TextOf(row, "道具/数量"), "X1");
        EXPECT_EQ(row.FindAs<ui::Loader>("道具/icon")->Url(), "qelt/Icon/icon灵气石");
    }
    // No tab has been tapped, so this also fixes which shop comes up first.
    EXPECT_EQ(TextOf(shop->panel->Root(), "城坊"), "仙石坊");
    EXPECT_EQ(TextOf(shop->panel->Root(), "金币数量"), model::GameUtil::NumberToString(int64_t{12345}));
    EXPECT_EQ(TextOf(shop->panel->Root(), "仙石数量"), "678");
    EXPECT_FALSE(shop->panel->Root().Find("问号")->Visible());
}

TEST_F(ShopScreen, TabsReuseTheRowsHidingTheRestAndClearingAnUnknownCurrency) {
    OpenWith({
        Slot(101, ShopType::Coin, 100, 1, 200, kUnlimited, kPotion, 1),
        Slot(102, ShopType::Coin, 100, 1, 200, kUnlimited),
        Slot(103, ShopType::Coin, 100, 1, 200, kUnlimited),
        Slot(301, ShopType::RongYu, 100, 7, 500, 1),  // a currency the shop does not know
        Slot(201, ShopType::Gold, 100, 2, 50, kUnlimited),
    });
    // The list is sized for the largest shop, here the coin shop with three slots, though the gold
    // tab shown first has just one. The other two rows exist and are hidden.
    ASSERT_EQ(shop->_list->RowCount(), 3);  // the largest shop
    EXPECT_TRUE(Row(0).Visible());
    EXPECT_FALSE(Row(1).Visible());
    EXPECT_FALSE(Row(2).Visible());

    ASSERT_TRUE(Tap("UIShopPanel", "金币坊按钮"));
    EXPECT_EQ(shop->shopType, ShopType::Coin);
    EXPECT_EQ(TextOf(shop->panel->Root(), "城坊"), "元宝坊");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Row(i).Visible()) << i;
    EXPECT_EQ(TextOf(Row(0), "道具名称"), "回春丹");
    EXPECT_EQ(CurrencyOf(Row(0)).Url(), model::SysBasicCfg::GetCoinUrl());

    // Row 0 showed the coin icon a moment ago and is now reused for a slot with currency 7, so an
    // icon that was simply left alone would be wrong here.
    ASSERT_TRUE(Tap("UIShopPanel", "荣誉坊按钮"));
    EXPECT_EQ(TextOf(shop->panel->Root(), "城坊"), "荣誉坊");
    EXPECT_TRUE(Row(0).Visible());
    EXPECT_TRUE(CurrencyOf(Row(0)).Empty());  // not the coin icon of the coin shop's slot
    EXPECT_FALSE(Row(1).Visible());
    EXPECT_FALSE(Row(2).Visible());

    // Closed, the shop keeps its tab and redraws nothing.
    ASSERT_TRUE(Tap("UIShopPanel", "返回按钮"));
    EXPECT_FALSE(shop->IsShown());
    model::UserData::Instance()->DayBuyCountDic[301] = 1;
    // The count has changed, but a flush of the closed shop must not draw it: the row still reads
    // 0/1 and changes to 1/1 only with the next opening.
    shop->Flush();
    EXPECT_EQ(TextOf(Row(0), "限购"), "每日限制:0/1");
    shop->OpenPanel();
    EXPECT_EQ(shop->shopType, ShopType::RongYu);
    EXPECT_EQ(TextOf(Row(0), "限购"), "每日限制:1/1");
    EXPECT_FALSE(BuyOf(Row(0)).Enabled());
}

TEST_F(ShopScreen, ABuyTapOpensThePickerOnceWithinTheGuardAndTheGoodsOpenTheItemPopup) {
    OpenWith({Slot(201, ShopType::Gold, 100, 2, 50, kUnlimited, kPotion, 3),
              Slot(202, ShopType::Gold, 100, 2, 50, kUnlimited)});
    ASSERT_TRUE(BuyOf(Row(0)).Tap());
    // The tap at 50 ms reaches the button, so Tap() is still true, but the guard keeps it from the
    // picker. Row 1 is accepted at the same moment, and row 0 again at 150 ms, which gives 201,
    // 202, 201.
    app.StepSeconds(0.05);
    ASSERT_TRUE(BuyOf(Row(0)).Tap());
    ASSERT_TRUE(BuyOf(Row(1)).Tap());  // another row has its own guard
    app.StepSeconds(0.1);
    ASSERT_TRUE(BuyOf(Row(0)).Tap());
    EXPECT_EQ(bought, (std::vector<int32_t>{201, 202, 201}));

    // Without a picker a tap opens nothing and breaks nothing.
    UIShopPanel::openBuyPanel = nullptr;
    // Waiting past the guard matters: a dropped tap would never reach the missing picker and would
    // prove nothing.
    app.StepSeconds(0.2);
    EXPECT_TRUE(BuyOf(Row(0)).Tap());

    // A tap on the goods themselves, not on the buy button, opens the item popup for the slot's
    // item, here the potion and not the default stone, with use switched off.
    ASSERT_TRUE(Row(0).Find("道具")->Tap());
    const UIItemInfoPanel* popup = UIItemInfoPanel::Instance();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->itemId, kPotion);
    EXPECT_FALSE(popup->isCanUse);
    EXPECT_EQ(popup->countText->Text(), "X0");  // the player holds none
}

TEST_F(ShopScreen, TheEquipmentPreviewShowsARowsPartLevelQualityAndAttributeRanges) {
    auto& preview = engine::World::Create("UIShopItemInfoPanel").Add<UIShopItemInfoPanel>();
    ASSERT_TRUE(preview.IsBound());
    EXPECT_FALSE(preview.IsShown());
    EXPECT_EQ(preview.Lv_Text->Text(), "");
    preview.OpenPanel(kSwordOfMyth);  // a quality mark left from a better row must go
    preview.OpenPanel(kRareHelmet);
    ASSERT_TRUE(preview.IsShown());
    EXPECT_FALSE(BackdropShown());
    const auto* row = gamedata::equipCfgDBModel::Instance().Get(kRareHelmet);
    ASSERT_TRUE(row);
    EXPECT_EQ(preview.nameText->Text(), row->name + "(" + row->partName + ")");
    EXPECT_EQ(preview.Lv_Text->Text(), fmt::format("LV {0}", row->getLevel()));
    // The marks are indexed from 0 and qualities start at 1, so quality 3 lights index 2 and no
    // other, including the one set by the quality 5 sword before.
    for (int i = 0; i < UIShopItemInfoPanel::kQualities; ++i)
        EXPECT_EQ(preview.qualityObjs[size_t(i)]->Visible(), i == 2) << i;
    EXPECT_EQ(preview.icon->Url(), row->GetUrl());
    // One line is drawn for each primary attribute of the row, giving its name and its range from
    // lowest to highest value.
    ASSERT_EQ(preview._baselistObj.Count(), int32_t(row->getPrimaryAttr().size()));
    const auto& attr = row->getPrimaryAttr().front();
    EXPECT_EQ(preview._baselistObj.At(0)->Text(),
              fmt::format("{0}:{1}-{2}", attr.getAttrName(), attr.getMinVal(), attr.getMaxVal()));

    preview.OpenPanel(424242);  // no such row: the preview keeps what it showed
    EXPECT_EQ(preview.nameText->Text(), row->name + "(" + row->partName + ")");
    // The failed lookup did not close the preview either, so its own close button is still there
    // to be tapped.
    ASSERT_TRUE(Tap("UIShopItemInfoPanel", "guanbi"));
    EXPECT_FALSE(preview.IsShown());
}

}  // namespace
}  // namespace arpg::screens
