/*
 * Draws one shop type at a time over a pool of reusable rows. A tab tap stores shopType and calls
 * Flush, which gives each slot to a row, hides the surplus rows and rewrites title and balances.
 * Row handlers keep just an index and ask RowView for the view at tap time. A buy tap ends at
 * openBuyPanel with the slot's id; this code sends no purchase itself.
 */
#include "screens/UIShopPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/ItemRequests.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIItemInfoPanel.h"

namespace arpg::screens {

namespace {

using gamedata::ShopType;

// The price to pay: the ceiling of discount % of the price, in single precision as the
// shop has always shown it.
int32_t DiscountedPrice(int32_t discount, int32_t price) {
    // A discount of 85 on a price of 99 gives 84.15, shown as 85. Rounding up also keeps a small
    // positive price from becoming 0. Single precision holds whole products exactly only up to
    // 16777216.
    const float paid = static_cast<float>(discount) * static_cast<float>(price) * 0.01F;
    return runtime::ToInt32(std::ceil(paid));
}

}  // namespace

void UIShopItemIcon::Init(ui::Widget& row) {
    obj = &ui::BindWidget(row, "道具");
    count_Text = &ui::Bind<ui::TextField>(row, "道具/数量");
    Name_Text = &ui::Bind<ui::TextField>(row, "道具名称");
    icon = &ui::Bind<ui::Loader>(row, "道具/icon");
    // The goods stay hidden until Show has found an item row to draw.
    obj->SetVisible(false);
    obj->ClearHandlers();
    // Views move into the shop's row map after they are made: the handler finds this
    // row's view there rather than keeping this address.
    obj->OnTap([row = index] {
        if (UIShoptem* view = UIShopPanel::RowView(row)) view->icon.OnClickShowInfo();
    });
}

void UIShopItemIcon::Show(const model::ItemEntity* itemEntity) {
    if (!itemEntity) return;
    // Kept for OnClickShowInfo, which runs long after the stack passed in may be gone.
    itmeId = itemEntity->itemId;
    const auto* row = gamedata::itemCfgDBModel::Instance().Get(itmeId);
    if (!row) return;
    icon->SetUrl(row->GetUrl());
    obj->SetVisible(true);
    Name_Text->SetText(row->name);
    count_Text->SetText(fmt::format("X{0}", itemEntity->itemCount));
}

void UIShopItemIcon::OnClickShowInfo() const {
    if (auto* popup = UIItemInfoPanel::Instance()) popup->OpenPanel(itmeId, false);
}

// The goods view and the buy button each register a handler by row index. Neither captures this,
// because the finished view is moved into the row map.
UIShoptem::UIShoptem(ui::Widget& row, int32_t index)
    : obj(&row),
      index(index),
      priceText(&ui::Bind<ui::TextField>(row, "数量")),
      icon(row, index),
      折扣Text(&ui::Bind<ui::TextField>(row, "折扣")),
      controller(&ui::BindController(row, "c1")),
      coinIcon(&ui::Bind<ui::Loader>(row, "消耗品")),
      btnObj(&ui::Bind<ui::Button>(row, "购买按钮")),
      limitText(&ui::Bind<ui::TextField>(row, "限购")) {
    btnObj->ClearHandlers();
    btnObj->OnTap([row = index] {
        if (UIShoptem* view = UIShopPanel::RowView(row)) view->OnClick();
    });
}

void UIShoptem::Show(const gamedata::shopCfgEntity& shopEntity) {
    obj->SetVisible(true);
    // Only the address is kept for OnClick, so the table entry must stay in place while the row
    // can be tapped.
    _shopEntity = &shopEntity;
    // The discount is the percentage still to pay. At 80 and a price of 50 the row shows 40, the
    // label "8折" and page 1; at 100 or more it shows the plain price and page 0.
    if (shopEntity.discount < 100) {
        priceText->SetText(fmt::format("{0}", DiscountedPrice(shopEntity.discount, shopEntity.Price)));
        折扣Text->SetVisible(true);
        折扣Text->SetText(fmt::format("{0}折", shopEntity.discount / 10));
        controller->SetSelectedIndex(1);
    } else {
        折扣Text->SetVisible(false);
        priceText->SetText(fmt::format("{0}", shopEntity.Price));
        controller->SetSelectedIndex(0);
    }
    switch (shopEntity.currency) {
        case 3:
            coinIcon->SetUrl(model::SysBasicCfg::GetRongYuUrl());
            break;
        case 2:
            coinIcon->SetUrl(model::SysBasicCfg::GetGoldUrl());
            break;
        case 1:
            coinIcon->SetUrl(model::SysBasicCfg::GetCoinUrl());
            break;
        // An unknown currency must not keep the icon of the slot this row showed before.
        default:
            coinIcon->SetUrl({});
            break;
    }
    if (shopEntity.Num == UIShopPanel::kUnlimited) {
        // Set again on each draw, because the same row may have shown a sold-out slot before.
        btnObj->SetEnabled(true);
        limitText->SetText({});
    } else {
        // A slot without an entry in the day's counts, or a missing user model, counts as nothing
        // bought. With a limit of 5, four bought shows 4/5 and leaves the button enabled; five
        // bought disables it.
        int32_t bought = 0;
        if (const auto* user = model::UserData::Instance()) {
            const auto it = user->DayBuyCountDic.find(shopEntity.Id);
            if (it != user->DayBuyCountDic.end()) bought = it->second;
        }
        limitText->SetText(fmt::format("每日限制:{0}/{1}", bought, shopEntity.Num));
        btnObj->SetEnabled(bought < shopEntity.Num);
    }
    // A temporary stack is enough here: Show copies the id and formats the count, and keeps no
    // pointer to it.
    const model::ItemEntity goods(shopEntity.BuyItmeId, shopEntity.BuyItmeCount);
    icon.Show(&goods);
}

void UIShoptem::UnShow() {
    obj->SetVisible(false);
}

void UIShoptem::OnClick() {
    // The guard comes before the slot check, so an accepted tap starts the waiting time even if
    // nothing opens.
    if (!lastClickTime.TryPass()) return;
    if (!_shopEntity) return;
    if (UIShopPanel::openBuyPanel) {
        UIShopPanel::openBuyPanel(_shopEntity->Id);
    } else {
        runtime::LogWarn("UIShopPanel: no purchase picker for slot {}", _shopEntity->Id);
    }
}

void UIShopPanel::Bind(PanelBinder& binder) {
    _list = &binder.Bind<ui::List>("物品栏");
    _listObj.Attach(*_list, [](int32_t index, ui::Widget& row) { return UIShoptem(row, index); });
    _listObj.SetCount(0);
    ShopName_Text = &binder.Bind<ui::TextField>("城坊");
    rongyu_Text = &binder.Bind<ui::TextField>("荣誉数量");
    rongyuIcon = &binder.Bind<ui::Loader>("荣誉道具");
    coin_Text = &binder.Bind<ui::TextField>("金币数量");
    coinIcon = &binder.Bind<ui::Loader>("金币道具");
    gold_Text = &binder.Bind<ui::TextField>("仙石数量");
    goldIcon = &binder.Bind<ui::Loader>("仙石道具");
    rongyuIcon->SetUrl(model::SysBasicCfg::GetRongYuUrl());
    coinIcon->SetUrl(model::SysBasicCfg::GetCoinUrl());
    goldIcon->SetUrl(model::SysBasicCfg::GetGoldUrl());
    binder.OnTap("关闭按钮", [this] { ClosePanel(); });
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("钻石坊按钮", [this] { SelectTab(ShopType::Gold); });
    binder.OnTap("金币坊按钮", [this] { SelectTab(ShopType::Coin); });
    binder.OnTap("荣誉坊按钮", [this] { SelectTab(ShopType::RongYu); });
    binder.Bind("问号").SetVisible(false);
    // Set only here. OpenPanel leaves shopType alone, which is why a reopened shop returns to the
    // tab last used.
    shopType = ShopType::Gold;
    // The row count is the largest of the four shops: sizes 8, 12, 6 and 0 make 12 rows. RMB is
    // counted although no tab button above selects it.
    size_t rows = 0;
    const auto& shops = gamedata::shopCfgDBModel::Instance();
    for (ShopType type : {ShopType::Coin, ShopType::Gold, ShopType::RongYu, ShopType::RMB})
        rows = std::max(rows, shops.GetShop(type).size());
    _listObj.SetCount(static_cast<int32_t>(rows));  // made once, reused by every tab
}

// Static so that a handler needs no panel pointer; it finds the current instance on each tap and
// gets null if there is none.
UIShoptem* UIShopPanel::RowView(int32_t index) {
    UIShopPanel* shop = Instance();
    return shop ? shop->_listObj.At(index) : nullptr;
}

void UIShopPanel::OpenPanel() {
    // The result of the request below is ignored. Flush draws the limits from whatever day counts
    // the user model holds at that moment.
    ++opens;
    (void)net::ItemRequests::onGetShopBuyInfo();
    ShowPanel();  // before Flush, which draws only a shown shop
    Flush();
}

void UIShopPanel::ClosePanel() {
    HidePanel();
}

void UIShopPanel::SelectTab(ShopType type) {
    shopType = type;
    Flush();
}

const char* UIShopPanel::ShopTitle(ShopType type) {
    switch (type) {
        case ShopType::Gold:
            return "仙石坊";
        case ShopType::Coin:
            return "元宝坊";
        case ShopType::RongYu:
            return "荣誉坊";
        // RMB has no case of its own and takes this general title.
        default:
            return "城坊";
    }
}

void UIShopPanel::Flush() {
    // Noted before the shown check, so calls made while the shop is closed are recorded too.
    redraws.Note("Flush");
    if (!IsShown()) return;
    const auto& slots = gamedata::shopCfgDBModel::Instance().GetShop(shopType);
    // Shops sent by the server after set-up may hold more slots than the rows made then.
    const auto needed = static_cast<int32_t>(slots.size());
    // The pool only grows here. Going from a shop of 12 slots to one of 8 keeps 12 rows: the first
    // 8 are drawn and the other 4 are hidden.
    if (needed > _listObj.Count()) _listObj.SetCount(needed);
    _listObj.ShowFirst(
        needed, [&](int32_t index, UIShoptem& row) { row.Show(*slots[size_t(index)]); },
        [](UIShoptem& row) { row.UnShow(); });
    ShopName_Text->SetText(ShopTitle(shopType));
    // Without a player the balances keep their earlier text, while rows and title are still
    // redrawn.
    if (const model::GamePlayer* player = CurrentPlayer()) {
        rongyu_Text->SetText(model::GameUtil::NumberToString(player->GetRongYu()));
        coin_Text->SetText(model::GameUtil::NumberToString(player->getCoin()));
        gold_Text->SetText(model::GameUtil::NumberToString(player->getGold()));
    }
}

}  // namespace arpg::screens
