#pragma once
// On a child collider of a compound projectile: when it starts, binds the child's own
// projectile component with its master's shooter and skill as shot 1, so the child hits
// with the parent's binding but keeps its own hit budget and per-target records.
// Owned by its object; main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arpg::battle {

class BulletChildGetDamage : public engine::Component {
public:
    engine::Ref<engine::GameObject> master;  // the top object of the hierarchy when unset

    void OnStart() override;
};

}  // namespace arpg::battle
