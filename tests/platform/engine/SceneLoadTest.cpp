/*
 * Checks background scene loading by counting frames. Every test starts with test.Old in place,
 * then steps the headless app and compares the returned load handle with Scenes::Current(). The
 * cases cover progress, permission to activate, a direct load in the same frame, and one request
 * replacing another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

class BackgroundLoad : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScene("test.Old", [] { World::Create("old-object"); });
        RegisterScene("test.New", [] { World::Create("new-object"); });
        Scenes::Load("test.Old");
        // A direct load otherwise waits for the end of a frame. Flushing it puts test.Old in place
        // without spending one.
        support::HeadlessApp::FlushLoad();
        Scenes::SetBackgroundLoadSeconds(0.5f);
    }
    support::HeadlessApp app{8};  // 0.125 s frames: a 0.5 s load takes four
};

TEST_F(BackgroundLoad, ProgressRisesEvenlyAndHoldsUntilActivationIsAllowed) {
    auto load = Scenes::LoadInBackground("test.New");
    ASSERT_NE(load, nullptr);
    load->AllowActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    // Each frame covers 0.125 / 0.5 = a quarter of the load, and loading fills only the first 0.9
    // of the scale: 0.9 / 4 = 0.225. The repeated 0.9 values are the wait for permission.
    const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (float progress : expected) {
        app.Step();
        EXPECT_FLOAT_EQ(load->Progress(), progress);
        EXPECT_FALSE(load->IsDone());
        EXPECT_EQ(Scenes::Current(), "test.Old");
    }
    load->AllowActivation();
    app.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(Scenes::Current(), "test.New");
    EXPECT_NE(World::FindByName("new-object"), nullptr);
    EXPECT_EQ(World::FindByName("old-object"), nullptr);
}

TEST_F(BackgroundLoad, AllowedActivationPutsTheSceneInPlaceOnceReady) {
    auto load = Scenes::LoadInBackground("test.New");
    // Three frames make 0.375 s, short of 0.5 s; the fourth completes it.
    app.Step(3);
    EXPECT_EQ(Scenes::Current(), "test.Old");
    app.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(Scenes::Current(), "test.New");
    const int loads = Scenes::LoadCount();
    app.Step(3);
    EXPECT_EQ(Scenes::LoadCount(), loads);  // a finished load is not carried out again
}

TEST_F(BackgroundLoad, ADirectLoadOfTheSameFrameGoesFirst) {
    RegisterScene("test.Other", [] { World::Create("other-object"); });
    // With no loading time the request could finish on the first step, so only the ordering rule
    // delays it to the second.
    Scenes::SetBackgroundLoadSeconds(0.0f);
    auto load = Scenes::LoadInBackground("test.New");
    Scenes::Load("test.Other");
    app.Step();
    EXPECT_EQ(Scenes::Current(), "test.Other");
    EXPECT_FALSE(load->IsDone());
    app.Step();
    EXPECT_EQ(Scenes::Current(), "test.New");
    EXPECT_TRUE(load->IsDone());
}

TEST_F(BackgroundLoad, UnknownSceneIsRefusedAndANewLoadReplacesTheOld) {
    EXPECT_EQ(Scenes::LoadInBackground("test.Missing"), nullptr);
    auto first = Scenes::LoadInBackground("test.New");
    auto second = Scenes::LoadInBackground("test.Old");
    // The current scene is named test.Old before and after, so the IsDone checks are what tell the
    // two requests apart.
    app.Step(5);
    EXPECT_FALSE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(Scenes::Current(), "test.Old");
    EXPECT_NE(World::FindByName("old-object"), nullptr);
}

}  // namespace
}  // namespace arpg::engine
