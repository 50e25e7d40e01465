#pragma once
// A front for an object's animator: speed, states and parameters by name, and
// the animation-event hooks that raise the matching callbacks. Main thread only.

#include <cstdint>
#include <string_view>

#include "net/Multicast.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fwd.h"

namespace arpg::framework {

class AnimationHelper : public engine::Component {
public:
    // The animator driven; when none is set the object's own is taken in the wake step.
    engine::Animator* controller = nullptr;
    net::Multicast<> OnStartAnimation;
    net::Multicast<> OnActionAnimation;
    net::Multicast<> OnEndAnimation;

    void OnCreate() override;

    // Without an animator these do nothing.
    void SetSpeed(float speed);
    // The animator has one layer: `layer` is accepted and not used.
    void PlayAnimation(std::string_view state, int32_t layer = 0);
    void SetValue(std::string_view parameter, bool value);
    void SetValue(std::string_view parameter, int32_t value);
    void SetValue(std::string_view parameter, float value);

    void StartAnimation() { OnStartAnimation.Raise(); }
    void ActionAnimation() { OnActionAnimation.Raise(); }
    void EndAnimation() { OnEndAnimation.Raise(); }
};

}  // namespace arpg::framework
