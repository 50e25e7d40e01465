#pragma once
// Tweens of a scene object's local position and scale. Each targets the object's
// transform (for CompleteAll / KillAll) and stops touching it once the object is
// destroyed; completion callbacks still run, so a callback that needs the object
// checks a Ref of its own.

#include "platform/engine/Transform.h"
#include "platform/engine/Vec.h"
#include "platform/tween/Tween.h"

namespace arpg::tween {

[[nodiscard]] Tween& LocalMoveTo(engine::Transform& transform, engine::Vec3 position, float duration);
[[nodiscard]] Tween& ScaleTo(engine::Transform& transform, engine::Vec3 scale, float duration);

}  // namespace arpg::tween
