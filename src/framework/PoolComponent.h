#pragma once
// Base of pooled objects: once enabled, an object with a duration gives itself
// back to its pool after that many seconds of game time. Main thread only.

#include <cstdint>

#include "framework/PoolManager.h"
#include "platform/engine/Component.h"

namespace arpg::framework {

class PoolComponent : public engine::Component {
public:
    // Seconds until the object returns itself; below 0.01 it never does.
    float duration = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    virtual void ReturnPools() {}

private:
    engine::Routine ReturnAfter(float seconds);
};

// A pooled object of one pool under its key.
template <typename Pool>
class PoolComponentOf : public PoolComponent {
public:
    int32_t id = 0;
    void ReturnPools() override { PoolExtension<Pool>::SetPool(id, Object()); }
};

}  // namespace arpg::framework
