#include "framework/IllegalWordsDetection.h"

#include <locale.h>
#include <wctype.h>

#include <array>
#include <bitset>
#include <unordered_set>

#include "gamedata/SmallTables.h"
#include "platform/runtime/Text.h"

namespace arpg::framework {
namespace {

constexpr size_t kUnits = 65536;  // one entry per UTF-16 unit, U+FFFF included (always empty)
constexpr char16_t kNoEntryUnit = 0xFFFF;
constexpr uint8_t kNoLimit = 255;  // longest length of 255 or more: the scan is not cut short

// The skip symbols as inclusive ranges: ASCII white space and punctuation, Latin-1 and CJK
// punctuation, full-width forms, Greek letters, Roman numerals, arrows, maths signs, box drawing.
constexpr std::pair<char16_t, char16_t> kSkipRanges[] = {
    {0x0009, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x002F}, {0x003A, 0x0040}, {0x005B, 0x0060},
    {0x007B, 0x007E}, {0x00A4, 0x00A4}, {0x00A7, 0x00A8}, {0x00B0, 0x00B1}, {0x00B7, 0x00B7},
    {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x02C9, 0x02C9}, {0x0391, 0x03A1}, {0x03A3, 0x03A9},
    {0x03B1, 0x03C1}, {0x03C3, 0x03C9}, {0x2014, 0x2016}, {0x2018, 0x2019}, {0x201C, 0x201D},
    {0x2026, 0x2026}, {0x2030, 0x2030}, {0x203B, 0x203B}, {0x20AC, 0x20AC}, {0x2103, 0x2103},
    {0x2116, 0x2116}, {0x2160, 0x216B}, {0x2190, 0x2193}, {0x2208, 0x2208}, {0x220F, 0x220F},
    {0x2211, 0x2211}, {0x221A, 0x221A}, {0x221D, 0x221E}, {0x2220, 0x2220}, {0x2225, 0x2225},
    {0x2227, 0x222B}, {0x222E, 0x222E}, {0x2234, 0x2237}, {0x223D, 0x223D}, {0x2248, 0x2248},
    {0x224C, 0x224C}, {0x2260, 0x2261}, {0x2264, 0x2265}, {0x226E, 0x226F}, {0x2299, 0x2299},
    {0x22A5, 0x22A5}, {0x2312, 0x2312}, {0x2500, 0x250E}, {0x2510, 0x254B}, {0x25A0, 0x25A1},
    {0x25B2, 0x25B3}, {0x25C6, 0x25C7}, {0x25CB, 0x25CB}, {0x25CE, 0x25CF}, {0x2605, 0x2606},
    {0x2640, 0x2640}, {0x2642, 0x2642}, {0x3001, 0x3003}, {0x3005, 0x3005}, {0x3008, 0x3011},
    {0x3013, 0x3017}, {0xFE3F, 0xFE3F}, {0xFF01, 0xFF03}, {0xFF06, 0xFF09}, {0xFF0B, 0xFF0F},
    {0xFF1A, 0xFF20}, {0xFF3B, 0xFF3D}, {0xFF3F, 0xFF40}, {0xFF5B, 0xFF5E}, {0xFFE3, 0xFFE3},
    {0xFFE5, 0xFFE5},
};

struct Tables {
    std::unordered_set<std::u16string> illegalWordSet;
    std::array<uint8_t, kUnits> charPos_InAllIllegalWords{};  // bit k: at position k (bit 7: 7 or later)
    std::array<uint8_t, kUnits> lengths_StartWithKey{};       // bit min(len, 8) - 1; only bit 0 is read
    std::array<uint8_t, kUnits> maxLength_StartWithKey{};     // 0: no word starts with the unit
    std::bitset<kUnits> isHasIllegalWord_EndWithKey;
    std::bitset<kUnits> toSkipBitArray;
};

Tables& TheTables() {
    static Tables tables;
    return tables;
}

// Unicode simple lower-case mapping of one unit, as the C library's UTF-8 locale has it; without
// that locale, ASCII and full-width Latin letters.
char16_t ToLowerUnit(char16_t unit) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit;  // half a pair has no case
    if (utf8 != static_cast<locale_t>(nullptr)) {
        const wint_t lower = towlower_l(static_cast<wint_t>(unit), utf8);
        return lower <= 0xFFFF ? static_cast<char16_t>(lower) : unit;
    }
    if ((unit >= u'A' && unit <= u'Z') || (unit >= 0xFF21 && unit <= 0xFF3A))
        return static_cast<char16_t>(unit + 32);
    return unit;
}

std::u16string ToLower(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& unit : lower)
        unit = ToLowerUnit(unit);
    return lower;
}

bool IsTrimSpace(char16_t unit) {
    return (unit >= 0x0009 && unit <= 0x000D) || unit == 0x0020 || unit == 0x0085 || unit == 0x00A0 ||
           unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 ||
           unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsTrimSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool PassesPositionTest(const Tables& t, char16_t unit, size_t offset) {
    if (offset >= 8) return true;
    return (t.charPos_InAllIllegalWords[unit] >> offset) & 1u;
}

// The length of the shortest word of two units or more starting at `start`, or 0.
size_t WordAt(const Tables& t, std::u16string_view text, size_t start) {
    const uint8_t longest = t.maxLength_StartWithKey[text[start]];
    for (size_t n = 1; n < text.size() - start; ++n) {
        if (longest != kNoLimit && n >= longest) return 0;
        const char16_t unit = text[start + n];
        if (!PassesPositionTest(t, unit, n)) return 0;
        if (t.isHasIllegalWord_EndWithKey[unit] &&
            t.illegalWordSet.contains(std::u16string(text.substr(start, n + 1)))) {
            return n + 1;
        }
    }
    return 0;
}

bool IsOneUnitWord(const Tables& t, char16_t unit) {
    return t.lengths_StartWithKey[unit] & 1u;
}

}  // namespace

