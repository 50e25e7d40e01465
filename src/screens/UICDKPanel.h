#pragma once
// The gift-code popup of the hub: a code sent to the server, whose reply opens the reward
// popup. Its OK takes the same 200 ms guard as the rename, so a double tap sends one code.
// A scene singleton on the popup layer, holding the backdrop while open; main thread only.

#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/TapGuard.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UICDKPanel : public UIScreen<UICDKPanel> {
public:
    static constexpr std::string_view kName = "UICDKPanel";
    static constexpr std::string_view kLayout = "Setting/CDKPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int64_t kTapLimitMillis = 200;

    void Bind(PanelBinder& binder);
    // Clears the input and shows the popup with the backdrop.
    void OpenPanel();
    // "购买次数按钮".
    void OnclickOK();
    void ClosePanel();
    void ClosePanelByOther();

    ui::TextInput* value = nullptr;
    ui::TextField* value2 = nullptr;
    TapGuard lastClickDateTime{kTapLimitMillis};
};

}  // namespace arpg::screens
