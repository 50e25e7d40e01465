/*
 * Connects the popup's one tap handler, which only hides it.
 */
#include "screens/UIShowInfoPanel.h"

namespace arpg::screens {

void UIShowInfoPanel::Bind(PanelBinder& binder) {
    binder.OnTap("n135", [this] { ClosePanel(); });
}

}  // namespace arpg::screens
