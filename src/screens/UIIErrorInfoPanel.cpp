/*
 * Records a fatal message, logs it and shows it; the only way on from there is quitting the app.
 */
#include "screens/UIIErrorInfoPanel.h"

#include "platform/engine/App.h"
#include "platform/runtime/Log.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

void UIIErrorInfoPanel::Bind(PanelBinder& binder) {
    binder.OnTap("退出游戏按钮", [this] { ClosePanel(); });
    mess = &binder.Bind<ui::TextField>("n1");
}

void UIIErrorInfoPanel::OpenPanel(std::string_view message) {
    message_ = std::string(message);
    showing_ = true;
    runtime::LogError("fatal popup: {}", message_);
    if (mess) mess->SetText(message_);
    ShowPanel();
}

void UIIErrorInfoPanel::ClosePanel() {
    // Quits instead of hiding, so showing_ is never reset once set.
    engine::App::Quit(0);
}

}  // namespace arpg::screens
