// The byte and text helpers' formatted and ranged forms, and the stream's text read of
// malformed UTF-8.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/format/ByteHelper.h"
#include "gamedata/format/MmoMemoryStream.h"

namespace arpg::format {
namespace {

// In decimal these are 10, 255, 0 and 123: one, two and three digits, with a zero in between.
const std::vector<uint8_t> kBytes = {0x0A, 0xFF, 0x00, 0x7B};

// The format applies to each byte by itself and the results are joined without a separator. D3
// gives 010, 255, 000 and 123, while X pads nothing and gives A, FF, 0 and 7B.
TEST(ByteHelper, BytesInANumberFormat) {
    struct Case {
        const char* format;
        std::optional<std::string> text;
    };
    // F without a digit count uses two decimals, so 10 becomes 10.00. A format that is not
    // accepted gives no value at all, which a caller can tell apart from the empty text of an
    // empty input.
    const Case cases[] = {
        {"X2", "0AFF007B"},
        {"x2", "0aff007b"},
        {"X", "AFF07B"},
        {"X4", "000A00FF0000007B"},
        {"D3", "010255000123"},
        {"d", "102550123"},
        {"", "102550123"},
        {"G", "102550123"},
        {"F1", "10.0255.00.0123.0"},
        {"N0", "102550123"},
        {"F", "10.00255.000.00123.00"},
        {"X100", std::nullopt},
        {"Xa", std::nullopt},
        {"Z2", std::nullopt},
        {"G2", std::nullopt},
        {"{0}", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(ByteHelper::ToHex(kBytes, c.format), c.text);
    }
    EXPECT_EQ(ByteHelper::ToHex(std::vector<uint8_t>{}, "X2"), "");
}

// A range that runs past the end is shortened, and one that starts at or beyond the end gives
// empty text, so callers need not check bounds first.
TEST(ByteHelper, TextOfARangeIsCutToTheBytes) {
    // 'a', the three bytes of 剑, 'b'. Cut from its lead byte, each continuation byte is
    // malformed on its own.
    const std::string text = "a剑b";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    struct Case {
        std::size_t index;
        std::size_t count;
        const char* expected;
    };
    // The bytes are a at 0, the character at 1 to 3 and b at 4. Range 0+2 ends after the lead byte
    // and gives one replacement; range 2+3 starts inside the character, so two stray bytes give
    // two replacements before b.
    const Case cases[] = {
        {0, 5, "a剑b"}, {1, 3, "剑"},      {4, 100, "b"},           {5, 1, ""},
        {99, 2, ""},    {0, 2, "a\uFFFD"}, {2, 3, "\uFFFD\uFFFDb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "+" + std::to_string(c.count));
        EXPECT_EQ(ByteHelper::Utf8ToStr(bytes, c.index, c.count), c.expected);
        EXPECT_EQ(ByteHelper::ToStr(bytes, c.index, c.count), c.expected);
    }
}

TEST(StringHelper, BytesOfTextAndFormatting) {
    const std::vector<uint8_t> sword = {0xE5, 0x89, 0x91};
    EXPECT_EQ(StringHelper::ToBytes("剑"), sword);
    EXPECT_EQ(StringHelper::ToByteArray("剑"), sword);
    // The byte 0xFF is no valid UTF-8 and turns into EF BF BD, the encoding of U+FFFD, so two
    // input bytes become four.
    EXPECT_EQ(StringHelper::ToBytes("a\xFF"), (std::vector<uint8_t>{'a', 0xEF, 0xBF, 0xBD}));
    EXPECT_TRUE(StringHelper::ToBytes("").empty());

    EXPECT_EQ(StringHelper::Fmt("{0}级 {1}", 12, "剑客"), "12级 剑客");
    // Placeholders go by number, so arguments may be used in any order and more than once.
    EXPECT_EQ(StringHelper::Fmt("{1}-{0}-{1}", 1, 2), "2-1-2");
    EXPECT_EQ(StringHelper::Fmt("no arguments"), "no arguments");
    EXPECT_EQ(StringHelper::Fmt("{2}", 1, 2), std::nullopt);  // no third argument
    // An opening brace without its closing one gives no value, just like a missing argument, and
    // does not throw.
    EXPECT_EQ(StringHelper::Fmt("{0", 1), std::nullopt);
}

TEST(MmoMemoryStream, MalformedTextReadsWithReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // \x80 directly before b would be read as one longer escape. The overlong form and the
    // surrogate each give one replacement for the whole sequence, not one for each byte.
    const Case cases[] = {
        {"valid", "法师", "法师"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "a\uFFFD"
         "b"},
        {"an invalid lead byte", "\xFF", "\uFFFD"},
        {"a cut sequence before ASCII",
         "\xE6\xB3"
         "a",
         "\uFFFD"
         "a"},
        {"an overlong form", "\xC0\xAF", "\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", "\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MmoMemoryStream out;
        out.WriteUtf8String(c.bytes);
        // A known number is written behind the text to show where the stream stands after reading
        // it.
        out.WriteInt(77);
        MmoMemoryStream in(out.Written());
        EXPECT_EQ(in.ReadUtf8String(), c.text);
        EXPECT_EQ(in.ReadInt(), 77);  // the length is in bytes, whatever the replacement
    }
}

TEST(MmoMemoryStream, TextCutShortByTheEndIsPaddedAndStillWellFormed) {
    // Length 4, then only the first two bytes of 法 (E6 B3 95): the rest reads as zeros.
    const std::vector<uint8_t> bytes = {0x04, 0x00, 0xE6, 0xB3};
    MmoMemoryStream in(bytes);
    // The cut character becomes one three-byte replacement and the two padding zeros stay, which
    // makes five bytes. The length is passed because the constructor would otherwise stop at the
    // first zero.
    EXPECT_EQ(in.ReadUtf8String(), std::string("\uFFFD\0\0", 5));
}

}  // namespace
}  // namespace arpg::format
