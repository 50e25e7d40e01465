#include "platform/runtime/Assert.h"

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"

namespace arpg::runtime {
namespace {

// A per-frame function with a contract: the safe value when a caller breaks it.
int HalfOf(int even) {
    if (!ARPG_ASSERT(even % 2 == 0)) return 0;
    return even / 2;
}

bool OtherSite(bool ok) {
    return ARPG_ASSERT(ok);
}

TEST(Assert, BrokenContractTakesTheSafePathAndReportsOncePerCallSite) {
    SetLogLevel(LogLevel::Error);
    const uint64_t before = ReportedAssertions();
    EXPECT_EQ(HalfOf(8), 4);
    EXPECT_TRUE(OtherSite(true));
    EXPECT_EQ(ReportedAssertions(), before);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HalfOf(7), 0);
    EXPECT_EQ(ReportedAssertions(), before + 1);
    EXPECT_EQ(HalfOf(6), 3);  // a later good call is unaffected

    EXPECT_FALSE(OtherSite(false));
    EXPECT_FALSE(OtherSite(false));
    EXPECT_EQ(ReportedAssertions(), before + 2);
}

}  // namespace
}  // namespace arpg::runtime
