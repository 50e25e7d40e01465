#pragma once
// The modal backdrop of the game scene: a dimming layer drawn above the screens and
// below the popups, shown while any popup holds it (Backdrop.h). It takes every tap
// aimed at the screens below it; a tap on it closes all popups. A scene singleton;
// main thread only.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "screens/UIScreen.h"

namespace arpg::screens {

class UITanChuangPanel : public UIScreen<UITanChuangPanel> {
public:
    static constexpr std::string_view kName = "UITanChuangPanel";
    static constexpr std::string_view kLayout = "Common/TanChuang";
    static constexpr ui::Layer kLayer = ui::Layer::Backdrop;

    // The popups the close-all closes, in its order; those absent are skipped.
    static constexpr std::array<std::string_view, 17> kCloseAllOrder = {
        "UIEquipInfo",     "UIEquipSelectPanel",    "UICommonPanel",
        "UISellMorePanel", "UIMailListPanel",       "UIXiLianPoolPanel",
        "UIHelpInfoPanel", "UIItemInfoPanel",       "UIBuyPanel",
        "UICDKPanel",      "UIPlayerInfo",          "UISystemSettingPanel",
        "UITipPanel",      "UIRongLianPanel",       "UIEquipSmeltCreatePanel",
        "UIUseItemPanel",  "UITiaoZhanSaoDangPanel"};

    // Binding step: a tap anywhere on the layout closes all popups.
    void Bind(PanelBinder& binder);

    // Shows the backdrop for `opener` (a popup's name) until that popup closes it.
    void OpenPanel(std::string_view opener);
    // Lets `opener` go; the backdrop hides once no popup holds it. A popup that does
    // not hold it (one opened over a popup that does) changes nothing.
    void ClosePanel(std::string_view opener);
    // The tap handler: hides the backdrop, then closes each popup in kCloseAllOrder.
    void CloseAllTianChuanPanel();

    // The popups holding the backdrop, in the order they took it.
    [[nodiscard]] const std::vector<std::string>& Openers() const { return openers_; }

private:
    std::vector<std::string> openers_;
};

}  // namespace arpg::screens
