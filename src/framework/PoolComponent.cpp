/*
 * Runs the timer that calls ReturnPools once an enabled object's duration has passed.
 */
#include "framework/PoolComponent.h"

namespace arpg::framework {

namespace {
constexpr const char* kReturn = "ReturnPools";
constexpr float kShortestDuration = 0.01f;
}  // namespace

void PoolComponent::OnEnable() {
    if (duration < kShortestDuration) return;
    StopRoutine(kReturn);
    StartRoutine(kReturn, ReturnAfter(duration));
}

void PoolComponent::OnDisable() {
    // An object disabled early must not be returned later by a timer still running.
    StopRoutine(kReturn);
}

engine::Routine PoolComponent::ReturnAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    ReturnPools();
}

}  // namespace arpg::framework
