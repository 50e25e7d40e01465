#pragma once
// The fatal error popup of the whole client: a message "n1" and one button,
// "退出游戏按钮", which quits the app; nothing else closes it. It never shows the
// backdrop. A scene singleton on the popup layer; main thread only.

#include <string>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIIErrorInfoPanel : public UIScreen<UIIErrorInfoPanel> {
public:
    static constexpr std::string_view kName = "UIIErrorInfoPanel";
    static constexpr std::string_view kLayout = "Setting/ErrorInfoPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    void Bind(PanelBinder& binder);
    // Shows the message (also logged, so an unbound popup still leaves a trace).
    void OpenPanel(std::string_view message);
    // Quits the app.
    void ClosePanel();
    void OnClickQuit() { ClosePanel(); }

    [[nodiscard]] bool IsShowing() const { return showing_; }
    [[nodiscard]] const std::string& Message() const { return message_; }

    ui::TextField* mess = nullptr;

private:
    bool showing_ = false;
    std::string message_;
};

}  // namespace arpg::screens
