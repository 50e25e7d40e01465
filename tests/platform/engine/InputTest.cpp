/*
 * Drives simulated keys, axes and touches through a headless engine and checks what the queries
 * report frame by frame. The Input calls inject a change, and app.Step() runs the frame whose
 * input step makes it visible. Down, up and ended states last one frame, so the number of steps
 * between calls is part of what each test asserts.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

TEST(Input, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    support::HeadlessApp app;
    Input::PressKey("Return");
    EXPECT_FALSE(Input::GetKey("return"));  // shows at the next frame's input step
    app.Step();
    EXPECT_TRUE(Input::GetKeyDown("return"));
    EXPECT_TRUE(Input::GetKey("RETURN"));
    app.Step();
    EXPECT_FALSE(Input::GetKeyDown("return"));
    EXPECT_TRUE(Input::GetKey("return"));
    Input::ReleaseKey("return");
    app.Step();
    EXPECT_TRUE(Input::GetKeyUp("return"));
    EXPECT_FALSE(Input::GetKey("return"));
    app.Step();
    EXPECT_FALSE(Input::GetKeyUp("return"));
}

TEST(Input, AxisOffZeroHoldsTheButtonOfItsName) {
    support::HeadlessApp app;
    // Out of range on purpose: -3 reads back as -1, and a negative value holds the button just as
    // a positive one would.
    Input::SetAxis("Horizontal", -3.0f);
    app.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Horizontal"));
    app.Step();
    EXPECT_TRUE(Input::GetButton("Horizontal"));
    EXPECT_FALSE(Input::GetButtonDown("Horizontal"));
    Input::SetAxis("Horizontal", 0.0f);
    app.Step();
    EXPECT_TRUE(Input::GetButtonUp("Horizontal"));
}

TEST(Input, TouchesGoThroughTheirPhasesAndMultiTouchOffShowsOnlyTheFirst) {
    support::HeadlessApp app;
    Input::TouchDown(7, {10, 10});
    Input::TouchDown(9, {50, 50});
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0)->phase, TouchPhase::Began);
    Input::TouchMove(7, {14, 13});
    app.Step();
    EXPECT_EQ(Input::GetTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0)->deltaPosition, (Vec2{4, 3}));
    EXPECT_EQ(Input::GetTouch(1)->phase, TouchPhase::Stationary);
    // The switch applies without a Step. Finger 9 is hidden but still tracked, which is why it can
    // take index 0 below.
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(1), nullptr);
    Input::TouchUp(7);
    app.Step();
    EXPECT_EQ(Input::GetTouch(0)->phase, TouchPhase::Ended);
    // The ended touch of finger 7 stays listed for one frame; this step drops it and finger 9
    // moves up.
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0)->fingerId, 9);
}

}  // namespace
}  // namespace arpg::engine
