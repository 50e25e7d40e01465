#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Systems.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Widget.h"

namespace arpg::tween {
namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { KillEverything(); }
    void TearDown() override { KillEverything(); }

    // A float tween on `value`.
    Tween& ValueTo(float end, float duration) {
        return To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    void Frames(int count, float dt, UpdateMode mode = UpdateMode::Frame) {
        for (int i = 0; i < count; ++i)
            Step(mode, dt, dt);
    }

    float value = 0.0f;
    std::vector<std::string> calls;
};

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallbackKillDoesNeither) {
    TweenHandle done = ValueTo(10.0f, 1.0f).OnComplete([this] { calls.push_back("done"); }).Handle();
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    done.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(done.IsActive());
    done.Complete();  // a second complete of an ended tween does nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));

    value = 0.0f;
    TweenHandle killed = ValueTo(10.0f, 1.0f).OnComplete([this] { calls.push_back("killed"); }).Handle();
    Frames(1, 0.5f);
    killed.Kill();
    Frames(4, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
    EXPECT_EQ(LiveCount(), 0);
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    (void)ValueTo(10.0f, 1.0f).SetDelay(0.5f);
    Frames(1, 0.25f);
    EXPECT_EQ(value, 0.0f);
    value = 6.0f;  // changed during the delay: the tween starts from here
    Frames(1, 0.25f);
    EXPECT_EQ(value, 6.0f);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    Frames(3, 0.25f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, EndValuesAreExactAfterUnevenSteps) {
    for (Ease e : {Ease::Linear, Ease::OutBack, Ease::InBack, Ease::InOutSine, Ease::OutBounce}) {
        SCOPED_TRACE(static_cast<int>(e));
        value = 0.3f;
        (void)ValueTo(0.7f, 0.1f).SetEase(e);
        Frames(7, 1.0f / 60.0f);
        EXPECT_EQ(value, 0.7f);
    }
}

TEST_F(TweenTest, SequencesCarryLeftOverTimeIntoTheNextStep) {
    Tween& first = ValueTo(1.0f, 0.1f);
    Tween& second = ValueTo(3.0f, 0.1f).OnComplete([this] { calls.push_back("second"); });
    (void)Sequence()
        .Append(first)
        .AppendCallback([this] { calls.push_back("between"); })
        .Append(second)
        .OnComplete([this] { calls.push_back("sequence"); });
    Frames(1, 0.15f);  // 0.05 s into the second step: halfway from 1 to 3
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"between"}));
    Frames(1, 0.05f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"between", "second", "sequence"}));
}

TEST_F(TweenTest, CompletingASequenceEndsEveryStepInOrder) {
    Tween& up = ValueTo(1.0f, 0.1f).OnComplete([this] { calls.push_back("up"); });
    Tween& down = ValueTo(0.0f, 0.1f).SetDelay(1.0f).OnComplete([this] { calls.push_back("down"); });
    int target = 0;
    (void)Sequence().SetTarget(&target).Append(up).Append(down).OnComplete(
        [this] { calls.push_back("hide"); });
    Frames(1, 0.05f);
    EXPECT_EQ(CompleteAll(&target), 1);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"up", "down", "hide"}));
    EXPECT_FALSE(IsTweening(&target));
}

TEST_F(TweenTest, AppendTakesOnlyFreshTweens) {
    Tween& running = ValueTo(1.0f, 1.0f);
    Frames(1, 0.1f);
    Tween& seq = Sequence();
    (void)seq.Append(running);  // already started: refused, keeps running on its own
    (void)seq.Append(seq);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(value, 0.2f);
}

TEST_F(TweenTest, TargetsAreCompletedAndKilledApart) {
    int a = 0, b = 0;
    (void)ValueTo(5.0f, 1.0f).SetTarget(&a).OnComplete([this] { calls.push_back("a"); });
    float other = 0.0f;
    (void)To<float>([&] { return other; }, [&](float v) { other = v; }, 5.0f, 1.0f)
        .SetTarget(&b)
        .OnComplete([this] { calls.push_back("b"); });
    EXPECT_EQ(KillAll(&b), 1);
    EXPECT_EQ(CompleteAll(&a), 1);
    EXPECT_EQ(CompleteAll(&a), 0);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(other, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(TweenTest, EachTweenFollowsItsUpdateModeAndTimeKind) {
    float late = 0.0f, unscaled = 0.0f;
    (void)ValueTo(1.0f, 1.0f);
    (void)To<float>([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f).SetUpdate(UpdateMode::Late);
    (void)To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetUnscaledTime();
    Step(UpdateMode::Frame, 0.0f, 0.5f);  // time scale 0: only unscaled time moves
    EXPECT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_EQ(late, 0.0f);
    Step(UpdateMode::Late, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(late, 0.25f);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, TweensMadeInACallbackStartWithTheNextStep) {
    (void)DelayedCall(0.1f, [this] { (void)ValueTo(1.0f, 1.0f); });
    Frames(1, 0.1f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(LiveCount(), 1);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, ACallbackMayCompleteItsOwnSequence) {
    int target = 0;
    Tween& seq = Sequence().SetTarget(&target);
    (void)seq.AppendCallback([&] { (void)CompleteAll(&target); })
        .AppendCallback([this] { calls.push_back("second"); })
        .OnComplete([this] { calls.push_back("end"); });
    Frames(2, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "end"}));
}

TEST_F(TweenTest, AWidgetTweenDiesSilentlyWithItsWidget) {
    auto widget = std::make_unique<ui::Widget>();
    ui::Widget* raw = widget.get();
    (void)ScaleTo(*widget, {2.0f, 2.0f}, 1.0f).OnComplete([this] { calls.push_back("done"); });
    (void)FadeTo(*widget, 0.0f, 1.0f);
    Frames(1, 0.5f);
    EXPECT_EQ(widget->Scale(), (ui::Vec2{1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.5f);
    EXPECT_TRUE(IsTweening(raw));
    widget.reset();
    Frames(2, 0.5f);  // no write through the dead pointer (the sanitizers would see one)
    EXPECT_EQ(CompleteAll(raw), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(LiveCount(), 0);
}

TEST_F(TweenTest, TheFrameLoopSystemsStepFrameAndLateTweens) {
    engine::Clock::Reset();
    float late = 0.0f;
    (void)ValueTo(1.0f, 1.0f);
    (void)To<float>([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f).SetUpdate(UpdateMode::Late);
    engine::RunSystems(engine::SystemPhase::Tweens, 0.25f);
    engine::RunSystems(engine::SystemPhase::LateTweens, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(late, 0.5f);
}

}  // namespace
}  // namespace arpg::tween
