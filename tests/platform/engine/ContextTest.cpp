/*
 * Checks the life of an engine Context: Reset brings the services back to their starting state,
 * teardown destroys objects before the services they may still use, and contexts nest. The static
 * service calls act on whichever context is current, so the tests never pass one along. The first
 * test makes services dirty through a table and runs the same checks before and after a reset. The
 * second lets a dying component and a reset hook write into a shared journal, whose order is then
 * compared.
 */
#include "platform/engine/Context.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/App.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routines.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Systems.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Physics.h"
#include "platform/runtime/ResetHooks.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Stage.h"

namespace arpg::engine {
namespace {

namespace fs = std::filesystem;

// Where the test's reset hook writes; null outside the test that reads it
// (the hook stays registered for the rest of the process).
std::vector<std::string>* journal = nullptr;

// Drops the line while no test is listening, so the hook that outlives its test never writes into
// a vector that is gone.
void Note(std::string line) {
    if (journal) journal->push_back(std::move(line));
}

// The static's initializer runs once per process, so even if the test is repeated, the hook is
// registered once and each teardown notes a single "reset hook" line.
void HookOnce() {
    static const bool added = [] {
        runtime::AddResetHook([] { Note("reset hook"); });
        return true;
    }();
    (void)added;
}

// Persistent: its registration outlives its object until a reset forgets it.
class Registered : public Singleton<Registered> {
public:
    Registered() { _IsPersistent = true; }
};

// Notes what the other services still hold when the world destroys it.
class Witness : public Component {
public:
    // The teardown test gives each of these a value that a fresh service would not have, so a
    // service cleared before the world would show up in the line.
    void OnDestroy() override {
        Note("destroyed: prefs file " + std::string(Prefs::UsingFile() ? "open" : "closed") + ", stage " +
             std::to_string(ui::Stage::Main().ScreenWidth()) + ", frame " +
             std::to_string(Clock::FrameCount()) + ", key " + std::to_string(Prefs::GetInt("kept")));
    }
};

class Counter : public Component {
public:
    // Set by the caller after Add returns, so it must be in place before OnStart starts the
    // routine, and the int must outlive the object.
    int* steps = nullptr;
    void OnStart() override { StartRoutine("count", Count()); }
    // Adds one step per frame and never ends by itself; only the destruction of its object stops
    // it.
    Routine Count() {
        for (;;) {
            ++*steps;
            co_await NextFrame();
        }
    }
};

// The process ID keeps test processes running side by side apart, and clearing the folder first
// keeps values of an earlier run from being read back.
fs::path FreshFolder(const char* name) {
    auto dir = fs::temp_directory_path() / ("arpg-context-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(EngineContext, ResetLeavesNoStateBehindInAnyService) {
    const fs::path dir = FreshFolder("reset");
    Context context;
    int systemRuns = 0;
    int afterFrames = 0;
    int routineSteps = 0;
    int hookRuns = 0;
    float tweened = 0.0f;
    // The hook holds a reference to a local but stays registered after the test. The context is
    // declared before hookRuns and so is torn down after it, running the hooks again; by then the
    // flag must be down, or the hook would write to a dead variable. The flag is shared so that
    // copies of the lambda see the same one.
    runtime::AddResetHook([&hookRuns, armed = std::make_shared<bool>(true)] {
        // Counts only the reset below: later tests' resets find it disarmed.
        if (*armed) ++hookRuns;
        *armed = false;
    });

    // One service: dirty moves it away from its starting state, and clean tells whether it is back
    // there. Each clean runs twice, before and after the reset, and some change state themselves,
    // so the order of the table matters. The singleton check, for one, creates an object and has
    // to follow the check for an empty world.
    struct Case {
        const char* service;
        std::function<void()> dirty;
        std::function<bool()> clean;
    };
    // Checked in this order: the clock before the checks that run frames.
    const Case cases[] = {
        {"clock",
         [] {
             Clock::SetTimeScale(2.0f);
             Clock::BeginFrame(1.0f);
         },
         [] {
             return Clock::TimeScale() == 1.0f && Clock::UnscaledTime() == 0.0 && Clock::Time() == 0.0 &&
                    Clock::FixedStepCount() == 0;
         }},
        {"world",
         [&] {
             GameObject& o = World::Create("kept");
             o.SetPersistent();
             o.Add<Counter>().steps = &routineSteps;
         },
         [] { return World::Objects().empty(); }},
        {"scene singleton", [] { World::Create("registered").Add<Registered>(); },
         [] {
             // Not turned away as a second one: the old registration is forgotten.
             Registered& again = World::Create("again").Add<Registered>();
             return Registered::Instance() == &again;
         }},
        {"process reset hooks", [] {}, [&] { return hookRuns == 1; }},
        {"scenes",
         [] {
             Scenes::Register("c.Scene", [] {});
             Scenes::Load("c.Scene");
         },
         [] {
             return !Scenes::IsRegistered("c.Scene") && !Scenes::LoadPending() && Scenes::Current().empty();
         }},
        {"systems", [&] { RegisterSystem(SystemPhase::Input, "c.system", [&](float) { ++systemRuns; }); },
         [&] {
             // Compares with the count so far, because the test's own counter is not zeroed by a
             // reset.
             const int before = systemRuns;
             Loop::Frame(0.02f);
             return systemRuns == before;
         }},
        {"loop", [&] { Loop::SetAfterFrame([&] { ++afterFrames; }); },
         [&] {
             const int before = afterFrames;
             // A frame runs (no quit left over) and calls no hook of before.
             return Loop::Run(RunLimits::Frames(1)) == 1 && afterFrames == before;
         }},
        {"tweens",
         [&] { (void)tween::To<float>([&] { return tweened; }, [&](float v) { tweened = v; }, 1.0f, 5.0f); },
         [] { return tween::LiveCount() == 0; }},
        {"stage", [] { ui::Stage::Main().SetScreenSize(800, 600); },
         [] { return ui::Stage::Main().ScreenWidth() == ui::Stage::kDesignWidth; }},
        {"physics",
         [] {
             Physics::SetGravity({1.0f, 2.0f});
         },
         [] { return Physics::Gravity().x == 0.0f && Physics::Gravity().y == -9.81f; }},
        {"input",
         [] {
             Input::PressKey("e");
             Input::BeginFrame();
         },
         [] { return !Input::GetKey("e"); }},
        {"app",
         [] {
             App::SetTargetFrameRate(15);
             App::Quit(4);
         },
         [] { return App::TargetFrameRate() == -1 && !App::QuitRequested() && App::ExitCode() == 0; }},
        {"audio", [] { Audio::Current().Play("c/clip"); }, [] { return Audio::Current().Played().empty(); }},
        {"prefs",
         [&] {
             Prefs::Open(dir);
             Prefs::SetInt("c.key", 3);
         },
         [] { return !Prefs::UsingFile() && !Prefs::HasKey("c.key"); }},
    };
    for (const Case& c : cases)
        c.dirty();
    Loop::Frame(0.02f);  // the routine and the system run once, the tween starts
    ASSERT_GT(routineSteps, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // Proves that each check can fail; otherwise a dirty step without effect would let the
        // check after the reset pass for nothing.
        EXPECT_FALSE(c.clean()) << "not made dirty";
    }

    context.Reset();
    // Taken before the checks, since two of them run frames in which a surviving routine would add
    // steps.
    const int stepsAtReset = routineSteps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        EXPECT_TRUE(c.clean());
    }
    EXPECT_EQ(routineSteps, stepsAtReset) << "a routine of a destroyed object ran on";
    EXPECT_EQ(Clock::FrameCount(), 2) << "only the frames of the two checks above";
    fs::remove_all(dir);
}

TEST(EngineContext, TeardownDestroysObjectsWhileEveryServiceStandsThenRunsTheHooks) {
    const fs::path dir = FreshFolder("teardown");
    HookOnce();
    // Declared outside the block below, because the context's teardown at its closing brace still
    // writes into it.
    std::vector<std::string> lines;
    journal = &lines;
    {
        Context context;
        Prefs::Open(dir);
        Prefs::SetInt("kept", 7);
        ui::Stage::Main().SetScreenSize(800, 600);
        // Brings the frame count to 1, which tells this clock from a fresh one at 0.
        Loop::Frame(0.02f);
        GameObject& o = World::Create("witness");
        // Teardown has to destroy persistent objects as well.
        o.SetPersistent();
        o.Add<Witness>();
    }
    // The hook will run again for the next context, so it must find null from here on.
    journal = nullptr;
    const std::vector<std::string> expected = {"destroyed: prefs file open, stage 800, frame 1, key 7",
                                               "reset hook"};
    EXPECT_EQ(lines, expected);
    // What the run wrote is in the file the teardown closed.
    Context next;
    Prefs::Open(dir);
    // The test never saves explicitly, so the 7 can be here only if teardown wrote it out.
    EXPECT_EQ(Prefs::GetInt("kept"), 7);
    // Closes the prefs file before its folder is removed.
    next.Reset();
    fs::remove_all(dir);
}

TEST(EngineContext, ContextsNestAndTheOuterOneComesBackWhole) {
    Context outer;
    GameObject& kept = World::Create("outer");
    Clock::BeginFrame(0.5f);
    {
        Context inner;
        // Constructing a context makes it current at once, with an empty world and a clock at
        // frame 0.
        EXPECT_EQ(&Context::Current(), &inner);
        EXPECT_EQ(World::FindByName("outer"), nullptr);
        EXPECT_EQ(Clock::FrameCount(), 0);
        World::Create("inner");
        Clock::BeginFrame(0.25f);
    }
    EXPECT_EQ(&Context::Current(), &outer);
    // The same address, not just the same name: the outer world was set aside, not rebuilt.
    EXPECT_EQ(World::FindByName("outer"), &kept);
    EXPECT_EQ(World::FindByName("inner"), nullptr);
    // The inner frame of 0.25 s must not leak out, or these would read 2 and 0.75.
    EXPECT_EQ(Clock::FrameCount(), 1);
    EXPECT_EQ(Clock::UnscaledTime(), 0.5);
}

}  // namespace
}  // namespace arpg::engine
