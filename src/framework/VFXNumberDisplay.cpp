/*
 * Shows a pooled number by resetting the object, then running a scale sequence and a rise side by
 * side; the end of the rise returns it to the pool.
 */
#include "framework/VFXNumberDisplay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/ObjectTweens.h"

namespace arpg::framework {

void VFXNumberDisplay::Enable(float x, float y, std::string_view value) {
    engine::Transform& t = GetTransform();
    // Tweens of an earlier run would otherwise keep moving the values set below.
    tween::KillAll(&t);
    text_number = std::string(value);
    t.SetPosition({x, y, 0.0f});
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    Object().SetActive(true);

    auto& scale = tween::Sequence();
    scale.Append(tween::ScaleTo(t, {1.2f, 1.2f, 1.2f}, kStepSeconds));
    scale.Append(tween::ScaleTo(t, {0.8f, 0.8f, 0.8f}, kStepSeconds));
    // Ties the sequence to the transform KillAll is given.
    scale.SetTarget(&t);
    const engine::Ref<VFXNumberDisplay> self = this;
    (void)tween::LocalMoveTo(t, t.LocalPosition() + engine::Vec3{0.0f, 1.0f, 0.0f}, 2.0f * kStepSeconds)
        .OnComplete([self] {
            if (self && self->pool) self->pool->ReturnPools();
        });
}

}  // namespace arpg::framework
