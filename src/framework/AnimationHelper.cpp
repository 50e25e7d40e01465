/*
 * Forwards speed, state and parameter requests to one animator held by pointer, testing that
 * pointer on each call, so a request made while it is null is dropped, not kept for later.
 */
#include "framework/AnimationHelper.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

namespace arpg::framework {

void AnimationHelper::OnCreate() {
    // An animator assigned before this step is kept.
    if (!controller) controller = Get<engine::Animator>();
}

void AnimationHelper::SetSpeed(float speed) {
    if (controller) controller->SetSpeed(speed);
}

void AnimationHelper::PlayAnimation(std::string_view state, int32_t /*layer*/) {
    if (controller) controller->Play(state);
}

void AnimationHelper::SetValue(std::string_view parameter, bool value) {
    if (controller) controller->SetBool(parameter, value);
}

void AnimationHelper::SetValue(std::string_view parameter, int32_t value) {
    if (controller) controller->SetInteger(parameter, value);
}

void AnimationHelper::SetValue(std::string_view parameter, float value) {
    if (controller) controller->SetFloat(parameter, value);
}

}  // namespace arpg::framework
