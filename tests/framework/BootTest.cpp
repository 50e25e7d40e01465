/*
 * Runs the boot scene in a headless app and checks what its first step leaves behind: content
 * scale, frame rate, a persistent boot object and the init scene loaded. The fixture loads the
 * boot scene but does not step, so each test can first set a scaler or a screen size that the
 * start will use.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/ADInit.h"
#include "framework/GameStart.h"
#include "platform/engine/App.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/ui/Stage.h"
#include "support/HeadlessApp.h"

namespace arpg::framework {
namespace {

class Boot : public ::testing::Test {
protected:
    void SetUp() override {
        // Both scenes are registered before the load, since the boot object goes on to load the
        // init scene by name.
        engine::Scenes::Register("boot", [] {
            auto& o = engine::World::Create("ADInit");
            o.Add<ADInit>();
            o.Add<GameStart>();
        });
        engine::Scenes::Register(ADInit::kInitScene, [] { engine::World::Create("Init"); });
        engine::Scenes::Load("boot");
        // Completes the load without a step, so the objects exist but have not started.
        support::HeadlessApp::FlushLoad();
    }
    void TearDown() override {
        // The scaler and the main stage are shared by the whole process and would carry over into
        // the next test.
        ADInit::SetContentScaler(nullptr);
        ui::Stage::Main().Reset();
    }
    support::HeadlessApp app;
};

TEST_F(Boot, BootSetsScaleAndFrameRateSurvivesAndLoadsTheInitScene) {
    int w = 0, h = 0;
    ADInit::SetContentScaler([&](int dw, int dh, ContentMatch) {
        w = dw;
        h = dh;
    });
    EXPECT_EQ(ADInit::Instance(), nullptr);  // set when it starts, not when it wakes
    app.Step();
    ASSERT_NE(ADInit::Instance(), nullptr);
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    EXPECT_EQ(engine::App::TargetFrameRate(), 30);
    EXPECT_EQ(engine::Scenes::Current(), ADInit::kInitScene);
    EXPECT_NE(engine::World::FindByName("Init"), nullptr);
    // The boot object lives on through later loads.
    EXPECT_NE(engine::World::FindByName("ADInit"), nullptr);
    engine::Scenes::Load(ADInit::kInitScene);
    app.Step();
    // A second load of the scene replaces its objects, but not the persistent one.
    EXPECT_NE(ADInit::Instance(), nullptr);
}

TEST_F(Boot, ThrowingContentScaleStillSetsFrameRatePersistenceAndLoad) {
    // The scaler throws in the middle of the start; the steps after it must still run.
    ADInit::SetContentScaler([](int, int, ContentMatch) { throw std::runtime_error("no stage"); });
    app.Step();
    EXPECT_EQ(engine::App::TargetFrameRate(), 30);
    ASSERT_NE(ADInit::Instance(), nullptr);
    EXPECT_TRUE(ADInit::Instance()->Object().IsPersistent());
    EXPECT_EQ(engine::Scenes::Current(), ADInit::kInitScene);
    EXPECT_NE(engine::World::FindByName("ADInit"), nullptr);
}

TEST_F(Boot, DefaultScalingGoesToTheMainStage) {
    ui::Stage::Main().SetScreenSize(540, 1200);
    app.Step();
    // Against 1080 x 1920 the width gives 540 / 1080 = 0.5 and the height 1200 / 1920 = 0.625; the
    // smaller one wins.
    EXPECT_FLOAT_EQ(ui::Stage::Main().ContentScale(), 0.5f);  // the width is the tighter fit
}

TEST_F(Boot, StageWithoutAScreenFailsTheScaleButNotTheBoot) {
    ui::Stage::Main().SetScreenSize(0, 0);
    app.Step();
    EXPECT_EQ(engine::App::TargetFrameRate(), 30);
    EXPECT_EQ(engine::Scenes::Current(), ADInit::kInitScene);
    ASSERT_NE(ADInit::Instance(), nullptr);
    EXPECT_TRUE(ADInit::Instance()->Object().IsPersistent());
}

}  // namespace
}  // namespace arpg::framework
