#pragma once
// The colour markup of rich text: "[color=#rrggbb]" opens a colour, "[/color]"
// closes the innermost one. Anything else, including a malformed or unmatched
// tag, is plain text and stays visible as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace arpg::ui {

// A run of text in one colour; no colour means the field's own.
struct TextSpan {
    std::string text;
    std::optional<Color> color;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

[[nodiscard]] std::vector<TextSpan> ParseColorMarkup(std::string_view markup);
[[nodiscard]] std::string StripColorMarkup(std::string_view markup);

// "rrggbb", "#rrggbb" or the same with a trailing "aa"; hex digits in either case.
[[nodiscard]] std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace arpg::ui
