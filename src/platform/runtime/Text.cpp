/*
 * Converts between UTF-8 and UTF-16, and measures and cuts UTF-8 text in UTF-16 units. Decoding
 * repairs the input first, which is what lets it use the library's unchecked conversion. Length
 * and prefix both decode the whole text.
 */
#include "platform/runtime/Text.h"

#include <utf8.h>

#include <iterator>

namespace arpg::runtime {

std::string SanitizeUtf8(std::string_view text) {
    // Nearly all text is valid: copy it whole rather than code point by code point.
    if (utf8::find_invalid(text.begin(), text.end()) == text.end()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out), 0xFFFD);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    const std::string clean = SanitizeUtf8(text);
    std::u16string out;
    out.reserve(clean.size());
    utf8::unchecked::utf8to16(clean.begin(), clean.end(), std::back_inserter(out));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is the most needed: a surrogate pair takes four bytes for its two
    // units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // unpaired surrogate
        }
        utf8::unchecked::append(static_cast<uint32_t>(cp), std::back_inserter(out));
    }
    return out;
}

std::size_t Utf16Length(std::string_view text) {
    return Utf8ToUtf16(text).size();
}

std::string Utf16Prefix(std::string_view text, std::size_t units) {
    std::u16string wide = Utf8ToUtf16(text);
    if (wide.size() <= units) return Utf16ToUtf8(wide);
    std::size_t cut = units;
    // A high surrogate as the last kept unit would lose its partner, so the result may be one unit
    // short: "a" plus an emoji, cut at 2, gives "a".
    if (cut > 0 && wide[cut - 1] >= 0xD800 && wide[cut - 1] <= 0xDBFF) --cut;
    wide.resize(cut);
    return Utf16ToUtf8(wide);
}

}  // namespace arpg::runtime
