// The app's background report reaches the handlers that registered for it, once per change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

// Writes "<object>:<paused>" into a shared log for each pause message it gets.
class PauseListener : public Component {
public:
    std::vector<std::string>* log = nullptr;

    void OnCreate() override { Handle(App::kPauseMessage, &PauseListener::OnApplicationPause); }
    void OnApplicationPause(bool paused) { log->push_back(Object().Name() + (paused ? ":1" : ":0")); }
};

// On its first pause message, destroys `victim` and creates a new listener.
class Spawner : public Component {
public:
    GameObject* victim = nullptr;
    std::vector<std::string>* log = nullptr;

    void OnCreate() override { Handle(App::kPauseMessage, &Spawner::OnApplicationPause); }
    void OnApplicationPause(bool) {
        if (!victim) return;
        victim->Destroy();
        victim = nullptr;
        World::Create("late").Add<PauseListener>().log = log;
    }
};

class AppPause : public ::testing::Test {
protected:
    PauseListener& Listen(const std::string& name, Transform* parent = nullptr) {
        auto& listener = World::Create(name, parent).Add<PauseListener>();
        listener.log = &log;
        return listener;
    }

    support::HeadlessApp app;
    std::vector<std::string> log;
};

TEST_F(AppPause, EveryActiveObjectHearsEachChangeOnceInCreationOrder) {
    Listen("first");
    auto& parent = World::Create("parent");
    Listen("child", &parent.GetTransform());
    Listen("hidden").Object().SetActive(false);
    World::Create("deaf");  // no handler: nothing to tell
    Listen("last");

    EXPECT_FALSE(App::Paused());
    App::SetPaused(true);
    App::SetPaused(true);  // already in the background: nothing more
    EXPECT_TRUE(App::Paused());
    App::SetPaused(false);
    App::SetPaused(false);
    EXPECT_FALSE(App::Paused());
    EXPECT_EQ(log,
              (std::vector<std::string>{"first:1", "child:1", "last:1", "first:0", "child:0", "last:0"}));
}

TEST_F(AppPause, AHandlerMayCreateAndDestroyObjectsMeanwhile) {
    auto& first = Listen("first");
    auto& second = Listen("second");
    // Along with its own line, the first object destroys the second and makes a new listener:
    // the second still hears this report (its destroy waits for the frame's end), the new
    // one only the next.
    auto& spawner = first.Object().Add<Spawner>();
    spawner.victim = &second.Object();
    spawner.log = &log;

    App::SetPaused(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1"}));
    app.Step();
    App::SetPaused(false);
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1", "first:0", "late:0"}));
}

}  // namespace
}  // namespace arpg::engine
