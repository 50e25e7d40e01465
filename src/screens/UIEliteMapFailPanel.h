#pragma once
// The older elite-map failure panel: a notice that only opens and closes. Nothing in
// the game opens it. A scene singleton on the popup layer; main thread only.

#include <string_view>

#include "screens/UIScreen.h"

namespace arpg::screens {

class UIEliteMapFailPanel : public UIScreen<UIEliteMapFailPanel> {
public:
    static constexpr std::string_view kName = "UIEliteMapFailPanel";
    static constexpr std::string_view kLayout = "Older/EliteMapFailPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    // Binding step: "关闭" and "n137" close.
    void Bind(PanelBinder& binder);
    void OpenPanel() { ShowPanel(); }
    void ClosePanel() { HidePanel(); }
};

}  // namespace arpg::screens
