#pragma once
// The shop screen: three tabs (gold, coin and honour shops) over the shop table, one
// row per slot with its goods, price, discount, currency and today's purchases, and
// the player's three balances. Rows are made once at set-up and reused by every tab.
// A buy tap hands the slot to the purchase picker; the goods icon opens the item popup
// without use. A scene singleton on the screen layer; main thread only.

#include <cstdint>
#include <functional>
#include <string_view>

#include "gamedata/ItemTables.h"
#include "model/ItemEntity.h"
#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/RowViews.h"
#include "screens/TapGuard.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

// The goods view inside a shop row: the item's icon and count in "道具", its name in
// "道具名称". A tap on the goods opens the item popup of the item shown.
class UIShopItemIcon {
public:
    UIShopItemIcon(ui::Widget& row, int32_t index) : index(index) { Init(row); }

    // Binds "道具/数量", "道具名称" and "道具/icon", hides the goods and gives the goods
    // widget this view's tap handler only (a repeated set-up never stacks handlers).
    void Init(ui::Widget& row);
    // Nothing for no stack; an item without a table row keeps the goods hidden.
    void Show(const model::ItemEntity* itemEntity);
    void OnClickShowInfo() const;

    ui::Widget* obj = nullptr;
    ui::TextField* count_Text = nullptr;
    ui::TextField* Name_Text = nullptr;
    ui::Loader* icon = nullptr;
    int32_t index = 0;
    int32_t itmeId = 0;
};

// One row of the shop: a slot's goods, price, discount, currency icon and daily limit.
class UIShoptem {
public:
    // Taps closer than this to the row's last accepted buy tap are dropped.
    static constexpr int64_t kBuyGuardMillis = 100;

    UIShoptem(ui::Widget& row, int32_t index);

    void Show(const gamedata::shopCfgEntity& shopEntity);
    void UnShow();
    void OnClick();

    ui::Widget* obj = nullptr;
    int32_t index = 0;
    ui::TextField* priceText = nullptr;
    UIShopItemIcon icon;
    ui::TextField* 折扣Text = nullptr;
    ui::PageController* controller = nullptr;
    ui::Loader* coinIcon = nullptr;
    ui::Button* btnObj = nullptr;
    ui::TextField* limitText = nullptr;
    TapGuard lastClickTime{kBuyGuardMillis};
    const gamedata::shopCfgEntity* _shopEntity = nullptr;
};

class UIShopPanel : public UIScreen<UIShopPanel> {
public:
    static constexpr std::string_view kName = "UIShopPanel";
    static constexpr std::string_view kLayout = "Shop/ShopPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;
    static constexpr int32_t kUnlimited = 2147483647;

    // The purchase picker for a slot id, set by the scene wiring; while unset a buy tap
    // opens nothing (and says so in the log).
    static inline std::function<void(int32_t slotId)> openBuyPanel;

    // Binding step: the row list "物品栏" (rows made once, as many as the largest shop),
    // the title "城坊", the balances and their icons, the close buttons, the three tabs;
    // hides "问号".
    void Bind(PanelBinder& binder);

    // Asks the server for today's purchases, then shows the last tab.
    void OpenPanel();
    void ClosePanel();
    // Rows, title and balances; nothing while closed.
    void Flush();
    // The view of shop row `index`, or null (the rows' tap handlers reach their views so).
    [[nodiscard]] static UIShoptem* RowView(int32_t index);

    // The title of a shop type: "仙石坊", "元宝坊", "荣誉坊", else "城坊".
    [[nodiscard]] static const char* ShopTitle(gamedata::ShopType type);

    int32_t opens = 0;
    RedrawLog redraws;

    ui::List* _list = nullptr;
    RowViews<UIShoptem> _listObj;
    gamedata::ShopType shopType = gamedata::ShopType::Gold;
    ui::TextField* ShopName_Text = nullptr;
    ui::Loader* rongyuIcon = nullptr;
    ui::TextField* rongyu_Text = nullptr;
    ui::Loader* coinIcon = nullptr;
    ui::TextField* coin_Text = nullptr;
    ui::Loader* goldIcon = nullptr;
    ui::TextField* gold_Text = nullptr;

private:
    void SelectTab(gamedata::ShopType type);
};

}  // namespace arpg::screens
