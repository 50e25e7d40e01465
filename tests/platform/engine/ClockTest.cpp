/*
 * Steps the app by known frame lengths and compares game, unscaled, real and wall time and the
 * fixed step count with them. Fixed steps follow scaled game time at 0.02 s each, with the
 * remainder carried from frame to frame. The last test leaves the stepping to Loop::Run and checks
 * what ends it.
 */
#include <gtest/gtest.h>

#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Loop.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

TEST(Clock, ThirtyFramesASecondGiveFiveFixedStepsPerThreeFrames) {
    support::HeadlessApp app(30);
    app.Step(3);
    // Three frames are 0.1 s, or 5 steps of 0.02 s; one frame is worth 1.67 steps, so the
    // remainder has to carry over.
    EXPECT_EQ(Clock::FixedStepCount(), 5);
    app.Step(27);
    EXPECT_EQ(Clock::FixedStepCount(), 50);
    EXPECT_EQ(Clock::FrameCount(), 30);
    EXPECT_NEAR(Clock::Time(), 1.0, 1e-5);
}

TEST(Clock, TimeScaleSlowsGameTimeOnly) {
    support::HeadlessApp app(10);
    Clock::SetTimeScale(0.5f);
    app.Step(10);
    EXPECT_NEAR(Clock::Time(), 0.5, 1e-5);
    EXPECT_NEAR(Clock::UnscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(Clock::RealTimeSinceStart(), 1.0, 1e-5);
    // One real second at half speed is 0.5 s of game time: 25 steps.
    EXPECT_EQ(Clock::FixedStepCount(), 25);
    Clock::SetTimeScale(-3.0f);
    // A negative scale becomes 0, so game time cannot run backwards.
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
}

TEST(Clock, WallClockAdvancesWithSteppedTimeAtAnySpeed) {
    support::HeadlessApp app(10);
    EXPECT_EQ(Clock::NowMillis(), support::HeadlessApp::kStartMillis);
    app.StepSeconds(90.0);
    EXPECT_EQ(Clock::NowMillis(), support::HeadlessApp::kStartMillis + 90'000);
    EXPECT_EQ(Clock::LocalNow(), (runtime::DateTime{2026, 12, 31, 12, 1, 30, 0}));
}

TEST(Clock, TestsSetTheWallClockToAnyLocalDate) {
    support::HeadlessApp app(10);
    Clock::SetUtcOffsetMinutes(8 * 60);
    Clock::SetWallClock(runtime::DateTime{2027, 1, 1, 23, 59, 59, 500});
    EXPECT_EQ(Clock::UtcNow(), (runtime::DateTime{2027, 1, 1, 15, 59, 59, 500}));
    app.Step(5);  // half a second: past local midnight
    EXPECT_EQ(Clock::LocalNow(), (runtime::DateTime{2027, 1, 2, 0, 0, 0, 0}));
}

TEST(Clock, OneLongFrameRunsAtMostSeventeenFixedSteps) {
    support::HeadlessApp app;
    app.StepBy(5.0f);
    // Five seconds would be worth 250 steps.
    EXPECT_EQ(Clock::FixedStepCount(), 17);
    app.StepBy(0.02f);
    EXPECT_EQ(Clock::FixedStepCount(), 18);  // the surplus was dropped, not carried
}

TEST(Loop, RunStopsAtTheFrameOrSecondsBoundOrOnQuit) {
    support::HeadlessApp app;
    App::SetTargetFrameRate(20);
    EXPECT_EQ(Loop::Run(RunLimits::Frames(7)), 7);
    // 2 s at 20 frames a second is 40 frames.
    EXPECT_EQ(Loop::Run(RunLimits::Seconds(2.0)), 40);
    App::Quit(3);
    // A pending quit is seen before the first frame, so none runs.
    EXPECT_EQ(Loop::Run(RunLimits::Frames(5)), 0);
    EXPECT_EQ(App::ExitCode(), 3);
}

}  // namespace
}  // namespace arpg::engine
