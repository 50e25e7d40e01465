#pragma once
// Widgets of the main stage reached by screen and name as a player's taps reach them.

#include <string>
#include <string_view>

#include "platform/ui/Stage.h"
#include "platform/ui/Widget.h"
#include "screens/UITanChuangPanel.h"

namespace arpg::screens {

// Taps the shown widget `widget` of the screen; false when it is not there or refuses.
inline bool Tap(std::string_view screen, std::string_view widget) {
    ui::Widget* w = ui::Stage::Main().FindIn(screen, widget);
    return w && w->Tap();
}
// The text of the shown widget, "<none>" when it is not there or shows no text.
inline std::string TextIn(std::string_view screen, std::string_view widget) {
    const ui::Widget* w = ui::Stage::Main().FindIn(screen, widget);
    return w && w->TextOrNull() ? *w->TextOrNull() : std::string("<none>");
}
// The toast's text, empty when none is shown.
inline std::string Toast() {
    return ui::Stage::Main().TextOf("text_message").value_or("");
}
inline bool BackdropShown() {
    const UITanChuangPanel* backdrop = UITanChuangPanel::Instance();
    return backdrop && backdrop->IsShown();
}

}  // namespace arpg::screens
