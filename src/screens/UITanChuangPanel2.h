#pragma once
// The second backdrop of the game scene, whose tap closes the refining target pool.
// Nothing opens it (the pool shows the first backdrop), so it stays hidden; its open
// and close only show and hide it. A scene singleton; main thread only.

#include <string_view>

#include "screens/UIScreen.h"

namespace arpg::screens {

class UITanChuangPanel2 : public UIScreen<UITanChuangPanel2> {
public:
    static constexpr std::string_view kName = "UITanChuangPanel2";
    static constexpr std::string_view kLayout = "Common/TanChuang";
    static constexpr ui::Layer kLayer = ui::Layer::Backdrop;

    // Binding step: a tap anywhere on the layout runs CloseAllTianChuanPanel.
    void Bind(PanelBinder& binder);
    void OpenPanel() { ShowPanel(); }
    void ClosePanel() { HidePanel(); }
    // Hides this backdrop and closes the target pool as the first backdrop's close-all does.
    void CloseAllTianChuanPanel();
};

}  // namespace arpg::screens
