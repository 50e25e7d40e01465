/*
 * Checks short movement and scaling effects by stepping a fixed number of frames and reading the
 * transforms in between. At 0.025 s a frame an effect of 0.2 s takes eight steps, so its halfway
 * point is step four. The number display test adds the effect pool, because the display hands its
 * object back when it ends. The last test covers loading a prefab under a parent, with no time
 * involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/AssetBundleHelp.h"
#include "framework/Helper.h"
#include "framework/Pools.h"
#include "framework/VFXNumberDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::framework {
namespace {

// Allows for rounding in positions that are summed up or interpolated over many frames.
constexpr float kNear = 1e-4f;

void ExpectVec(engine::Vec3 got, engine::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, kNear);
    EXPECT_NEAR(got.y, want.y, kNear);
    EXPECT_NEAR(got.z, want.z, kNear);
}

// Shared clock, object maker and counter; done counts the calls of the callback at the end of an
// effect, so a test also notices one that comes twice.
class Effects : public ::testing::Test {
protected:
    engine::Transform& Make(const char* name) { return engine::World::Create(name).GetTransform(); }
    support::HeadlessApp app{40};  // 0.025 s frames: 0.2 s is eight
    int done = 0;
};

// The move is a straight line at even speed: after half the frames the node stands at half of (2,
// 4, 0).
TEST_F(Effects, MoveNodeGetsThereInAFifthOfASecond) {
    engine::Transform& node = Make("node");
    Helper::FxMoveNode({2, 4, 0}, node, [this] { ++done; });
    app.Step(4);
    ExpectVec(node.LocalPosition(), {1, 2, 0});
    EXPECT_EQ(done, 0);
    app.Step(4);
    ExpectVec(node.LocalPosition(), {2, 4, 0});
    EXPECT_EQ(done, 1);
}

// A merge takes two legs of 0.2 s. First the nodes part by one unit on x, from 1 to 0 and 2, then
// both return to the meeting point.
TEST_F(Effects, MergeTwoCompletesRunningMovesThenSpreadsAndJoinsThem) {
    engine::Transform& left = Make("left");
    engine::Transform& right = Make("right");
    int moved = 0;
    // This move is still running when the merge begins. Were it left alive, it would keep pulling
    // the left node towards (9, 9, 0).
    Helper::FxMoveNode({9, 9, 0}, left, [&] { ++moved; });
    Helper::FxMergeTwo({1, 1, 0}, left, right, [this] { ++done; });
    EXPECT_EQ(moved, 1);  // completed before the merge placed it
    ExpectVec(left.LocalPosition(), {1, 1, 0});
    app.Step(8);
    ExpectVec(left.LocalPosition(), {0, 1, 0});
    ExpectVec(right.LocalPosition(), {2, 1, 0});
    app.Step(8);
    ExpectVec(left.LocalPosition(), {1, 1, 0});
    ExpectVec(right.LocalPosition(), {1, 1, 0});
    EXPECT_EQ(done, 1);
}

// The factor applies to the node's own scale, not to 1: 2 * 1.3 = 2.6. The way up and the way back
// take four frames each.
TEST_F(Effects, PutNodePopsToATimesThirteenTenthsAndBack) {
    engine::Transform& node = Make("node");
    node.SetLocalScale({2, 2, 2});
    Helper::FxPutNode(node, [this] { ++done; });
    app.Step(2);
    EXPECT_GT(node.LocalScale().x, 2.3f);  // ahead of a straight line: the overshooting curve
    app.Step(2);
    ExpectVec(node.LocalScale(), {2.6f, 2.6f, 2.6f});
    app.Step(4);
    ExpectVec(node.LocalScale(), {2, 2, 2});
    EXPECT_EQ(done, 1);
}

// The path is the straight line plus sin(pi * t) * radius on x, while y stays on the line. The
// sine is 0 at both ends, so the mover still lands exactly on the target.
TEST_F(Effects, FollowArcSwingsSidewaysOnAHalfSine) {
    engine::Transform& mover = Make("mover");
    // |(3, 4)| = 5 units at 0.2 s each: a second, forty frames.
    Helper::FollowArc(mover, {0, 0, 0}, {3, 4, 0}, 0.2f, [this] { ++done; });
    app.Step(20);
    // Halfway the sine is 1, so the distance from the line's x of 1.5 is the radius itself. The
    // test reads it here instead of assuming a value, then uses it to predict the point at three
    // quarters.
    const float radius = mover.Position().x - 1.5f;
    EXPECT_LE(std::fabs(radius), 2.0f);
    EXPECT_NEAR(mover.Position().y, 2.0f, kNear);
    app.Step(10);  // three quarters of the way
    EXPECT_NEAR(mover.Position().x, 2.25f + std::sin(0.75f * 3.14159265f) * radius, kNear);
    EXPECT_NEAR(mover.Position().y, 3.0f, kNear);
    app.Step(10);
    ExpectVec(mover.Position(), {3, 4, 0});
    EXPECT_EQ(done, 1);
}

// Follows one number from the pool and back: the text is set, the scale goes to 1.2 and then 0.8,
// and y rises by one from 3 to 4.
TEST_F(Effects, NumberDisplayPopsRisesAndGoesBackToItsPool) {
    constexpr int32_t kNumber = int32_t(PoolEnums::PoolFxId::fx_number_hp);
    engine::Templates::Register("fx/number", [](engine::GameObject& root) {
        auto& pooled = root.Add<PoolFxComponent>();
        pooled.id = kNumber;
        // The display needs to know its pool component, since that is how it gives its object back
        // at the end.
        root.Add<VFXNumberDisplay>().pool = &pooled;
    });
    engine::World::Create("pools").Add<PoolFx>();
    {
        // Holds back waking until poolData is filled; a register that woke with an empty list
        // would have nothing to put in the pool.
        engine::BuildScope build;
        engine::World::Create("register").Add<PoolFxRegister>().poolData = {
            {PoolEnums::PoolFxId::fx_number_hp, "fx/number", 1, false}};
    }
    // Taken inactive on purpose of the second argument; Enable is what switches the object on.
    engine::GameObject* number = PoolFxExtension::GetPool(kNumber, false);
    ASSERT_NE(number, nullptr);
    auto* display = number->Get<VFXNumberDisplay>();
    display->Enable(2, 3, "-120");
    EXPECT_TRUE(number->ActiveSelf());
    EXPECT_EQ(display->text_number, "-120");
    app.Step(7);
    ExpectVec(number->GetTransform().LocalScale(), {1.2f, 1.2f, 1.2f});
    app.Step(7);
    ExpectVec(number->GetTransform().LocalScale(), {0.8f, 0.8f, 0.8f});
    ExpectVec(number->GetTransform().Position(), {2, 4, 0});
    EXPECT_FALSE(number->ActiveSelf());
    // The entry holds one object and may not grow, so getting the same one back proves that it was
    // returned.
    EXPECT_EQ(PoolFxExtension::GetPool(kNumber, true), number);
}

TEST_F(Effects, LoadPrefabPutsAResetActiveCopyUnderTheParent) {
    // Position, scale and active flag all differ from what a loaded copy should have, so each
    // reset shows up in the checks.
    engine::Templates::Register("ui/box", [](engine::GameObject& root) {
        root.GetTransform().SetLocalPosition({5, 5, 0});
        root.GetTransform().SetLocalScale({3, 3, 3});
        root.SetActive(false);
    });
    engine::Transform& parent = Make("parent");
    parent.SetPosition({10, 0, 0});
    engine::Transform* loaded = nullptr;
    auto keep = [&](engine::Transform& t) { loaded = &t; };
    AssetBundleHelp::LoadPrefab("", &parent, keep);
    AssetBundleHelp::LoadPrefab("ui/none", &parent, keep);
    // Neither call above reached the callback, which runs just for a copy that was really made.
    EXPECT_EQ(loaded, nullptr);
    AssetBundleHelp::LoadPrefab("ui/box", &parent, keep);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Parent(), &parent);
    ExpectVec(loaded->LocalPosition(), {0, 0, 0});
    ExpectVec(loaded->LocalScale(), {1, 1, 1});
    // A local position of zero puts the copy exactly where its parent stands.
    ExpectVec(loaded->Position(), {10, 0, 0});
    EXPECT_TRUE(loaded->Object().ActiveSelf());
}

}  // namespace
}  // namespace arpg::framework
