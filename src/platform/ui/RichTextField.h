#pragma once
// A text field whose text carries colour markup, "[color=#rrggbb]…[/color]".
// Text() keeps the markup as it was set; PlainText() and Spans() read it.

#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/TextField.h"

namespace arpg::ui {

class RichTextField : public TextField {
public:
    static constexpr WidgetKind kKind = WidgetKind::RichText;
    static constexpr bool Accepts(WidgetKind k) { return k == WidgetKind::RichText; }

    explicit RichTextField(std::string name = {}) : TextField(kKind, std::move(name)) {}

    [[nodiscard]] std::string PlainText() const { return StripColorMarkup(Text()); }
    [[nodiscard]] std::vector<TextSpan> Spans() const { return ParseColorMarkup(Text()); }
};

}  // namespace arpg::ui