void IllegalWordsDetection::Init() {
    std::vector<std::string> words;
    for (const auto& row : gamedata::BadwordCfgDBModel::Instance().GetList())
        words.push_back(row->content);
    Init(words);
}

void IllegalWordsDetection::Init(const std::vector<std::string>& words) {
    Tables& t = TheTables();
    t = Tables{};
    if (words.empty()) return;
    for (const auto& [first, last] : kSkipRanges) {
        for (uint32_t unit = first; unit <= last; ++unit)
            t.toSkipBitArray.set(unit);
    }
    for (const std::string& content : words) {
        const std::u16string utf16 = runtime::Utf8ToUtf16(content);
        std::u16string word = ToLower(RemoveSymbolsToSkip(Trim(utf16)));
        if (word.empty()) continue;
        for (size_t k = 0; k < word.size(); ++k) {
            t.charPos_InAllIllegalWords[word[k]] |= static_cast<uint8_t>(1u << (k <= 6 ? k : 7));
        }
        const size_t length = word.size();
        const char16_t first = word.front();
        t.lengths_StartWithKey[first] |= static_cast<uint8_t>(1u << ((length < 8 ? length : 8) - 1));
        const auto capped = static_cast<uint8_t>(length < kNoLimit ? length : kNoLimit);
        if (capped > t.maxLength_StartWithKey[first]) t.maxLength_StartWithKey[first] = capped;
        t.isHasIllegalWord_EndWithKey.set(word.back());
        t.illegalWordSet.insert(std::move(word));
    }
    // No word may start or end on U+FFFF: its entries stay empty whatever the data holds.
    t.charPos_InAllIllegalWords[kNoEntryUnit] = 0;
    t.lengths_StartWithKey[kNoEntryUnit] = 0;
    t.maxLength_StartWithKey[kNoEntryUnit] = 0;
    t.isHasIllegalWord_EndWithKey.reset(kNoEntryUnit);
}

bool IllegalWordsDetection::IsExistIllegalWords(std::string_view text) {
    // Checked on the bytes too: decoding might turn the noncharacter into U+FFFD.
    if (text.find("\xEF\xBF\xBF") != std::string_view::npos) return true;
    return IsExistIllegalWords(runtime::Utf8ToUtf16(text));
}

bool IllegalWordsDetection::IsExistIllegalWords(std::u16string_view text) {
    // U+FFFF has no place in a name and no table entry: refuse it rather than judge it.
    if (text.find(kNoEntryUnit) != std::u16string_view::npos) return true;
    const Tables& t = TheTables();
    const std::u16string normal = ToLower(RemoveSymbolsToSkip(text));
    for (size_t s = 0; s < normal.size(); ++s) {
        if (t.maxLength_StartWithKey[normal[s]] == 0) continue;
        if (IsOneUnitWord(t, normal[s]) || WordAt(t, normal, s) > 0) return true;
    }
    return false;
}

std::map<int32_t, int32_t> IllegalWordsDetection::DetectIllegalWords(
    std::u16string_view textRemovedSymbolToSkip) {
    const Tables& t = TheTables();
    const std::u16string normal = ToLower(textRemovedSymbolToSkip);
    std::map<int32_t, int32_t> found;
    for (size_t s = 0; s < normal.size(); ++s) {
        if (t.maxLength_StartWithKey[normal[s]] == 0) continue;
        if (IsOneUnitWord(t, normal[s])) {
            found[static_cast<int32_t>(s)] = 1;
        } else if (const size_t length = WordAt(t, normal, s); length > 0) {
            found[static_cast<int32_t>(s)] = static_cast<int32_t>(length);
        }
    }
    return found;
}

std::string IllegalWordsDetection::Filter(std::string_view text, char16_t mask) {
    std::vector<std::pair<int32_t, char16_t>> removed;
    std::u16string kept = RemoveSymbolsToSkip(runtime::Utf8ToUtf16(text), removed);
    for (const auto& [start, length] : DetectIllegalWords(kept)) {
        for (int32_t i = start; i < start + length; ++i)
            kept[static_cast<size_t>(i)] = mask;
    }
    // Removed last index first, so put back from the end of the list: smallest index first.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        kept.insert(static_cast<size_t>(it->first), 1, it->second);
    }
    return runtime::Utf16ToUtf8(kept);
}

std::u16string IllegalWordsDetection::RemoveSymbolsToSkip(std::u16string_view text) {
    std::vector<std::pair<int32_t, char16_t>> removed;
    return RemoveSymbolsToSkip(text, removed);
}

std::u16string IllegalWordsDetection::RemoveSymbolsToSkip(
    std::u16string_view text, std::vector<std::pair<int32_t, char16_t>>& removed) {
    const Tables& t = TheTables();
    removed.clear();
    std::u16string kept;
    kept.reserve(text.size());
    for (size_t i = text.size(); i-- > 0;) {
        if (t.toSkipBitArray[text[i]]) removed.emplace_back(static_cast<int32_t>(i), text[i]);
    }
    for (char16_t unit : text) {
        if (!t.toSkipBitArray[unit]) kept.push_back(unit);
    }
    return kept;
}

bool IllegalWordsDetection::IsSkipped(char16_t unit) {
    return TheTables().toSkipBitArray[unit];
}

}  // namespace arpg::framework
