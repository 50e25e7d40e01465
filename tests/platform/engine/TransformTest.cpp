/*
 * Checks transform arithmetic: axis directions after a turn, world values of a child under a
 * moved, turned and scaled parent, and changing parents. Expected values are worked out by hand,
 * with exact comparison for quarter and half turns and a small tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(Transform, YFlipTurnsTheLocalXAxisAroundExactly) {
    support::HeadlessApp app;
    Transform& t = World::Create("t").GetTransform();
    t.SetLocalEulerAngles({0, 180, 0});
    // Exact equality is intended: plain float sine and cosine would leave a tiny residue at 180 or
    // 90 degrees.
    EXPECT_EQ(t.Right(), (Vec3{-1, 0, 0}));
    t.SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(t.Right(), (Vec3{0, 1, 0}));
    t.SetLocalEulerAngles({0, 180, 30});
    // z turns first, then the flip mirrors x: heading 30° seen from behind.
    ExpectNear(t.Right(), {-0.8660254f, 0.5f, 0});
}

TEST(Transform, ChildWorldValuesFollowParentPositionRotationAndScale) {
    support::HeadlessApp app;
    Transform& parent = World::Create("parent").GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    Transform& child = World::Create("child", &parent).GetTransform();
    child.SetLocalPosition({1, 0, 0});
    // Scale, then turn, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2), and
    // lands at (10, 2).
    ExpectNear(child.Position(), {10, 2, 0});
    child.SetLocalEulerAngles({0, 0, 45});
    ExpectNear(child.EulerAngles(), {0, 0, 135});
    child.SetPosition({4, 4, 0});
    ExpectNear(child.Position(), {4, 4, 0});
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
    EXPECT_EQ(&child.Root(), &parent);
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
    support::HeadlessApp app;
    Transform& a = World::Create("a").GetTransform();
    a.SetLocalPosition({3, 4, 0});
    a.SetLocalEulerAngles({0, 180, 0});
    Transform& b = World::Create("b").GetTransform();
    b.SetLocalPosition({-1, -1, 0});
    b.SetLocalEulerAngles({0, 0, 30});
    // The parent is mirrored, so b's local values must change for its world pose to stay: local x
    // becomes 4, since 3 - 4 = -1.
    EXPECT_TRUE(b.SetParent(&a));
    ExpectNear(b.Position(), {-1, -1, 0});
    ExpectNear(b.EulerAngles(), {0, 0, 30});
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_EQ(a.Parent(), nullptr);
}

}  // namespace
}  // namespace arpg::engine
