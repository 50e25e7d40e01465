/*
 * Cleans player text in UTF-16, where the length limit and the character ranges are counted in
 * units, and converts the result back to UTF-8. The version parser drops the dots and leaves the
 * number to from_chars.
 */
#include "net/TextRules.h"

#include <locale.h>
#include <wctype.h>

#include <array>
#include <charconv>

#include "platform/runtime/Text.h"

namespace arpg::net {

namespace {

// The trailing space is part of each match, and word starts are not checked: "print 5" holds "int
// " and becomes "pr?5".
constexpr std::array<std::u16string_view, 13> kWords{
    u"exec ", u"insert ", u"select ",   u"delete ", u"update ",  u"count ", u"chr ",
    u"mid ",  u"master ", u"truncate ", u"char ",   u"declare ", u"int ",
};

constexpr std::u16string_view kSpecials = u"\\'\"\n\t&%{}()";

// Letters and digits in the Unicode sense; the C.UTF-8 locale's classes cover them.
// Without that locale only ASCII letters and digits count.
bool IsLetterOrDigit(char16_t c) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (c >= 0xD800 && c <= 0xDFFF) return false;  // half of a pair is no character
    if (utf8 != locale_t(0)) return iswalnum_l(wint_t(c), utf8) != 0;
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Each hit shrinks to one "?", and the search resumes behind it. The word must not be empty, or
// the position would never advance.
void ReplaceAll(std::u16string& s, std::u16string_view word) {
    std::u16string out;
    out.reserve(s.size());
    size_t pos = 0;
    for (size_t hit; (hit = s.find(word, pos)) != std::u16string::npos; pos = hit + word.size()) {
        out.append(s, pos, hit - pos);
        out.push_back(u'?');
    }
    out.append(s, pos, std::u16string::npos);
    s = std::move(out);
}

}  // namespace

std::string CleanPlayerText(std::string_view text, int32_t length) {
    std::u16string s = runtime::Utf8ToUtf16(text);
    // A negative length means no limit. The cut comes first, so the result may be shorter: "select
    // abc" with length 8 becomes "select a", then "?a".
    if (length >= 0 && s.size() > size_t(length)) s.resize(size_t(length));
    for (auto word : kWords)
        ReplaceAll(s, word);
    for (char16_t& c : s) {
        if (kSpecials.find(c) != std::u16string_view::npos) c = u'?';
    }
    for (char16_t& c : s) {
        const bool cjk = c >= 0x4E00 && c <= 0x9FA5;
        if (!cjk && !IsLetterOrDigit(c)) c = u'?';
    }
    return runtime::Utf16ToUtf8(s);
}

std::optional<int32_t> ParseAppVersion(std::string_view versionText) {
    std::string digits;
    for (char c : versionText) {
        if (c != '.') digits.push_back(c);
    }
    if (digits.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // The end check rejects "1.2b", where parsing stops at the "b". The sign check is needed
    // because from_chars accepts a leading minus.
    if (ec != std::errc() || ptr != end || digits.front() == '-' || digits.front() == '+')
        return std::nullopt;
    return value;
}

}  // namespace arpg::net
