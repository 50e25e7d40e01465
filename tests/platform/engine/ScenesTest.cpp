/*
 * Checks direct scene loads: a request is only noted when made, and the swap happens at the end of
 * the frame that app.Step() runs. Marker components write their label and the current scene into a
 * shared list as they wake, which shows the order of the swap. The other cases cover what survives
 * a load and which requests count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

// Outlives each test, so SetUp must clear it before anything wakes.
std::vector<std::string> woke;

class Marker : public Component {
public:
    std::string label;
    // Reading the scene name here proves that Current() already names the new scene when its
    // objects wake.
    void OnCreate() override { woke.push_back(label + "@" + Scenes::Current()); }
};

class SceneLoads : public ::testing::Test {
protected:
    void SetUp() override {
        woke.clear();
        RegisterScene("test.A", [] {
            auto& o = World::Create("a-object");
            o.Add<Marker>().label = "a";  // set before the wake: builds wake after the builder
        });
        RegisterScene("test.B", [] { World::Create("b-object").Add<Marker>().label = "b"; });
    }
    support::HeadlessApp app;
};

TEST_F(SceneLoads, LoadTakesEffectAtEndOfFrame) {
    ASSERT_TRUE(Scenes::Load("test.A"));
    EXPECT_EQ(World::FindByName("a-object"), nullptr);
    app.Step();
    EXPECT_EQ(Scenes::Current(), "test.A");
    EXPECT_NE(World::FindByName("a-object"), nullptr);
    EXPECT_EQ(woke, (std::vector<std::string>{"a@test.A"}));
}

TEST_F(SceneLoads, LoadReplacesEverythingButPersistentObjects) {
    Scenes::Load("test.A");
    app.Step();
    auto& keeper = World::Create("keeper");
    auto& keeperChild = World::Create("keeper-child", &keeper.GetTransform());
    keeperChild.SetPersistent();  // marks the root
    // A Ref reads as false once its object is gone, so it can be tested after the load.
    Ref<GameObject> old = World::FindByName("a-object");
    Scenes::Load("test.B");
    app.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(World::FindByName("keeper"), &keeper);
    EXPECT_EQ(World::FindByName("keeper-child"), &keeperChild);
    EXPECT_NE(World::FindByName("b-object"), nullptr);
    EXPECT_EQ(Scenes::LoadCount(), 2);
}

TEST_F(SceneLoads, UnknownSceneIsRefusedAndNothingChanges) {
    Scenes::Load("test.A");
    app.Step();
    EXPECT_FALSE(Scenes::Load("no such scene"));
    app.Step();
    EXPECT_EQ(Scenes::Current(), "test.A");
    EXPECT_NE(World::FindByName("a-object"), nullptr);
}

TEST_F(SceneLoads, LastRequestOfAFrameWins) {
    Scenes::Load("test.A");
    Scenes::Load("test.B");
    app.Step();
    EXPECT_EQ(Scenes::Current(), "test.B");
    // The count is of loads carried out: the replaced request for test.A adds nothing.
    EXPECT_EQ(Scenes::LoadCount(), 1);
}

}  // namespace
}  // namespace arpg::engine
