/*
 * Steps a loading screen frame by frame through a scene change and compares its alpha, bar,
 * current scene and callback counts with values worked out by hand. A full run fades in, calls the
 * begin callback, follows the background load, fills the bar, swaps the scenes, fades out and
 * calls the end callback. Further tests switch off the fade or the whole screen, slow the load
 * down, name an unknown scene or leave the manager out. The frame time is fixed, so the tests can
 * count frames instead of waiting.
 */
#include "framework/LoadingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/SceneEnum.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widget.h"
#include "support/HeadlessApp.h"

namespace arpg::framework {
namespace {

// Must equal the name the scene table gives for Scene_Empty, since the last test loads by id and
// compares with this.
constexpr const char* kEmpty = "4.Scene-Empty";

// Each of the two scenes holds one named object, so a test can tell from the world which scene is
// really in.
class Loading : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterScene("test.Start", [] { engine::World::Create("start-object"); });
        engine::RegisterScene(kEmpty, [] { engine::World::Create("empty-object"); });
        engine::Scenes::Load("test.Start");
        app.Step();  // also gives the clock its first frame time
    }

    // Without the persistent flag the manager's object would go away with the old scene, in the
    // middle of its own sequence.
    LoadingManager& AddManager() {
        auto& object = engine::World::Create("Loading");
        object.SetPersistent();  // it sees the load through
        return object.Add<LoadingManager>();
    }

    // One row of the expected timeline: what a player would see after a frame, plus how often each
    // callback has run so far.
    struct Frame {
        float alpha;
        float bar;
        std::string scene;
        int begins;
        int ends;
    };
    // Reads the manager's live state; the counts come from the fixture, where the tests' callbacks
    // raise them.
    Frame Now(const LoadingManager& m) const {
        return {m._CanvasGroup->Alpha(), m.image_process_bar_loading->Fill(), engine::Scenes::Current(),
                begins, ends};
    }

    // At 5 alpha a second the fade is over in four frames: 0.3125, 0.625, 0.9375, then 1.25 cut to
    // 1. The frame time is a power of two, so adding it up brings no rounding error.
    support::HeadlessApp app{16};  // 0.0625 s frames: alpha moves 0.3125 a frame
    int begins = 0;
    int ends = 0;
};

TEST_F(Loading, FadesInFollowsTheLoadFillsTheBarThenSwapsAndFadesOut) {
    LoadingManager& manager = AddManager();
    // Goes through the static front, which finds the manager in the world, hands it both callbacks
    // and returns it.
    LoadingManager* returned = LoadingManagerExtension::ExecuteLoading(
        kEmpty, [this] { ++begins; }, [this] { ++ends; });
    EXPECT_EQ(returned, &manager);
    EXPECT_TRUE(manager._CanvasGroup->Visible());

    // Worked by hand: the load starts in the frame after the alpha reaches 1 and
    // takes 0.5 s to reach 0.9; the bar then needs the rest of that second (0.5 s)
    // to fill, and the scene comes in at the end of the frame that fills it.
    const std::string old = "test.Start";
    // Row 0 is the state straight after the call, which already holds the first fade step. Rows 5
    // to 12 add 0.9 / 8 = 0.1125 each while the load runs, rows 13 to 20 add 0.1 / 8 = 0.0125
    // each, and rows 21 to 24 fade out. The end callback follows one frame later, in row 25.
    const std::vector<Frame> expected = {
        {0.3125f, 0.0f, old, 0, 0},    {0.625f, 0.0f, old, 0, 0},    {0.9375f, 0.0f, old, 0, 0},
        {1.0f, 0.0f, old, 0, 0},       {1.0f, 0.0f, old, 1, 0},      {1.0f, 0.1125f, old, 1, 0},
        {1.0f, 0.225f, old, 1, 0},     {1.0f, 0.3375f, old, 1, 0},   {1.0f, 0.45f, old, 1, 0},
        {1.0f, 0.5625f, old, 1, 0},    {1.0f, 0.675f, old, 1, 0},    {1.0f, 0.7875f, old, 1, 0},
        {1.0f, 0.9f, old, 1, 0},       {1.0f, 0.9125f, old, 1, 0},   {1.0f, 0.925f, old, 1, 0},
        {1.0f, 0.9375f, old, 1, 0},    {1.0f, 0.95f, old, 1, 0},     {1.0f, 0.9625f, old, 1, 0},
        {1.0f, 0.975f, old, 1, 0},     {1.0f, 0.9875f, old, 1, 0},   {1.0f, 1.0f, kEmpty, 1, 0},
        {0.6875f, 1.0f, kEmpty, 1, 0}, {0.375f, 1.0f, kEmpty, 1, 0}, {0.0625f, 1.0f, kEmpty, 1, 0},
        {0.0f, 1.0f, kEmpty, 1, 0},    {0.0f, 1.0f, kEmpty, 1, 1},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // The first row is compared without stepping, because the call above has already moved the
        // alpha.
        if (i > 0) app.Step();
        const Frame now = Now(manager);
        EXPECT_FLOAT_EQ(now.alpha, expected[i].alpha);
        EXPECT_FLOAT_EQ(now.bar, expected[i].bar);
        EXPECT_EQ(now.scene, expected[i].scene);
        EXPECT_EQ(now.begins, expected[i].begins);
        EXPECT_EQ(now.ends, expected[i].ends);
    }
    EXPECT_FALSE(manager._CanvasGroup->Visible());
    EXPECT_FALSE(manager.IsLoading());
    EXPECT_NE(engine::World::FindByName("empty-object"), nullptr);
    EXPECT_EQ(engine::World::FindByName("start-object"), nullptr);

    // The begin callback was used up; the end callback stays for the next load.
    EXPECT_FALSE(manager._OnBeginLoading);
    // With neither fade nor screen, Execute runs its callbacks before it returns. The end count
    // therefore goes to 2 at once, while the used-up begin callback stays at 1.
    manager.Execute("test.Start", false, false, "");
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(begins, 1);
}

