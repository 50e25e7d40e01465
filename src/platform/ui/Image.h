#pragma once
// A picture placed in the layout; tinted by the widget colour. The fill amount
// (0 … 1) is the shown part of a radial or horizontal fill.

#include "platform/ui/Widget.h"

namespace arpg::ui {

class Image : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Image;
    static constexpr bool Accepts(WidgetKind k) { return k == WidgetKind::Image; }

    explicit Image(std::string name = {}) : Widget(kKind, std::move(name)) {}

    [[nodiscard]] float Fill() const { return fill_; }
    void SetFill(float fill) { fill_ = fill; }

private:
    float fill_ = 1.0f;
};

}  // namespace arpg::ui
