#pragma once
// The bag and storage extension dialog of the game scene: the price of the next
// extension and the slots it adds, and the button that asks the server for it (the
// server decides; the dialog checks neither gold nor extensions left). A scene
// singleton on the popup layer; main thread only.

#include <cstdint>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

enum class UICommonPanelType : int32_t { None = 0, BagExtend = 1, StorageExtend = 2 };

class UICommonPanel : public UIScreen<UICommonPanel> {
public:
    static constexpr std::string_view kName = "UICommonPanel";
    static constexpr std::string_view kLayout = "Common/CommonPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    // Binding step: "道具", "数量", "描述", "进入关卡"; "返回按钮" closes, "购买次数按钮" buys.
    void Bind(PanelBinder& binder);

    // Shows the next extension of the bag or the storage (the bag screen's extend
    // button) with the backdrop. Another type leaves the texts as they were.
    void OpenPanel(UICommonPanelType commonPanelType);
    // The buy button: sends the extension request and closes; another type does nothing.
    void OnClick();
    void ClosePanel();

    ui::Loader* icon = nullptr;
    ui::TextField* cost_Text = nullptr;
    ui::TextField* desc_Text = nullptr;
    ui::TextField* title_Text = nullptr;
    UICommonPanelType panelType = UICommonPanelType::None;
};

}  // namespace arpg::screens
