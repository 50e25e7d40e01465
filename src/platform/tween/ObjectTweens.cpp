/*
 * Starts tweens that move or scale a transform. Both entry points hand a getter and setter pair to
 * one helper, which wraps them in a check that the owning object still exists.
 */
#include "platform/tween/ObjectTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace arpg::tween {

namespace {

// A tween of one Vec3 of the transform, read and written while its object lives.
template <typename Get, typename Set>
Tween& Vec3Tween(engine::Transform& transform, engine::Vec3 end, float duration, Get get, Set set) {
    // The closures outlive this call, so they copy what they need. The raw pointer is used only
    // after the reference tests true; once the object is gone, reads give the end value and writes
    // do nothing.
    const engine::Ref<engine::GameObject> object = &transform.Object();
    engine::Transform* t = &transform;
    return To<engine::Vec3>([object, t, get, end] { return object ? get(*t) : end; },
                            [object, t, set](engine::Vec3 v) {
                                if (object) set(*t, v);
                            },
                            end, duration)
        .SetTarget(&transform);
}

}  // namespace

Tween& LocalMoveTo(engine::Transform& transform, engine::Vec3 position, float duration) {
    return Vec3Tween(
        transform, position, duration, [](engine::Transform& t) { return t.LocalPosition(); },
        [](engine::Transform& t, engine::Vec3 v) { t.SetLocalPosition(v); });
}

Tween& ScaleTo(engine::Transform& transform, engine::Vec3 scale, float duration) {
    return Vec3Tween(
        transform, scale, duration, [](engine::Transform& t) { return t.LocalScale(); },
        [](engine::Transform& t, engine::Vec3 v) { t.SetLocalScale(v); });
}

}  // namespace arpg::tween
