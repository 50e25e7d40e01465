#include "screens/UIIErrorInfoPanel.h"

#include "platform/engine/App.h"
#include "platform/runtime/Log.h"

namespace arpg::screens {

void UIIErrorInfoPanel::OpenPanel(std::string_view message) {
    mess_ = std::string(message);
    showing_ = true;
    runtime::LogError("fatal popup: {}", mess_);
}

void UIIErrorInfoPanel::OnClickQuit() {
    engine::App::Quit(0);
}

}  // namespace arpg::screens
