/*
 * Turns a tap on this modal panel into hiding it and running the closer joined as
 * UIXiLianPoolPanel.
 */
#include "screens/UITanChuangPanel2.h"

#include "screens/Backdrop.h"

namespace arpg::screens {

void UITanChuangPanel2::Bind(PanelBinder& binder) {
    binder.Panel().SetModal(true);
    binder.Root().OnTap([this] { CloseAllTianChuanPanel(); });
}

void UITanChuangPanel2::CloseAllTianChuanPanel() {
    HidePanel();
    CloseAsForAll("UIXiLianPoolPanel");
}

}  // namespace arpg::screens
