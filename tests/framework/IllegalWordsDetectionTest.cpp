/*
 * Builds the word detector from small lists and checks what it finds, masks and skips. Init
 * replaces the shared word set, and the queries then read it; they take UTF-8 or UTF-16 text,
 * while positions and lengths count UTF-16 units. Most tests pass their words directly, the last
 * one loads them from a table.
 */
#include "framework/IllegalWordsDetection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gamedata/SmallTables.h"
#include "gamedata/format/TableRegistry.h"
#include "support/TableFixtures.h"

namespace arpg::framework {
namespace {

using Words = std::vector<std::string>;
using Found = std::map<int32_t, int32_t>;

class IllegalWords : public ::testing::Test {
protected:
    // The word set is shared by the whole process, so it is emptied after each test.
    void TearDown() override { IllegalWordsDetection::Init(Words{}); }
};

TEST_F(IllegalWords, FindsWordsThroughSymbolsAndCase) {
    // The last three entries need cleaning: one is all skip symbols, one is blank, and one has
    // white space around "cd".
    IllegalWordsDetection::Init(Words{"ab", "坏人", "ｘｙ", "!!", "  ", "\t\u3000cd\u3000"});
    struct Case {
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"ab", true},        {"A B", true},  // white space inside the text is skipped
        {"xa-b!y", true},                    // so is punctuation
        {"aαb", true},                       // and Greek letters
        {"AB", true},                        // case is folded
        {"ＡＢ", false},                     // full-width letters stay full-width ...
        {"ＸＹ", true},                      // ... and fold to full-width lower case
        {"好坏·人", true},   {"ba", false},  {"a", false},
        {"", false},         {"!!", false},   // a word made of skip symbols was dropped
        {"  !! ", false},    {"xcdx", true},  // trimmed at load, including the ideographic space
        {"c\u3000d", false},                  // U+3000 is trimmed from words but not skipped in texts
    };
    for (const Case& c : cases)
        EXPECT_EQ(IllegalWordsDetection::IsExistIllegalWords(c.text), c.found) << c.text;
}

TEST_F(IllegalWords, DetectsShortestWordAtEveryStart) {
    IllegalWordsDetection::Init(Words{"fuck", "fu", "sb", "x", "abc"});
    struct Case {
        std::u16string text;
        Found found;
    };
    // Each result maps a start to a length. In "afuckxsb" the match at 1 has length 2, because
    // "fu" is complete before "fuck"; "x" follows at 5 and "sb" at 6.
    const Case cases[] = {
        {u"afuckxsb", {{1, 2}, {5, 1}, {6, 2}}},
        {u"abd", {}},          // 'd' never sits at position 2 of a word
        {u"abcab", {{0, 3}}},  // the tail "ab" is no word
        {u"XX", {{0, 1}, {1, 1}}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IllegalWordsDetection::DetectIllegalWords(c.text), c.found);
    }
}

TEST_F(IllegalWords, CountsUtf16UnitsAcrossSurrogates) {
    IllegalWordsDetection::Init(Words{"😀a", "b😀"});
    // The emoji is a surrogate pair of two units, so the match at 1 is 3 long.
    EXPECT_EQ(IllegalWordsDetection::DetectIllegalWords(u"x😀a"), (Found{{1, 3}}));
    // Matches may overlap: one covers units 0 to 2, the other 1 to 3.
    EXPECT_EQ(IllegalWordsDetection::DetectIllegalWords(u"b😀a"), (Found{{0, 3}, {1, 3}}));
    EXPECT_TRUE(IllegalWordsDetection::IsExistIllegalWords("名😀 a"));
    EXPECT_FALSE(IllegalWordsDetection::IsExistIllegalWords("😀"));
}

TEST_F(IllegalWords, LongWordsPassTheLengthAndPositionCaps) {
    // 300 units: beyond the 255 cap of the longest length and the 8 tracked positions.
    const std::string longWord = "q" + std::string(298, 'z') + "w";
    const std::string nineUnits = "abcdefghi";
    IllegalWordsDetection::Init(Words{longWord, nineUnits});
    EXPECT_TRUE(IllegalWordsDetection::IsExistIllegalWords("x" + longWord));
    // Without its last unit the word must not match, so the full length is compared despite the
    // cap.
    EXPECT_FALSE(IllegalWordsDetection::IsExistIllegalWords(longWord.substr(0, 299)));
    EXPECT_TRUE(IllegalWordsDetection::IsExistIllegalWords(nineUnits));
    EXPECT_FALSE(IllegalWordsDetection::IsExistIllegalWords("abcdefgh"));
}

TEST_F(IllegalWords, FilterMasksWordsAndKeepsSymbolsInPlace) {
    IllegalWordsDetection::Init(Words{"fuck", "坏"});
    // Only the letters of a match are masked. The "-", the space and "!" keep their places, so the
    // text keeps its length.
    EXPECT_EQ(IllegalWordsDetection::Filter("F-u ck!好坏", u'*'), "*-* **!好*");
    EXPECT_EQ(IllegalWordsDetection::Filter("clean text", u'*'), "clean text");
    EXPECT_EQ(IllegalWordsDetection::Filter("", u'*'), "");
}

TEST_F(IllegalWords, UnitFFFFIsRefusedWithoutCrashing) {
    const std::u16string withFFFF{u'a', char16_t{0xFFFF}, u'b'};
    // The refusal must not depend on the list: it holds with no words, with ordinary ones, and
    // with U+FFFF itself as a word.
    for (const Words& words : {Words{}, Words{"ab"}, Words{"\xEF\xBF\xBF"}}) {
        IllegalWordsDetection::Init(words);
        // The yes-or-no query refuses such a text, while DetectIllegalWords reports no match and
        // Filter returns it unchanged.
        EXPECT_TRUE(IllegalWordsDetection::IsExistIllegalWords(withFFFF));
        EXPECT_TRUE(IllegalWordsDetection::IsExistIllegalWords("名\xEF\xBF\xBF"));  // UTF-8 of U+FFFF
        EXPECT_EQ(IllegalWordsDetection::DetectIllegalWords(withFFFF), Found{});
        EXPECT_EQ(IllegalWordsDetection::Filter("a\xEF\xBF\xBF", u'*'), "a\xEF\xBF\xBF");
    }
}

TEST_F(IllegalWords, WithoutWordsNothingIsFoundOrSkipped) {
    IllegalWordsDetection::Init(Words{});
    EXPECT_FALSE(IllegalWordsDetection::IsExistIllegalWords("anything at all"));
    // The skip symbols count only while there are words; with an empty list even a space is not
    // skipped.
    EXPECT_FALSE(IllegalWordsDetection::IsSkipped(u' '));
    IllegalWordsDetection::Init(Words{"x"});
    EXPECT_TRUE(IllegalWordsDetection::IsSkipped(u' '));
    EXPECT_FALSE(IllegalWordsDetection::IsSkipped(u'7'));
    IllegalWordsDetection::Init(Words{"y"});  // a second build replaces the first
    EXPECT_FALSE(IllegalWordsDetection::IsExistIllegalWords("x"));
    EXPECT_TRUE(IllegalWordsDetection::IsExistIllegalWords("y"));
}

TEST_F(IllegalWords, InitReadsTheBadWordTable) {
    support::TempAssets assets;
    // Row 2 is only symbols once trimmed, so it yields no word. Row 3 must match "badguy", so its
    // inner space and its capitals cannot matter.
    assets.WriteTable("BadwordCfg", "Id\tcontent\n1\t坏蛋\n2\t ?! \n3\tBad Guy\n");
    ASSERT_TRUE(gamedata::BadwordCfgDBModel::Instance().LoadData());
    IllegalWordsDetection::Init();
    // The tables are dropped before the queries, so the detector has to work from what Init built.
    format::TableRegistry::ResetAllForTests();
    EXPECT_TRUE(IllegalWordsDetection::IsExistIllegalWords("大坏蛋"));
    EXPECT_TRUE(IllegalWordsDetection::IsExistIllegalWords("the badguy"));
    EXPECT_FALSE(IllegalWordsDetection::IsExistIllegalWords("?!"));
}

}  // namespace
}  // namespace arpg::framework
