#include "platform/ui/Button.h"

#include "platform/ui/PageController.h"

namespace arpg::ui {

void Button::SetPageSwitch(std::string controller, int page) {
    switchController_ = std::move(controller);
    switchPage_ = page;
}

void Button::OnTapped() {
    if (mode_ == ButtonMode::Check) selected_ = !selected_;
    if (mode_ == ButtonMode::Radio) selected_ = true;
    if (switchController_.empty()) return;
    for (Widget* w = Parent(); w; w = w->Parent()) {
        if (PageController* c = w->Controller(switchController_)) {
            c->SetSelectedIndex(switchPage_);
            return;
        }
    }
}

}  // namespace arpg::ui
