// The number text of large values rounds its float quotient as the fixed-decimal format does:
// a tie of the exact quotient goes away from zero, anything else to the nearer text.

#include <gtest/gtest.h>

#include "model/GameUtil.h"

namespace arpg::model {
namespace {

TEST(GameUtil, NumberTextRoundsATieOfTheFloatQuotientUp) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // Quotients in float (worked out exactly): 11250 / 1e4 = 1.125, 13750 / 1e4 = 1.375,
    // 112500000 / 1e8 = 1.125, 262500000 / 1e8 = 2.625, all ties; 10050 / 1e4 =
    // 1.00499999523..., below its tie; 20050 / 1e4 = 2.00500011444..., above it.
    const Case cases[] = {
        {11250, "1.13万"},     {13750, "1.38万"}, {112500000, "1.13亿"},
        {262500000, "2.63亿"}, {10050, "1.00万"}, {20050, "2.01万"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GameUtil::NumberToString(c.value), c.text);
        EXPECT_EQ(GameUtil::NumberToString(static_cast<uint64_t>(c.value)), c.text);
    }
    EXPECT_EQ(GameUtil::NumberToString(int32_t{11250}), "1.13万");
}

}  // namespace
}  // namespace arpg::model
