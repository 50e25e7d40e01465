#pragma once
// The older god-forge confirmation: its confirm only closes and marks the panel
// confirmed; nothing is sent. Nothing in the game opens it. A scene singleton on the
// popup layer; main thread only.

#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIEquipGodCreateCheck : public UIScreen<UIEquipGodCreateCheck> {
public:
    static constexpr std::string_view kName = "UIEquipGodCreateCheck";
    static constexpr std::string_view kLayout = "Older/EquipGodCreateCheck";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    // Binding step: the text "条件"; "关闭" and "n135" close, "n137" confirms.
    void Bind(PanelBinder& binder);
    void ClosePanel() { HidePanel(); }
    void OnBuy();

    ui::TextField* 条件 = nullptr;
    bool isOnClick = false;
};

}  // namespace arpg::screens
