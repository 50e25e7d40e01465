#pragma once
// The help popup: the title and rich-text content of one row of the help table, opened
// by id from many screens. It does not take the backdrop; its close lets go of nothing
// it did not hold, so a popup below it keeps its backdrop. A scene singleton on the popup
// layer; main thread only.

#include <cstdint>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIHelpInfoPanel : public UIScreen<UIHelpInfoPanel> {
public:
    static constexpr std::string_view kName = "UIHelpInfoPanel";
    static constexpr std::string_view kLayout = "Setting/HelpInfoPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    void Bind(PanelBinder& binder);
    // Help row `id`; a missing row shows "帮助" and "帮助信息{id}未配置".
    void OpenPanel(int32_t id);
    void ClosePanel();
    void ClosePanelByOther();

    ui::TextField* titleTxt = nullptr;
    ui::RichTextField* contentTxt = nullptr;
};

}  // namespace arpg::screens
