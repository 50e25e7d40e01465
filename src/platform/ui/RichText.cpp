/*
 * Splits text with colour tags into runs of one colour each. The scan gathers plain characters
 * into a run and flushes it at each valid tag, with a stack of open colours giving the current
 * one. Stripping the markup uses the same parse, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

namespace arpg::ui {

namespace {

constexpr std::string_view kOpen = "[color=";
constexpr std::string_view kClose = "[/color]";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An opening tag at `at`: its colour and length, or nothing when malformed.
std::optional<std::pair<Color, std::size_t>> OpenTagAt(std::string_view text, std::size_t at) {
    if (text.compare(at, kOpen.size(), kOpen) != 0) return std::nullopt;
    std::size_t valueStart = at + kOpen.size();
    std::size_t close = text.find(']', valueStart);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view value = text.substr(valueStart, close - valueStart);
    // Tags take only the # and six digits, though ParseHexColor also accepts eight digits or no #.
    if (value.size() != 7 || value[0] != '#') return std::nullopt;
    auto colour = ParseHexColor(value);
    if (!colour) return std::nullopt;
    // The length covers the whole tag: in "[color=#ff0000]" the bracket is 14 past the start,
    // giving 15.
    return std::make_pair(*colour, close + 1 - at);
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 1 when only six digits are given.
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]);
        int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.502.
        parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::vector<TextSpan> ParseColorMarkup(std::string_view markup) {
    std::vector<TextSpan> spans;
    std::vector<Color> stack;
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        std::optional<Color> colour;
        if (!stack.empty()) colour = stack.back();
        // Joins neighbours of equal colour, so an empty tag pair between "a" and "b" still yields
        // one span, "ab".
        if (!spans.empty() && spans.back().color == colour) {
            spans.back().text += run;
        } else {
            spans.push_back({run, colour});
        }
        run.clear();
    };
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '[') {
            if (auto open = OpenTagAt(markup, i)) {
                // Flushing must precede the push, or the text before the tag would take the new
                // colour.
                flush();
                stack.push_back(open->first);
                i += open->second;
                continue;
            }
            // A closing tag with nothing open stays in the text as written.
            if (!stack.empty() && markup.compare(i, kClose.size(), kClose) == 0) {
                flush();
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        run += markup[i];
        ++i;
    }
    // A colour never closed runs to the end of the text.
    flush();
    return spans;
}

std::string StripColorMarkup(std::string_view markup) {
    std::string plain;
    for (const auto& span : ParseColorMarkup(markup))
        plain += span.text;
    return plain;
}

}  // namespace arpg::ui
