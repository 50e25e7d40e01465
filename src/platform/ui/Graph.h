#pragma once
// A plain shape (a rectangle in the widget colour): backdrops, frames, hit areas.

#include "platform/ui/Widget.h"

namespace arpg::ui {

class Graph : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Graph;
    static constexpr bool Accepts(WidgetKind k) { return k == WidgetKind::Graph; }

    explicit Graph(std::string name = {}) : Widget(kKind, std::move(name)) {}
};

}  // namespace arpg::ui
