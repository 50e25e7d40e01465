/*
 * Lets the player pick how many of a held item to use and submits that number in one request.
 * OpenPanel fixes the item id, GetMaxCount reads the held stack afresh on each call, and Flush
 * draws both; OnBuy sends the picked count and closes the panel at once, discarding the submit
 * result.
 */
#include "screens/UIUseItemPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "gamedata/ItemTables.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "net/ItemRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

void UIUseItemPanel::Bind(PanelBinder& binder) {
    itemIcon = &binder.Bind<ui::Loader>("物件/icon");
    binder.Bind<ui::TextField>("物件/数量").SetText({});
    itemCountText = &binder.Bind<ui::TextField>("次数");
    itemNameText = &binder.Bind<ui::TextField>("道具名");
    binder.OnTap("确定按钮", [this] { OnBuy(); });
    BindPicker(binder);
}

void UIUseItemPanel::OpenPanel(int32_t id) {
    if (!IsBound()) return;
    // Tested before itemId is assigned, so an unknown id leaves the earlier selection untouched.
    if (!gamedata::itemCfgDBModel::Instance().Get(id)) return;
    itemId = id;
    Open();
}

int32_t UIUseItemPanel::GetMaxCount() const {
    const model::GamePlayer* player = CurrentPlayer();
    if (!player) return 0;
    const int64_t held = HeldCount(player->getPlayerData(), itemId);
    // Clamped while still 64-bit: a stack of 3,000,000,000 becomes 2,147,483,647, where a bare
    // cast would not keep the value.
    return int32_t(std::clamp<int64_t>(held, 0, std::numeric_limits<int32_t>::max()));
}

void UIUseItemPanel::Flush() {
    if (!IsBound()) return;
    const auto* item = gamedata::itemCfgDBModel::Instance().Get(itemId);
    if (!item) return;
    itemIcon->SetUrl(item->GetUrl());
    itemCountText->SetText(fmt::format("拥有:{0}", GetMaxCount()));
    itemNameText->SetText(item->name);
    count.Show();
}

void UIUseItemPanel::OnBuy() {
    if (!PassOk("无法使用")) return;
    (void)net::ItemRequests::SubmiteUseItem(itemId, count.itemCount);
    ClosePanel();
}

}  // namespace arpg::screens
