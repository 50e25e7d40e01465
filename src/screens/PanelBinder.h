#pragma once
// The binding step's view of one screen's layout: finds widgets and controllers by
// editor name (or a path of names, outer → inner) and binds their handlers, and
// names the screen in every failure, so a layout that lacks a widget reports
//   UITipPanel: assets/ui/Common/TipPanel.json: no widget "确定按钮"
// Used by UIScreen while a screen binds; main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/LoadError.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Panel.h"

namespace arpg::screens {

class PanelBinder {
public:
    PanelBinder(std::string_view screen, ui::Panel& panel) : screen_(screen), panel_(panel) {}

    // Loads a screen's layout ("Package/Screen"); throws runtime::LoadError naming the screen.
    [[nodiscard]] static std::unique_ptr<ui::Panel> Load(std::string_view screen, std::string_view layout);

    [[nodiscard]] ui::Panel& Panel() { return panel_; }
    [[nodiscard]] ui::Widget& Root() { return panel_.Root(); }

    // The widget of that name or path as the kind W; throws runtime::LoadError naming
    // the screen, its file and the name when there is none or it is another kind.
    template <typename W = ui::Widget>
    [[nodiscard]] W& Bind(std::string_view name) {
        try {
            return ui::Bind<W>(panel_.Root(), name);
        } catch (const runtime::LoadError& e) {
            Fail(e);
        }
    }
    [[nodiscard]] ui::PageController& Controller(std::string_view name);

    // Binds a tap handler on the named widget (which must exist) and returns it.
    ui::Widget& OnTap(std::string_view name, std::function<void()> handler);

private:
    [[noreturn]] void Fail(const runtime::LoadError& e) const;

    std::string screen_;
    ui::Panel& panel_;
};

}  // namespace arpg::screens
