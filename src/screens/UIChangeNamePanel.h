#pragma once
// The rename popup over the profile: a name of at most 8 UTF-16 units for
// SysBasicCfg::ChangeNameGold gold, its OK guarded against taps within 200 ms. It sits on
// the profile's backdrop and takes none of its own. A scene singleton on the popup layer;
// main thread only.

#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/TapGuard.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIChangeNamePanel : public UIScreen<UIChangeNamePanel> {
public:
    static constexpr std::string_view kName = "UIChangeNamePanel";
    static constexpr std::string_view kLayout = "Setting/ChangeNamePanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int64_t kTapLimitMillis = 200;
    static constexpr size_t kMaxNameUnits = 8;

    void Bind(PanelBinder& binder);
    // Shows the cost; the input keeps what was typed before.
    void OpenPanel();
    // "购买次数按钮": checks the name and the gold, sends the rename and closes.
    void OnclickOK();
    void ClosePanel();

    ui::TextInput* value = nullptr;
    ui::TextField* value2 = nullptr;
    TapGuard lastClickDateTime{kTapLimitMillis};
};

}  // namespace arpg::screens