// The bar is filled over what is left of one second, and a load of 1.5 s leaves nothing. It climbs
// 0.9 / 24 = 0.0375 a frame, so the last value below 0.9 is about 0.8625 and the next one is 1.
TEST_F(Loading, ALoadSlowerThanASecondFillsTheBarAtOnce) {
    engine::Scenes::SetBackgroundLoadSeconds(1.5f);
    LoadingManager& manager = AddManager();
    manager.Execute(kEmpty, true, true, "正在加载");
    EXPECT_EQ(manager.UILoadingInformation->Text(), "正在加载");
    float last = 0.0f;
    // Ends on the first frame at or above 0.9, keeping the value before it in last; 60 frames is a
    // cap for a bar that never gets there.
    for (int frame = 0; frame < 60 && manager.image_process_bar_loading->Fill() < 0.9f; ++frame) {
        last = manager.image_process_bar_loading->Fill();
        app.Step();
    }
    EXPECT_GT(last, 0.8f);
    EXPECT_FLOAT_EQ(manager.image_process_bar_loading->Fill(), 1.0f);
    EXPECT_EQ(engine::Scenes::Current(), kEmpty);
}

// Skipping the fade in also skips the slow filling at the end, so the scene comes in as soon as
// the load reaches 0.9.
TEST_F(Loading, WithoutFadeTheScreenShowsAfterAFrameAndStillFadesOut) {
    LoadingManager& manager = AddManager();
    manager.RegisterEvent([this] { ++begins; }, [this] { ++ends; });
    manager.Execute(kEmpty, false, true, "");
    // Nothing has run yet: the begin callback waits for the next frame even without a fade.
    EXPECT_EQ(begins, 0);
    app.Step();
    EXPECT_EQ(begins, 1);
    EXPECT_FLOAT_EQ(manager._CanvasGroup->Alpha(), 0.0f);
    app.Step(8);  // the load reaches 0.9: no filling, activation at once
    EXPECT_FLOAT_EQ(manager._CanvasGroup->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(manager.image_process_bar_loading->Fill(), 1.0f);
    EXPECT_EQ(engine::Scenes::Current(), kEmpty);
    // Four frames of fade out and one more for the end callback, as in the last five rows of the
    // timeline above.
    app.Step(5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(manager._CanvasGroup->Visible());
}

// Without the screen there is nothing to wait for: both callbacks run inside Execute, and the end
// callback does not mean that the new scene is in, as the load is still pending.
TEST_F(Loading, WithoutTheSplashScreenTheSceneIsAskedForAtOnce) {
    LoadingManager& manager = AddManager();
    manager.RegisterEvent([this] { ++begins; }, [this] { ++ends; });
    manager.Execute(kEmpty, true, false, "");
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(engine::Scenes::LoadPending());
    EXPECT_EQ(engine::Scenes::PendingName(), kEmpty);
    EXPECT_FALSE(manager._CanvasGroup->Visible());
}

// A name that is not registered must not leave the screen standing: the sequence still fades out
// and calls the end callback. A null begin callback is accepted.
TEST_F(Loading, AnUnknownSceneFadesOutWithoutALoad) {
    LoadingManager& manager = AddManager();
    manager.RegisterEvent(nullptr, [this] { ++ends; });
    manager.Execute("test.Missing", false, true, "");
    app.Step(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(engine::Scenes::Current(), "test.Start");
    EXPECT_FALSE(manager.IsLoading());
}

// The callbacks record the pending scene name, which shows the order: none at the start, the
// requested one at the end.
TEST_F(Loading, WithoutAManagerTheSceneLoadsDirectlyBetweenTheCallbacks) {
    std::vector<std::string> order;
    auto* manager = LoadingManagerExtension::ExecuteLoading(
        kEmpty, [&] { order.push_back("start:" + std::string(engine::Scenes::PendingName())); },
        [&] { order.push_back("end:" + std::string(engine::Scenes::PendingName())); });
    EXPECT_EQ(manager, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"start:", std::string("end:") + kEmpty}));
    app.Step();
    EXPECT_EQ(engine::Scenes::Current(), kEmpty);
}

// Ids are positions in the table and unrelated to the number in a scene's name: id 0 gives a name
// that begins with 3. Ids outside the table give no name, and loading one asks for nothing.
TEST_F(Loading, SceneIdsGoThroughTheTable) {
    EXPECT_EQ(SceneEnum::GetKey(SceneEnum::SceneId::Scene_Init), "1.Scene-Init");
    EXPECT_EQ(SceneEnum::GetKey(0), "3.Scene-Dev");
    EXPECT_EQ(SceneEnum::GetKey(4), std::nullopt);
    EXPECT_EQ(SceneEnum::GetKey(-1), std::nullopt);
    EXPECT_EQ(LoadingManagerExtension::ExecuteLoading(4), nullptr);
    EXPECT_FALSE(engine::Scenes::LoadPending());

    // The id can still be set after Add, because the component does not act on it until its start
    // in the next step.
    engine::World::Create("changer").Add<SceneInstance>().SceneId = int32_t(SceneEnum::SceneId::Scene_Empty);
    app.Step();  // starts, asks for the load; it takes effect at the end of the frame
    EXPECT_EQ(engine::Scenes::Current(), kEmpty);
}

}  // namespace
}  // namespace arpg::framework
