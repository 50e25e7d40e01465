/*
 * Feeds good and bad text to the strict number parsers, which accept spaces around a number but
 * raise a CellError for anything else that is not one whole, representable value. The splitter is
 * checked for keeping empty parts.
 */
#include "gamedata/CellParse.h"

#include <gtest/gtest.h>

#include <optional>

namespace arpg::gamedata {
namespace {

struct IntCase {
    const char* text;
    std::optional<int32_t> value;  // nullopt: the text must be rejected
};

TEST(CellParse, StrictIntegersAcceptOnlyWholeNumbersInRange) {
    // The limits are tried from both sides: 2147483647 fits in 32 bits and 2147483648 does not.
    // One leading plus is accepted, a second sign is not.
    const IntCase cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", {}},
        {"", {}},
        {" ", {}},
        {"1.5", {}},
        {"1e3", {}},
        {"12a", {}},
        {"+-5", {}},
        {"++5", {}},
        {"1 2", {}},
        {"-", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.value) {
            EXPECT_EQ(StrictInt(c.text, "cell"), *c.value);
        } else {
            // Caught by hand instead of with EXPECT_THROW, because the cell name inside the error
            // is checked too.
            try {
                (void)StrictInt(c.text, "cell");
                ADD_FAILURE() << "accepted";
            } catch (const CellError& e) {
                EXPECT_EQ(e.Cell(), "cell");
            }
        }
    }
}

TEST(CellParse, StrictFloatsTakeFractionsAndExponents) {
    EXPECT_FLOAT_EQ(StrictFloat("2.5", "c"), 2.5f);
    EXPECT_FLOAT_EQ(StrictFloat(" -1e-3 ", "c"), -0.001f);
    EXPECT_FLOAT_EQ(StrictFloat("+0.5", "c"), 0.5f);
    // "nan" and "inf" are refused although C++ library parsers read them, and 1e999 is too large
    // for a float.
    for (const char* bad : {"", "x", "1,5", "nan", "inf", "1e999"}) {
        EXPECT_THROW((void)StrictFloat(bad, "c"), CellError) << bad;
    }
}

TEST(CellParse, PartsKeepEmptyOnes) {
    auto parts = [](std::string_view text) {
        std::vector<std::string_view> out;
        ForEachPart(text, ',', [&](std::string_view part) { out.push_back(part); });
        return out;
    };
    // Three commas always make four parts, so the trailing comma yields a last empty one; empty
    // text is one empty part, not none.
    EXPECT_EQ(parts("a,,b,"), (std::vector<std::string_view>{"a", "", "b", ""}));
    EXPECT_EQ(parts(""), (std::vector<std::string_view>{""}));
}

}  // namespace
}  // namespace arpg::gamedata
