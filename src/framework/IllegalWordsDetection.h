#pragma once
// The banned-word filter of player-chosen names: tells whether a text holds a banned word, ignoring
// symbols, white space, Greek letters and case. Works on UTF-16 code units. Built once at start-up
// from the bad-word table, then read-only; main thread.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::framework {

class IllegalWordsDetection {
public:
    // Builds the tables from the bad-word table's rows in file order.
    static void Init();
    // Builds the tables from these words, replacing any earlier build. Each word is trimmed, loses
    // its skip symbols and is lower-cased; a word left empty is ignored. No words: no skip symbols
    // either, so nothing is ever found.
    static void Init(const std::vector<std::string>& words);

    // True when the text holds a banned word. A text holding U+FFFF, which no table has an entry
    // for, also gives true so such a name is refused.
    [[nodiscard]] static bool IsExistIllegalWords(std::string_view text);
    [[nodiscard]] static bool IsExistIllegalWords(std::u16string_view text);

    // The text with every unit of every detected word replaced by `mask` (symbols kept in place).
    [[nodiscard]] static std::string Filter(std::string_view text, char16_t mask);

    // Start index -> length (UTF-16 units) of the shortest word starting at each index of a text that
    // has already lost its skip symbols; overlapping words are all listed.
    [[nodiscard]] static std::map<int32_t, int32_t> DetectIllegalWords(
        std::u16string_view textRemovedSymbolToSkip);

    // The text without its skip symbols.
    [[nodiscard]] static std::u16string RemoveSymbolsToSkip(std::u16string_view text);
    // The same, recording each removed (index, unit), last index first.
    [[nodiscard]] static std::u16string RemoveSymbolsToSkip(
        std::u16string_view text, std::vector<std::pair<int32_t, char16_t>>& removed);

    // The units removed as symbols (Init must have seen at least one word).
    [[nodiscard]] static bool IsSkipped(char16_t unit);
};

}  // namespace arpg::framework
