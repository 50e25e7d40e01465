/*
 * Wraps the layout lookups so that a LoadError leaves with the screen's name in front; the lookups
 * themselves are done by the ui functions.
 */
#include "screens/PanelBinder.h"

#include "platform/ui/PageController.h"

namespace arpg::screens {

std::unique_ptr<ui::Panel> PanelBinder::Load(std::string_view screen, std::string_view layout) {
    try {
        return ui::Panel::Load(layout);
    } catch (const runtime::LoadError& e) {
        // Load is static and has no screen_, so it adds the name itself instead of calling Fail.
        throw runtime::LoadError(std::string(screen) + ": " + e.what());
    }
}

ui::PageController& PanelBinder::Controller(std::string_view name) {
    try {
        return ui::BindController(panel_.Root(), name);
    } catch (const runtime::LoadError& e) {
        Fail(e);
    }
}

ui::Widget& PanelBinder::OnTap(std::string_view name, std::function<void()> handler) {
    // Throws for a missing widget before the handler is moved.
    ui::Widget& widget = Bind(name);
    widget.OnTap(std::move(handler));
    return widget;
}

void PanelBinder::Fail(const runtime::LoadError& e) const {
    throw runtime::LoadError(screen_ + ": " + e.what());
}

}  // namespace arpg::screens
