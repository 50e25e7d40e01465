// The frame order the battle relies on (engine/Loop.h is where it is written down): the
// network's replies first, then the fixed steps with their contacts, the per-frame updates
// in creation order, the routines in the order they were started, and the destroys last.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Systems.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

std::vector<std::string> journal;

class Step : public Component {
public:
    explicit Step(std::string name) : name_(std::move(name)) {}
    std::function<void()> onFrame;
    std::function<void()> onTrigger;

    void OnFixedStep() override { journal.push_back(name_ + " fixed"); }
    void OnFrame() override {
        journal.push_back(name_ + " frame");
        if (onFrame) onFrame();
    }
    void OnTriggerEnter(Collider& other) override {
        journal.push_back(name_ + " contact " + other.Object().Name());
        if (onTrigger) onTrigger();
    }
    void OnDestroy() override { journal.push_back(name_ + " destroyed"); }

    Routine Resume(std::string label) {
        co_await NextFrame{};
        journal.push_back(label);
    }

private:
    std::string name_;
};

GameObject& Fighter(const char* name, Vec3 at) {
    GameObject& o = World::Create(name);
    o.GetTransform().SetPosition(at);
    o.Add<Body>().SetGravityScale(0.0f);
    o.Add<CircleShape>(0.5f);
    o.Add<Step>(name);
    return o;
}

TEST(FrameOrder, NetworkThenFixedStepsWithContactsThenUpdatesThenRoutinesThenDestroys) {
    support::HeadlessApp app{50};  // one fixed step per frame
    journal.clear();
    Physics::SetGravity({0.0f, 0.0f});
    RegisterSystem(SystemPhase::Network, "order.net", [](float) { journal.push_back("network"); });

    // Two fighters overlapping a projectile that removes itself in its first contact.
    Fighter("monster", {0.0f, 0.3f, 0.0f});
    Fighter("hero", {0.0f, -0.3f, 0.0f});
    GameObject& arrow = World::Create("arrow");
    arrow.Add<Body>().SetGravityScale(0.0f);
    arrow.Add<CircleShape>(0.2f).SetTrigger(true);
    Step& arrowStep = arrow.Add<Step>("arrow");
    arrowStep.onTrigger = [&arrow] { arrow.Destroy(); };
    app.Step();  // starts everything; the contacts begin in this first step
    const std::vector<std::string> first = journal;
    journal.clear();

    // Routines resume in the order they were started, not in the components' order.
    Step& monster = *World::FindByName("monster")->Get<Step>();
    Step& hero = *World::FindByName("hero")->Get<Step>();
    hero.StartRoutine("r", hero.Resume("hero routine"));
    monster.StartRoutine("r", monster.Resume("monster routine"));
    // A fighter removed by another's update still runs the rest of the frame.
    monster.onFrame = [&hero] { hero.Object().Destroy(); };
    app.Step();
    UnregisterSystem("order.net");

    // Each contact reaches both sides; the arrow, destroyed in its first contact, still
    // receives the other one of that step.
    EXPECT_EQ(first, (std::vector<std::string>{"network", "monster fixed", "hero fixed", "arrow fixed",
                                               "monster contact arrow", "arrow contact monster",
                                               "hero contact arrow", "arrow contact hero", "monster frame",
                                               "hero frame", "arrow frame", "arrow destroyed"}));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"network", "monster fixed", "hero fixed", "monster frame",
                                        "hero frame", "hero routine", "monster routine", "hero destroyed"}));
}

}  // namespace
}  // namespace arpg::engine
