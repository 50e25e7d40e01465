/*
 * Plays, sets values and raises animation hooks through the helper, then reads back what the
 * animator on the same object recorded. A second helper on an object without an animator shows
 * that its calls are dropped.
 */
#include "framework/AnimationHelper.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::framework {
namespace {

using Kind = engine::Animator::Call::Kind;

TEST(AnimationHelper, DrivesTheObjectsAnimatorAndRaisesTheEventHooks) {
    support::HeadlessApp app;
    auto& object = engine::World::Create("hero");
    auto& animator = object.Add<engine::Animator>();
    auto& helper = object.Add<AnimationHelper>();
    int starts = 0;
    int ends = 0;
    helper.OnStartAnimation.Subscribe([&] { ++starts; });
    helper.OnEndAnimation.Subscribe([&] { ++ends; });

    helper.SetSpeed(1.5f);
    helper.PlayAnimation("attack", 0);
    helper.SetValue("run", true);
    // The cast picks the int32_t overload, beside those for bool and float.
    helper.SetValue("combo", int32_t(2));
    helper.SetValue("blend", 0.25f);
    EXPECT_FLOAT_EQ(animator.Speed(), 1.5f);
    EXPECT_EQ(animator.CurrentState(), "attack");
    // The animator records every value as a float, so true reads 1.0 and the kind tells the
    // overloads apart. SetSpeed adds no call and is checked through Speed().
    const std::vector<engine::Animator::Call> calls = {{Kind::Play, "attack", 0.0f},
                                                       {Kind::Bool, "run", 1.0f},
                                                       {Kind::Int, "combo", 2.0f},
                                                       {Kind::Float, "blend", 0.25f}};
    EXPECT_EQ(animator.Calls(), calls);

    helper.StartAnimation();
    helper.ActionAnimation();  // nobody listens: nothing happens
    helper.EndAnimation();
    helper.EndAnimation();
    EXPECT_EQ(starts, 1);
    // Each call raises its hook anew; two ends need no second start.
    EXPECT_EQ(ends, 2);

    // Without an animator every call is dropped.
    auto& bare = engine::World::Create("bare").Add<AnimationHelper>();
    bare.PlayAnimation("idle");
    bare.SetValue("run", false);
    EXPECT_EQ(bare.controller, nullptr);
}

}  // namespace
}  // namespace arpg::framework
