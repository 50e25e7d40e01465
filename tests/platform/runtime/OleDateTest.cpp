// OLE automation dates: worked examples both ways, including the dates before
// 1899-12-30 whose fraction still counts forward.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/OleDate.h"

namespace arpg::runtime {
namespace {

TEST(OleDate, WorkedExamplesConvertBothWays) {
    // For -1.25 the whole part goes back one day to 12-29 and the fraction 0.25 then adds 6 hours.
    // Plain subtraction would give 12-28 18:00, which is written -1.75.
    const struct {
        double ole;
        DateTime date;
    } cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0, 0}},   {2.5, {1900, 1, 1, 12, 0, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0, 0}}, {-2.75, {1899, 12, 28, 18, 0, 0, 0}},
        {44927.0, {2023, 1, 1, 0, 0, 0, 0}}, {45000.75, {2023, 3, 15, 18, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ole);
        auto date = DateTimeFromOle(c.ole);
        ASSERT_TRUE(date);
        EXPECT_EQ(*date, c.date) << date->ToText();
        EXPECT_DOUBLE_EQ(OleFromDateTime(c.date), c.ole);
    }
}

TEST(OleDate, OutOfRangeAndNotANumberAreRefused) {
    // The first two values lie just outside the range, one whole day beyond each end; 2958465.99
    // below is still within the last day.
    for (double bad : {-657435.0, 2958466.0, 1e300, std::nan("")}) {
        EXPECT_FALSE(DateTimeFromOle(bad)) << bad;
    }
    EXPECT_TRUE(DateTimeFromOle(2958465.99));
}

TEST(OleDate, NoDateTravelsAsZero) {
    // This does not convert back: 0.0 reads as 1899-12-30.
    EXPECT_EQ(OleFromDateTime(DateTime{1, 1, 1, 0, 0, 0, 0}), 0.0);
}

}  // namespace
}  // namespace arpg::runtime
