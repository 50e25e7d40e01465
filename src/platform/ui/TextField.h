#pragma once
// A one-style text: the text and, through the widget colour, its colour.

#include <string>

#include "platform/ui/Widget.h"

namespace arpg::ui {

class TextField : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Text;
    // Rich text and text inputs are text fields too, as screens bind them.
    static constexpr bool Accepts(WidgetKind k) {
        return k == WidgetKind::Text || k == WidgetKind::RichText || k == WidgetKind::TextInput;
    }

    explicit TextField(std::string name = {}) : TextField(kKind, std::move(name)) {}

    [[nodiscard]] const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    [[nodiscard]] const std::string* TextOrNull() const override { return &text_; }

protected:
    TextField(WidgetKind kind, std::string name) : Widget(kind, std::move(name)) {}

private:
    std::string text_;
};

}  // namespace arpg::ui
