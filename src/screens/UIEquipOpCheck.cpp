/*
 * Puts a confirmation on screen and remembers which piece and message it stands for. The confirm
 * reads those back and sends at most one sale per opening.
 */
#include "screens/UIEquipOpCheck.h"

#include "net/EquipRequests.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

void UIEquipOpCheck::Bind(PanelBinder& binder) {
    条件 = &binder.Bind<ui::TextField>("条件");
    打造 = &binder.Bind<ui::TextField>("打造");
    binder.OnTap("关闭", [this] { ClosePanel(); });
    binder.OnTap("n135", [this] { ClosePanel(); });
    binder.OnTap("n137", [this] { OnBuy(); });
}

void UIEquipOpCheck::OpenPanel(const std::string& title, const std::string& content, int64_t pieceId,
                               uint32_t porotid) {
    if (!IsBound()) return;
    打造->SetText(title);
    条件->SetText(content);
    id = pieceId;
    proto = porotid;
    ShowPanel();
    isOnClick = false;
}

void UIEquipOpCheck::OnBuy() {
    // Hiding comes before the repeat check, so a second tap still closes the popup although it
    // sends nothing.
    HidePanel();
    if (isOnClick) return;
    isOnClick = true;
    if (id > 0 && proto == kSellMessage) (void)net::EquipRequests::onEquipSell(id, 0);
}

}  // namespace arpg::screens
