/*
 * Checks which camera counts as the main one and how world and screen points convert.
 */
#include <gtest/gtest.h>

#include "platform/engine/App.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

TEST(Camera, MainPrefersTheTaggedCameraAndConvertsPointsBothWays) {
    support::HeadlessApp app;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& plain = World::Create("plain").Add<Camera>();
    // Without a tagged camera an untagged one serves; the tagged one wins below although it was
    // created later.
    EXPECT_EQ(Camera::Main(), &plain);
    auto& mainObject = World::Create("main");
    mainObject.SetTag(Camera::kMainTag);
    auto& main = mainObject.Add<Camera>();
    EXPECT_EQ(Camera::Main(), &main);

    // 1080 × 1920 screen, half height 5: 192 pixels per unit.
    mainObject.GetTransform().SetPosition({10, 0, -10});
    // World x 11 is one unit right of the camera at 10, so 540 + 192 = 732.
    EXPECT_EQ(main.WorldToScreen({11, 1, 0}), (Vec2{540 + 192, 960 + 192}));
    EXPECT_EQ(main.ScreenToWorld({540 + 192, 960 + 192}), (Vec3{11, 1, 0}));
}

}  // namespace
}  // namespace arpg::engine
