/*
 * The close buttons and the confirm all hide the panel; only the confirm also sets isOnClick,
 * which tells the two outcomes apart.
 */
#include "screens/UIEquipGodCreateCheck.h"

#include "platform/ui/TextField.h"

namespace arpg::screens {

void UIEquipGodCreateCheck::Bind(PanelBinder& binder) {
    条件 = &binder.Bind<ui::TextField>("条件");
    binder.OnTap("关闭", [this] { ClosePanel(); });
    binder.OnTap("n135", [this] { ClosePanel(); });
    binder.OnTap("n137", [this] { OnBuy(); });
}

void UIEquipGodCreateCheck::OnBuy() {
    HidePanel();
    isOnClick = true;
}

}  // namespace arpg::screens
