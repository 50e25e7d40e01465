// Plain number cells take one leading sign at most: a second sign makes the text no number.

#include <gtest/gtest.h>

#include <string>

#include "gamedata/format/StringUtil.h"

namespace arpg::format {
namespace {

// If a parser took off the plus and gave the rest to a routine that accepts a minus, "+-5" would
// read as -5. These cases hold all three parsers to a single sign.
TEST(StringUtil, ANumberTakesOneLeadingSign) {
    struct Case {
        const char* text;
        int32_t asInt;
        int64_t asLong;
        float asFloat;
    };
    // Blanks are dropped before the sign is looked at, so " +7 " is 7 while " +-5 " is still 0. A
    // sign without digits is no number. The lowest int is included because its digits without the
    // minus do not fit in an int.
    const Case cases[] = {
        {"+-5", 0, 0, 0.0f},
        {"+-1", 0, 0, 0.0f},
        {"++5", 0, 0, 0.0f},
        {"-+5", 0, 0, 0.0f},
        {"--5", 0, 0, 0.0f},
        {" +-5 ", 0, 0, 0.0f},
        {"+", 0, 0, 0.0f},
        {"-", 0, 0, 0.0f},
        {"+-1.5", 0, 0, 0.0f},
        {"+-99999999999", 0, 0, 0.0f},  // beyond the short-digit path too
        {"+5", 5, 5, 5.0f},
        {"-5", -5, -5, -5.0f},
        {" +7 ", 7, 7, 7.0f},
        {"+0", 0, 0, 0.0f},
        {"-2147483648", INT32_MIN, -2147483648LL, -2147483648.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        EXPECT_EQ(StringUtil::ToInt(&text), c.asInt);
        EXPECT_EQ(StringUtil::ToLong(&text), c.asLong);
        EXPECT_EQ(StringUtil::ToFloat(&text), c.asFloat);
    }
}

TEST(StringUtil, FloatSignRulesHoldAroundGroupSeparatorsAndExponents) {
    struct Case {
        const char* text;
        float value;
    };
    // Removing the commas must not hide a second sign: "+,-1" turns into "+-1" and reads 0. The
    // exponent has a sign of its own, so "+1e-2" is valid with two signs in all, but "+1e+-2" has
    // two in the exponent and reads 0.
    const Case cases[] = {
        {"+1,000", 1000.0f}, {",+-1", 0.0f},     {"+,-1", 0.0f},
        {"+1e-2", 0.01f},    {"-1e+2", -100.0f}, {"+1e+-2", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        EXPECT_EQ(StringUtil::ToFloat(&text), c.value);
    }
}

}  // namespace
}  // namespace arpg::format
