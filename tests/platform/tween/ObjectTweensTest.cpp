#include "platform/tween/ObjectTweens.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::tween {
namespace {

TEST(ObjectTweens, MoveAndScaleTargetTheTransform) {
    support::HeadlessApp app{10};
    engine::Transform& t = engine::World::Create("node").GetTransform();
    (void)LocalMoveTo(t, {4, 0, 0}, 0.4f);
    (void)ScaleTo(t, {3, 3, 3}, 0.4f);
    app.Step(2);
    EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(CompleteAll(&t), 2);
    EXPECT_EQ(t.LocalPosition().x, 4.0f);
    EXPECT_EQ(t.LocalScale().y, 3.0f);
}

TEST(ObjectTweens, ATweenOfADestroyedObjectRunsOutWithoutTouchingIt) {
    support::HeadlessApp app{10};
    engine::GameObject& node = engine::World::Create("node");
    int done = 0;
    LocalMoveTo(node.GetTransform(), {4, 0, 0}, 0.4f).OnComplete([&] { ++done; });
    node.Destroy();
    app.Step(5);  // under the sanitizers a write to the gone object fails here
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace arpg::tween
