#include <gtest/gtest.h>

#include "platform/engine/Scenes.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

class Manager : public Singleton<Manager> {
public:
    int id = 0;
};

class PersistentManager : public Singleton<PersistentManager> {};

GameObject& MakeManager(int id) {
    auto& o = World::Create("manager");
    o.Add<Manager>().id = id;
    return o;
}

class SceneSingleton : public ::testing::Test {
protected:
    support::HeadlessApp app;
};

TEST_F(SceneSingleton, FirstToWakeIsRegisteredAndTheSecondObjectIsDestroyed) {
    Scenes::Register("s.One", [] {
        MakeManager(1);
        MakeManager(2);
    });
    Scenes::Load("s.One");
    app.Step();
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->id, 1);
    app.Step();  // the duplicate's destroy has taken effect
    EXPECT_EQ(World::Objects().size(), 1u);
    EXPECT_EQ(Manager::Instance()->id, 1);
}

TEST_F(SceneSingleton, AfterASceneChangeTheNewScenesObjectRegistersItself) {
    Scenes::Register("s.One", [] { MakeManager(1); });
    Scenes::Register("s.Two", [] { MakeManager(2); });
    Scenes::Load("s.One");
    app.Step();
    Scenes::Load("s.Two");
    app.Step();
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->id, 2);
}

TEST_F(SceneSingleton, InstanceAwakeWithNoObjectReturnsNullAndRegistersNothing) {
    EXPECT_EQ(Manager::InstanceAwake(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto& o = MakeManager(5);  // wakes and registers
    EXPECT_EQ(Manager::InstanceAwake(), o.Get<Manager>());
}

TEST_F(SceneSingleton, PersistentObjectSurvivesLoadsAndStaysRegisteredAfterItsDestroy) {
    Scenes::Register("s.Empty", [] {});
    Scenes::Register("s.Again", [] {
        auto& o = World::Create("again");
        o.Add<PersistentManager>()._IsPersistent = true;
    });
    {
        engine::BuildScope build;  // editor data: the flag is set before the wake
        World::Create("first").Add<PersistentManager>()._IsPersistent = true;
    }
    Scenes::Load("s.Empty");
    app.Step();
    PersistentManager* first = PersistentManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "first");

    first->Object().Destroy();
    app.Step();
    // Never a dangling pointer: the destroyed registration reads null...
    EXPECT_EQ(PersistentManager::Instance(), nullptr);
    // ...but still counts as another object, so the next one to wake is turned away.
    Scenes::Load("s.Again");
    app.Step();
    EXPECT_EQ(PersistentManager::Instance(), nullptr);
    app.Step();
    EXPECT_EQ(World::FindByName("again"), nullptr);
}

TEST_F(SceneSingleton, InstanceAwakeAfterThePersistentOneIsGoneFindsALivingObjectOrClears) {
    {
        engine::BuildScope build;
        World::Create("first").Add<PersistentManager>()._IsPersistent = true;
    }
    PersistentManager::Instance()->Object().Destroy();
    app.Step();
    // An inactive object is not found; the empty result is registered, which
    // ends the stale registration...
    auto& later = World::Create("later");
    later.SetActive(false);
    later.Add<PersistentManager>();
    EXPECT_EQ(PersistentManager::InstanceAwake(), nullptr);
    // ...so this object, waking now, registers itself instead of being turned away.
    later.SetActive(true);
    EXPECT_FALSE(later.IsDestroyPending());
    EXPECT_EQ(PersistentManager::Instance(), later.Get<PersistentManager>());
}

TEST_F(SceneSingleton, InstanceAwakeRegistersTheFirstActiveObjectFound) {
    auto& hidden = World::Create("hidden");
    hidden.SetActive(false);
    hidden.Add<Manager>().id = 1;
    auto& shown = World::Create("shown");
    shown.SetActive(false);
    shown.Add<Manager>().id = 2;
    EXPECT_EQ(Manager::Instance(), nullptr);
    shown.SetActive(true);   // wakes and registers
    hidden.SetActive(true);  // wakes second: its object is destroyed
    EXPECT_EQ(Manager::InstanceAwake()->id, 2);
    EXPECT_TRUE(hidden.IsDestroyPending());
}

}  // namespace
}  // namespace arpg::engine
