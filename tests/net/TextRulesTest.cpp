/*
 * Pins two text rules through input and output pairs: how player text is cut and masked with
 * question marks, and how a dotted version becomes one number. Both work on plain strings and need
 * no fixture.
 */
#include "net/TextRules.h"

#include <gtest/gtest.h>

#include "platform/runtime/Text.h"

namespace arpg::net {
namespace {

struct CleanCase {
    const char* name;
    const char* in;
    int32_t length;
    const char* out;
};

TEST(CleanPlayerText, ReplacesWordsMarksAndNonLettersByQuestionMarks) {
    // The length cut comes first, then whole words, then single characters. \"select \" goes with
    // its blank as one mark, whereas \"SELECT x\" loses just the blank. The emoji is two UTF-16
    // units, so it gives two marks.
    const CleanCase cases[] = {
        {"blanks and parentheses", "a b(c)", 12, "a?b?c?"},
        {"sql word with its blank", "select name", 12, "?name"},
        {"word without blank stays", "selected", 12, "selected"},
        {"case-sensitive words", "SELECT x", 12, "SELECT?x"},
        {"quotes and specials", "a'b\"c&d%e{f}", 12, "a?b?c?d?e?f?"},
        {"chinese kept", "勇者无敌", 12, "勇者无敌"},
        {"punctuation outside the range", "你好！", 12, "你好?"},
        {"cut before the words", "abcdefghijkint x", 12, "abcdefghijki"},
        {"pair outside the plane", "a😀", 12, "a??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CleanPlayerText(c.in, c.length), c.out);
    }
}

TEST(CleanPlayerText, CutsTwentyUnitsToAtMostTwelve) {
    const std::string cleaned = CleanPlayerText("abcdefghijklmnopqrst", 12);
    EXPECT_EQ(cleaned, "abcdefghijkl");
    // Word replacement after the cut shortens the text further.
    EXPECT_LE(runtime::Utf16Length(CleanPlayerText("count count count count ", 12)), 12u);
    // The first 12 units are \"count count \", and each word with its blank becomes one mark.
    EXPECT_EQ(CleanPlayerText("count count count count ", 12), "??");
}

TEST(ParseAppVersion, DropsDotsAndRefusesWhatIsNotADecimalNumber) {
    EXPECT_EQ(ParseAppVersion("1.2.3"), 123);
    EXPECT_EQ(ParseAppVersion("2026.12.31"), 20261231);
    EXPECT_EQ(ParseAppVersion("1.2a"), std::nullopt);
    EXPECT_EQ(ParseAppVersion(""), std::nullopt);
    // Nothing is left once the dots are gone, so this is refused like the empty text.
    EXPECT_EQ(ParseAppVersion("..."), std::nullopt);
    EXPECT_EQ(ParseAppVersion("-1.0"), std::nullopt);
    // Without its dot this is 9999999999, above the i32 limit of 2147483647.
    EXPECT_EQ(ParseAppVersion("99999.99999"), std::nullopt);  // beyond i32
}

}  // namespace
}  // namespace arpg::net
