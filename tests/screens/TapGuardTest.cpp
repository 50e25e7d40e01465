#include "screens/TapGuard.h"

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "support/HeadlessApp.h"

namespace arpg::screens {
namespace {

TEST(TapGuard, ATapExactlyTheLimitAfterTheLastAcceptedOnePasses) {
    struct Tap {
        int64_t at;  // ms after the first tap
        bool passes;
    };
    // 200 ms, the limit of the count pickers' OK. The tap at 199 is dropped and does
    // not restart the wait, so 200 still passes; 399 is then too soon after 200.
    const Tap taps[] = {{0, true},    {1, false},  {199, false}, {200, true},
                        {399, false}, {400, true}, {5000, true}};
    TapGuard guard(200);
    const int64_t start = support::HeadlessApp::kStartMillis;
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.at);
        EXPECT_EQ(guard.TryPassAt(start + tap.at), tap.passes);
    }
}

TEST(TapGuard, ReadsTheLocalClock) {
    support::HeadlessApp app(10);
    TapGuard guard(3000);
    EXPECT_TRUE(guard.TryPass());
    app.StepSeconds(2.9);
    EXPECT_FALSE(guard.TryPass());
    app.StepSeconds(0.1);  // exactly 3 s of the stepped wall clock
    EXPECT_TRUE(guard.TryPass());
}

TEST(TapGuard, AStartTimeHoldsTheFirstTapOnlyWhenItIsRecent) {
    const int64_t now = support::HeadlessApp::kStartMillis;
    TapGuard created(3000, now - 5000);  // character creation: 5 s before the screen was made
    EXPECT_TRUE(created.TryPassAt(now));
    TapGuard recent(3000, now - 1000);
    EXPECT_FALSE(recent.TryPassAt(now));
    EXPECT_TRUE(recent.TryPassAt(now + 2000));
}

TEST(TapGuard, AClockSetBackDoesNotFreezeTheButton) {
    const int64_t now = support::HeadlessApp::kStartMillis;
    TapGuard guard(1000);
    EXPECT_TRUE(guard.TryPassAt(now));
    EXPECT_TRUE(guard.TryPassAt(now - 3'600'000));  // an hour back
    EXPECT_FALSE(guard.TryPassAt(now - 3'600'000 + 999));
}

}  // namespace
}  // namespace arpg::screens
