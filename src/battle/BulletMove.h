#pragma once
// Straight flight with a lifetime, on flying projectiles: the body moves along the
// projectile's facing; a wall ends it (with its hit effect and, when armed, the
// explosion) unless it passes through walls. Owned by its object; main thread only.

#include <string>

#include "platform/engine/Component.h"

namespace arpg::battle {

class BulletMove : public engine::Component {
public:
    static constexpr const char* kWallTag = "Wall";

    float speed = 20.0f;    // world units per second
    float duration = 1.0f;  // seconds of life
    std::string hitEffect;  // taken from the projectile's BulletStatus when it starts
    bool passthroughWall = false;

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Expire(float seconds);
};

}  // namespace arpg::battle
