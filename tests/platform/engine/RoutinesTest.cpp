/*
 * Checks when coroutine routines and named schedules run, stop and resume, measured in frames of
 * 0.1 s. Fighter's routines append text to steps at each stage, and the tests advance time with
 * app.Step(n) before comparing. A wait ends on the first frame at or past its due time, so waits
 * such as 0.15 s fall between frames on purpose and end on the second one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routines.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

class Fighter : public Component {
public:
    Fighter() { Handle("Tick", &Fighter::Tick); }
    std::vector<std::string> steps;
    int ticks = 0;

    // The tag tells instances apart when several run under the same or different names.
    Routine Attack(std::string tag, float wait) {
        steps.push_back(tag + ":wind-up");
        co_await WaitSeconds(wait);
        steps.push_back(tag + ":hit");
    }
    // Notes the frame number before each wait, so the first entry is made inside the StartRoutine
    // call.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame " + std::to_string(Clock::FrameCount()));
            co_await NextFrame();
        }
    }
    Routine Fixed() {
        steps.push_back("before " + std::to_string(Clock::FixedStepCount()));
        co_await NextFixedStep();
        steps.push_back("after " + std::to_string(Clock::FixedStepCount()));
    }
    Routine Real(float s) {
        co_await WaitRealSeconds(s);
        steps.push_back("real");
    }
    Routine StopsItself() {
        steps.push_back("first");
        // Stops the routine while StartRoutine is still running its first step. The body goes on
        // to the next co_await and is not resumed from there.
        StopRoutine("self");
        co_await NextFrame();
        steps.push_back("never");
    }
    Routine Outer() {
        // The inner routine runs its first step within this call, so its wind-up is noted before
        // the outer one starts waiting.
        RoutineHandle inner = StartRoutine("inner", Attack("inner", 0.1f));
        co_await WaitRoutine(inner);
        steps.push_back("outer done");
    }

private:
    void Tick() { ++ticks; }
};

class Routines : public ::testing::Test {
protected:
    support::HeadlessApp app{10};  // 0.1 s frames
    // Declared after app because members are initialised in order: the fighter has to be created
    // in the engine that app sets up.
    Fighter& f = World::Create("fighter").Add<Fighter>();
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    f.StartRoutine("Attack", f.Attack("a", 0.25f));
    EXPECT_EQ(f.steps, (std::vector<std::string>{"a:wind-up"}));
    EXPECT_TRUE(f.IsRoutineRunning("Attack"));
    app.Step(2);  // 0.2 s
    EXPECT_EQ(f.steps.size(), 1u);
    app.Step();  // 0.3 s
    EXPECT_EQ(f.steps.back(), "a:hit");
    EXPECT_FALSE(f.IsRoutineRunning("Attack"));
}

TEST_F(Routines, WaitSecondsOfZeroStillWaitsForTheNextFrame) {
    f.StartRoutine("Attack", f.Attack("a", 0.0f));
    EXPECT_EQ(f.steps.size(), 1u);
    app.Step();
    EXPECT_EQ(f.steps.back(), "a:hit");
}

TEST_F(Routines, StopByNameEndsEveryInstanceOfThatNameOnly) {
    f.StartRoutine("Attack", f.Attack("a", 0.15f));
    f.StartRoutine("Attack", f.Attack("b", 0.15f));
    f.StartRoutine("Dash", f.Attack("dash", 0.15f));
    f.StopRoutine("Attack");
    // Three frames make 0.3 s, past the 0.15 s wait, so a stopped routine that was still alive
    // would have shown its hit.
    app.Step(3);
    EXPECT_EQ(f.steps, (std::vector<std::string>{"a:wind-up", "b:wind-up", "dash:wind-up", "dash:hit"}));
}

TEST_F(Routines, StopByHandleEndsThatInstanceOnly) {
    RoutineHandle a = f.StartRoutine("Attack", f.Attack("a", 0.15f));
    f.StartRoutine("Attack", f.Attack("b", 0.15f));
    f.StopRoutine(a);
    app.Step(3);
    EXPECT_EQ(f.steps.back(), "b:hit");
    // Two wind-ups and one hit: a was stopped before its wait ended.
    EXPECT_EQ(f.steps.size(), 3u);
}

TEST_F(Routines, StopAllRoutinesLeavesSchedules) {
    f.StartRoutine("Attack", f.Attack("a", 0.15f));
    f.Schedule("Tick", 0.15f);
    f.StopAllRoutines();
    app.Step(3);
    EXPECT_EQ(f.steps.size(), 1u);
    EXPECT_EQ(f.ticks, 1);
}

TEST_F(Routines, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeOnes) {
    f.StartRoutine("Attack", f.Attack("a", 0.15f));
    f.StartRoutine("Real", f.Real(0.15f));
    Clock::SetTimeScale(0.0f);
    // Half a second of real time passes while game time stands still, so the 0.15 s real wait ends
    // and the game-time one does not move. No fixed steps run either.
    app.Step(5);
    EXPECT_EQ(f.steps, (std::vector<std::string>{"a:wind-up", "real"}));
    EXPECT_EQ(Clock::FixedStepCount(), 0);
    Clock::SetTimeScale(1.0f);
    app.Step(2);
    EXPECT_EQ(f.steps.back(), "a:hit");
}

TEST_F(Routines, NextFrameAndNextFixedStepResumeOncePerStep) {
    f.StartRoutine("frames", f.Frames(3));
    app.Step(3);
    // Three entries take two resumptions, as frame 0 is noted at the start; the third step lets
    // the loop end. These three frames also run 3 x 5 = 15 fixed steps, the count seen below.
    EXPECT_EQ(f.steps, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
    f.steps.clear();
    f.StartRoutine("fixed", f.Fixed());
    app.Step();
    // 0.1 s frames hold five fixed steps; the routine resumes after the first.
    EXPECT_EQ(f.steps, (std::vector<std::string>{"before 15", "after 16"}));
}

TEST_F(Routines, RoutineStoppingItselfInItsFirstStepEndsCleanly) {
    f.StartRoutine("self", f.StopsItself());
    app.Step(2);
    EXPECT_EQ(f.steps, (std::vector<std::string>{"first"}));
}

TEST_F(Routines, WaitRoutineResumesWhenTheAwaitedOneEnds) {
    f.StartRoutine("outer", f.Outer());
    app.Step(2);
    EXPECT_EQ(f.steps, (std::vector<std::string>{"inner:wind-up", "inner:hit", "outer done"}));
}

TEST_F(Routines, RoutinesDieWithTheirComponentAndStopWhenDeactivated) {
    f.StartRoutine("Attack", f.Attack("a", 0.15f));
    // Switching the object off ends the routine for good; switching it on again does not bring it
    // back, so the hit never comes.
    f.Object().SetActive(false);
    f.Object().SetActive(true);
    app.Step(3);
    EXPECT_EQ(f.steps.size(), 1u);
    f.StartRoutine("Attack", f.Attack("b", 0.15f));
    f.Object().Destroy();
    app.Step(3);  // the routine's frame is freed with the object; nothing resumes
    EXPECT_TRUE(World::Objects().empty());
}

TEST_F(Routines, RoutineOnInactiveObjectDoesNotStart) {
    f.Object().SetActive(false);
    // Calling f.Attack only makes the coroutine, and its body waits for StartRoutine. On an
    // inactive object even the first step is not run, and the returned handle tests false.
    EXPECT_FALSE(f.StartRoutine("Attack", f.Attack("a", 0.1f)));
    EXPECT_TRUE(f.steps.empty());
}

TEST_F(Routines, RepeatingScheduleFiresAfterItsDelayThenEveryPeriod) {
    f.ScheduleRepeating("Tick", 0.3f, 0.2f);
    app.Step(2);  // 0.2 s
    EXPECT_EQ(f.ticks, 0);
    app.Step(1);  // 0.3 s
    EXPECT_EQ(f.ticks, 1);
    app.Step(4);  // 0.7 s: fired at 0.5 and 0.7
    EXPECT_EQ(f.ticks, 3);
    f.CancelSchedule("Tick");
    EXPECT_FALSE(f.IsScheduled("Tick"));
    // Five more frames would cover the firings at 0.9 and 1.1 s, had the schedule not been
    // cancelled.
    app.Step(5);
    EXPECT_EQ(f.ticks, 3);
}

}  // namespace
}  // namespace arpg::engine
