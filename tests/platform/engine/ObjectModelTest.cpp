/*
 * Checks the life cycle of objects and components by recording each hook call as text and
 * comparing the whole sequence with an expected list. Recorder components append to one shared
 * journal, and app.Step() or World::FlushDestroys() makes the engine call the hooks. Tests usually
 * build a scene, step once to get the start hooks out of the way, clear the journal and then look
 * at a single frame. Because whole lists are compared, a missing, extra or reordered hook fails
 * the test. Lookups, references, messages and systems are checked on the same fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Systems.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

// Shared by all recorders and by the systems in the last test, so that calls from different
// sources fall into one order. It outlives each fixture, hence the clear in SetUp.
std::vector<std::string> journal;

// Writes "<name>.<hook>" for every hook; optional actions run inside hooks.
class Recorder : public Component {
public:
    // The name is the prefix of this recorder's entries. It is passed separately from the object's
    // name, so several recorders on one object can be told apart.
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    // Tests put lambdas here that capture their locals by reference, while the engine in the
    // fixture outlives the test body. An action must therefore not fire after the body has
    // returned.
    std::function<void()> onFrame;
    std::function<void()> onStart;
    std::function<void()> onDestroy;

    void OnCreate() override { Log("Create"); }
    void OnEnable() override { Log("Enable"); }
    void OnStart() override {
        // Logged before the action runs, so that whatever the action causes lands after this
        // hook's own entry. The frame and destroy hooks do the same, and a throwing action still
        // leaves its entry.
        Log("Start");
        if (onStart) onStart();
    }
    void OnFixedStep() override { Log("Fixed"); }
    void OnFrame() override {
        Log("Frame");
        if (onFrame) onFrame();
    }
    void OnLateFrame() override { Log("Late"); }
    void OnDisable() override { Log("Disable"); }
    void OnDestroy() override {
        Log("Destroy");
        if (onDestroy) onDestroy();
    }

private:
    void Log(const char* hook) { journal.push_back(name_ + "." + hook); }
    std::string name_;
};

class ObjectModel : public ::testing::Test {
protected:
    // Runs after app has been constructed, so each test begins with an empty journal whatever came
    // before it.
    void SetUp() override { journal.clear(); }
    support::HeadlessApp app{50};  // 0.02 s frames: exactly one fixed step each
};

// Adding a component outside a build wakes it inside the Add call, so Create and Enable are there
// before any step. Start waits for the next frame and comes ahead of that frame's fixed step.
TEST_F(ObjectModel, HooksRunInTheDocumentedOrderAcrossAFrame) {
    World::Create("a").Add<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create", "a.Enable"}));
    journal.clear();
    app.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Fixed", "a.Frame", "a.Late"}));
}

TEST_F(ObjectModel, ObjectCreatedDuringFrameWakesAtOnceAndStartsNextFrame) {
    auto& a = World::Create("a").Add<Recorder>("a");
    app.Step();
    bool made = false;
    a.onFrame = [&] {
        // OnFrame runs in both steps below; without this guard the second one would make another b
        // and add its hooks to the list.
        if (made) return;
        made = true;
        World::Create("b").Add<Recorder>("b");
    };
    journal.clear();
    app.Step();
    // b wakes inside a's OnFrame, gets no OnFrame/OnLateFrame in the frame it was born in.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Fixed", "a.Frame", "b.Create", "b.Enable", "a.Late"}));
    journal.clear();
    app.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Start", "a.Fixed", "b.Fixed", "a.Frame", "b.Frame",
                                                 "a.Late", "b.Late"}));
}

// A component of a class without per-step hooks sits between two that have them.
class Quiet : public Component {};

// Frame order goes by object first and by component within the object, not by when a component was
// added. Here b adds a2 to an object already visited and c2 to one still to come. Neither gets
// OnFrame in that frame, so the position of the target makes no difference.
TEST_F(ObjectModel, ComponentAddedToAnOlderObjectRunsInItsObjectsTurn) {
    auto& first = World::Create("first");
    first.Add<Recorder>("a");
    first.Add<Quiet>();
    auto& b = World::Create("second").Add<Recorder>("b");
    auto& self = World::Create("third").Add<Recorder>("c");
    app.Step();
    bool added = false;
    b.onFrame = [&] {
        if (added) return;
        added = true;
        first.Add<Recorder>("a2");  // to an object the pass has passed
        self.Object().Add<Recorder>("c2");
    };
    // c turns its own object off: nothing of it runs again until it is back on.
    self.onFrame = [&] { self.Object().SetActive(!added); };
    // In the step below b runs before c, so added is already true when c evaluates !added and
    // switches its object off. c and c2 are then disabled on the spot and are absent from the late
    // pass.
    journal.clear();
    app.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Fixed", "b.Fixed", "c.Fixed", "a.Frame", "b.Frame",
                                                 "a2.Create", "a2.Enable", "c2.Create", "c2.Enable",
                                                 "c.Frame", "c.Disable", "c2.Disable", "a.Late", "b.Late"}));
    // added stays true, so the old action would switch the object off again. The Enable entries
    // from the next call are wiped by the clear; c was started earlier and does not start a second
    // time.
    self.onFrame = nullptr;
    self.Object().SetActive(true);
    journal.clear();
    app.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a2.Start", "c2.Start", "a.Fixed", "a2.Fixed", "b.Fixed", "c.Fixed",
                                        "c2.Fixed", "a.Frame", "a2.Frame", "b.Frame", "c.Frame", "c2.Frame",
                                        "a.Late", "a2.Late", "b.Late", "c.Late", "c2.Late"}));
}

// Creates its object once, from within a fixed step, so that later fixed steps add nothing to the
// journal.
class FixedSpawner : public Component {
public:
    bool done = false;
    void OnFixedStep() override {
        if (done) return;
        done = true;
        World::Create("c").Add<Recorder>("c");
    }
};

// Unlike an object made in OnFrame, c gets Start, Frame and Late in the frame it was born in,
// because the fixed step comes before the frame pass. It has no Fixed entry: the frame holds one
// fixed step, and that was already running.
TEST_F(ObjectModel, ObjectCreatedDuringAFixedStepStartsBeforeTheFramesUpdates) {
    World::Create("spawner").Add<FixedSpawner>();
    app.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Create", "c.Enable", "c.Start", "c.Frame", "c.Late"}));
}

TEST_F(ObjectModel, DestroyingOneComponentLeavesItsObjectAndSiblings) {
    auto& o = World::Create("o");
    auto& first = o.Add<Recorder>("first");
    o.Add<Recorder>("second");
    app.Step();
    Ref<Recorder> gone = first;
    // Only marks the component: it still runs the whole next frame, and its Disable and Destroy
    // come after the late pass.
    first.DestroySelf();
    journal.clear();
    app.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.Fixed", "second.Fixed", "first.Frame", "second.Frame",
                                        "first.Late", "second.Late", "first.Disable", "first.Destroy"}));
    EXPECT_FALSE(gone);
    EXPECT_EQ(o.Components().size(), 1u);
    EXPECT_EQ(World::Objects().size(), 1u);
}

// While a BuildScope is alive, Create and Enable are held back. The inner braces end the scope,
// which releases them object by object: both hooks of a come before those of b.
TEST_F(ObjectModel, ObjectsMadeInsideABuildWakeAfterItInCreationOrder) {
    {
        BuildScope build;
        World::Create("a").Add<Recorder>("a");
        World::Create("b").Add<Recorder>("b");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create", "a.Enable", "b.Create", "b.Enable"}));
}

TEST_F(ObjectModel, DestroyDuringIterationWaitsForTheEndOfTheFrame) {
    auto& a = World::Create("a").Add<Recorder>("a");
    auto& bObject = World::Create("b");
    bObject.Add<Recorder>("b");
    app.Step();
    Ref<GameObject> b = bObject;
    // a runs before b, so the destroy is asked for ahead of b's own turn in the same pass. That is
    // the case where removing b at once would lose its OnFrame and OnLateFrame.
    a.onFrame = [&] {
        if (GameObject* target = b.Get()) target->Destroy();
    };
    journal.clear();
    app.Step();
    // b still runs the frame it was destroyed in, then goes at its end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Fixed", "b.Fixed", "a.Frame", "b.Frame", "a.Late",
                                                 "b.Late", "b.Disable", "b.Destroy"}));
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(World::Objects().size(), 1u);
}

// The order is parent, its child, then the object that the child's OnDestroy asked for. That last
// request arrives while the flush is running and is still carried out by the same call, so nothing
// is left over for a later frame.
TEST_F(ObjectModel, DestroyGoesDownToChildrenAndDestroysAskedForByOnDestroyToo) {
    auto& parent = World::Create("parent");
    parent.Add<Recorder>("parent");
    auto& child = World::Create("child", &parent.GetTransform());
    auto& childRec = child.Add<Recorder>("child");
    auto& other = World::Create("other");
    other.Add<Recorder>("other");
    Ref<GameObject> otherRef = other;
    childRec.onDestroy = [&] {
        if (auto* o = otherRef.Get()) o->Destroy();
    };
    Ref<Recorder> childRef = childRec;
    parent.Destroy();
    journal.clear();
    // Carries out pending destroys without running a frame, so the journal holds no Fixed, Frame
    // or Late entries.
    World::FlushDestroys();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.Disable", "parent.Destroy", "child.Disable",
                                                 "child.Destroy", "other.Disable", "other.Destroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(otherRef);
    EXPECT_TRUE(World::Objects().empty());
}

TEST_F(ObjectModel, RefReadsNullOnlyOnceTheDestroyTakesEffect) {
    auto& o = World::Create("o");
    auto& r = o.Add<Recorder>("o");
    Ref<GameObject> objRef = o;
    Ref<Recorder> compRef = r;
    // Converted from the derived reference, it follows the same component and must go null
    // together with it.
    Ref<Component> baseRef = compRef;
    o.Destroy();
    EXPECT_EQ(objRef.Get(), &o);  // still alive until the end of the frame
    app.Step();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    // A new object at possibly the same address is not the old one.
    auto& fresh = World::Create("fresh");
    EXPECT_FALSE(objRef.SameAs(&fresh));
    // WasSet tells a reference whose target is gone from one that never had a target; both would
    // read null.
    EXPECT_TRUE(objRef.WasSet());
}

// An inactive parent keeps its children asleep, and even OnCreate is put off until the first
// activation. Activating the parent then wakes the child inside the SetActive call, with no step
// needed. A later deactivation gives Disable alone.
TEST_F(ObjectModel, InactiveObjectsWakeWhenActivatedAndGetNoHooksMeanwhile) {
    auto& parent = World::Create("parent");
    parent.SetActive(false);
    auto& child = World::Create("child", &parent.GetTransform());
    child.Add<Recorder>("child");
    app.Step();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Create", "child.Enable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Disable"}));
}

TEST_F(ObjectModel, LookupsFollowCreationOrderAndSkipInactiveObjects) {
    auto& first = World::Create("x");
    first.SetTag("Enemy");
    auto& parent = World::Create("parent");
    auto& child = World::Create("x", &parent.GetTransform());
    child.SetTag("Enemy");
    auto& hidden = World::Create("x");
    hidden.SetTag("Enemy");
    hidden.SetActive(false);
    child.Add<Recorder>("child");
    hidden.Add<Recorder>("hidden");

    EXPECT_EQ(World::FindByName("x"), &first);
    EXPECT_EQ(World::FindAllByTag("Enemy"), (std::vector<GameObject*>{&first, &child}));
    // hidden has a Recorder as well, but it is inactive, so child is the first that counts.
    EXPECT_EQ(&World::FindFirst<Recorder>()->Object(), &child);
    first.SetActive(false);
    EXPECT_EQ(World::FindByName("x"), &child);
}

// Tag lookups return objects in the order they were created, however late the tag was set.
// Retagging newer to Ally and back must put it behind older again, at its old place.
TEST_F(ObjectModel, TagLookupsKeepCreationOrderAcrossRetagsAndDestroys) {
    auto& older = World::Create("older");
    auto& newer = World::Create("newer");
    newer.SetTag("Enemy");
    older.SetTag("Enemy");  // tagged last, still found first
    auto& doomed = World::Create("doomed");
    doomed.SetTag("Enemy");
    EXPECT_EQ(World::FindAllByTag("Enemy"), (std::vector<GameObject*>{&older, &newer, &doomed}));

    doomed.Destroy();  // still found until the destroy takes effect
    EXPECT_EQ(World::FindAllByTag("Enemy").size(), 3u);
    World::FlushDestroys();
    newer.SetTag("Ally");
    EXPECT_EQ(World::FindAllByTag("Enemy"), (std::vector<GameObject*>{&older}));
    EXPECT_EQ(World::FindFirstByTag("Ally"), &newer);
    newer.SetTag("Enemy");
    // doomed is already destroyed here. Its address serves just as an entry to compare and is not
    // followed.
    std::vector<GameObject*> appended{&doomed};  // kept: the overload appends
    World::FindAllByTag("Enemy", appended);
    EXPECT_EQ(appended, (std::vector<GameObject*>{&doomed, &older, &newer}));
    EXPECT_EQ(World::FindFirstByTag("Ally"), nullptr);
    EXPECT_EQ(World::FindFirstByTag("Nobody"), nullptr);
}

class Marker : public Component {};
class SubRecorder : public Recorder {
public:
    SubRecorder() : Recorder("sub") {}
};

TEST_F(ObjectModel, ComponentLookupsFollowAddsAndDestroys) {
    auto& o = World::Create("o");
    // The miss must not be remembered: the same lookup has to find sub right after it is added.
    EXPECT_EQ(o.Get<Recorder>(), nullptr);  // asked before there is one
    auto& sub = o.Add<SubRecorder>();
    EXPECT_EQ(o.Get<Recorder>(), &sub);  // a derived type answers for its base
    auto& marker = o.Add<Marker>();
    auto& plain = o.Add<Recorder>("plain");
    EXPECT_EQ(o.Get<Marker>(), &marker);
    EXPECT_EQ(o.Get<Recorder>(), &sub);  // the first in order
    sub.DestroySelf();
    EXPECT_EQ(o.Get<Recorder>(), &sub);  // until the destroy takes effect
    World::FlushDestroys();
    EXPECT_EQ(o.Get<Recorder>(), &plain);
    EXPECT_EQ(o.Get<SubRecorder>(), nullptr);
    // Asking through a component searches the object it sits on, so marker finds its sibling.
    EXPECT_EQ(marker.Get<Recorder>(), &plain);
}

// Binds message names to methods in its constructor. The parameter of the bound method decides
// which messages fit: Shake takes none, Hit takes a float.
class Shaker : public Component {
public:
    Shaker() {
        Handle("Shake", &Shaker::Shake);
        Handle("Hit", &Shaker::Hit);
    }
    int shakes = 0;
    float damage = 0;

private:
    void Shake() { ++shakes; }
    void Hit(float amount) { damage += amount; }
};

// Both components on the object get each message that fits. The int 3 is not converted, so damage
// stays at 2.5 instead of reaching 5.5. Once the object is inactive, Send delivers nothing and
// shakes stays at 1.
TEST_F(ObjectModel, MessagesReachEveryHandlerOfTheNameAndNeedNoReceiver) {
    auto& o = World::Create("o");
    auto& s1 = o.Add<Shaker>();
    auto& s2 = o.Add<Shaker>();
    o.Send("Shake");
    o.Send("Hit", 2.5f);
    o.Send("Hit", 3);  // an int is not a float: skipped
    o.Send("Nobody");  // no receiver: dropped
    EXPECT_EQ(s1.shakes, 1);
    EXPECT_EQ(s2.shakes, 1);
    EXPECT_FLOAT_EQ(s1.damage, 2.5f);
    EXPECT_FLOAT_EQ(s2.damage, 2.5f);
    o.SetActive(false);
    o.Send("Shake");
    EXPECT_EQ(s1.shakes, 1);
}

TEST_F(ObjectModel, HookExceptionIsLoggedAndTheFrameGoesOn) {
    auto& a = World::Create("a").Add<Recorder>("a");
    World::Create("b").Add<Recorder>("b");
    app.Step();
    // The throw comes after a.Frame is logged. b.Frame and a.Late must still follow, so the
    // exception ends that one hook and neither the pass nor the component's later hooks.
    a.onFrame = [] { throw std::runtime_error("boom"); };
    journal.clear();
    app.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Fixed", "b.Fixed", "a.Frame", "b.Frame", "a.Late", "b.Late"}));
}

TEST_F(ObjectModel, SystemsRunAtTheirPointsOfTheFrame) {
    World::Create("a").Add<Recorder>("a");
    RegisterSystem(SystemPhase::Input, "t.input", [](float) { journal.push_back("Input"); });
    RegisterSystem(SystemPhase::Network, "t.net", [](float) { journal.push_back("Network"); });
    // The step length is checked through the text: any dt other than Clock::kFixedStep writes
    // "Physics?" and the list comparison fails.
    RegisterSystem(SystemPhase::AfterFixedStep, "t.phys",
                   [](float dt) { journal.push_back(dt == Clock::kFixedStep ? "Physics" : "Physics?"); });
    RegisterSystem(SystemPhase::Tweens, "t.tw", [](float) { journal.push_back("Tweens"); });
    RegisterSystem(SystemPhase::LateTweens, "t.late", [](float) { journal.push_back("LateTweens"); });
    journal.clear();
    app.Step();
    // Removed under the names they were registered with, so that these lambdas write nothing to
    // the journal in later frames.
    for (const char* n : {"t.input", "t.net", "t.phys", "t.tw", "t.late"})
        UnregisterSystem(n);
    EXPECT_EQ(journal, (std::vector<std::string>{"Input", "Network", "a.Start", "a.Fixed", "Physics",
                                                 "a.Frame", "Tweens", "a.Late", "LateTweens"}));
}

}  // namespace
}  // namespace arpg::engine
