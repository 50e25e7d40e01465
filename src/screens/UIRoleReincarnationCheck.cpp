/*
 * Shows a fixed cost question whose confirm button only hides the panel and sets a flag.
 */
#include "screens/UIRoleReincarnationCheck.h"

#include "platform/ui/List.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

void UIRoleReincarnationCheck::Bind(PanelBinder& binder) {
    条件 = &binder.Bind<ui::TextField>("描述");
    binder.OnTap("关闭", [this] { ClosePanel(); });
    binder.OnTap("n148", [this] { ClosePanel(); });
    binder.OnTap("n137", [this] { OnROLE_Reincarnation(); });
    _listObj.Attach(binder.Bind<ui::List>("转生属性"), "zhili");
    _listObj.SetCount(kRows);
}

void UIRoleReincarnationCheck::OpenPanel() {
    if (!IsBound()) return;
    条件->SetText(kCostText);
    ShowPanel();
    isOnClick = false;
}

// The flag outlives the hidden panel, so it can be read after closing; the next successful
// OpenPanel clears it.
void UIRoleReincarnationCheck::OnROLE_Reincarnation() {
    HidePanel();
    isOnClick = true;
}

}  // namespace arpg::screens
