#pragma once
// The older plain information panel: it only opens and closes. Nothing in the game
// opens it. A scene singleton on the popup layer; main thread only.

#include <string_view>

#include "screens/UIScreen.h"

namespace arpg::screens {

class UIShowInfoPanel : public UIScreen<UIShowInfoPanel> {
public:
    static constexpr std::string_view kName = "UIShowInfoPanel";
    static constexpr std::string_view kLayout = "Older/ShowInfoPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    // Binding step: "n135" closes.
    void Bind(PanelBinder& binder);
    void OpenPanel() { ShowPanel(); }
    void ClosePanel() { HidePanel(); }
};

}  // namespace arpg::screens
