/*
 * Both taps lead to ClosePanel, which does nothing beyond HidePanel.
 */
#include "screens/UIEliteMapFailPanel.h"

namespace arpg::screens {

void UIEliteMapFailPanel::Bind(PanelBinder& binder) {
    binder.OnTap("关闭", [this] { ClosePanel(); });
    binder.OnTap("n137", [this] { ClosePanel(); });
}

}  // namespace arpg::screens
