#pragma once
// The physics of the running scenes: one world for every Body and Collider, the
// collision layers, overlap queries and the fixed step that delivers trigger and
// contact events to components. One per engine context; main thread only.
//
// Each fixed step (the "physics" system, after the components' OnFixedStep):
//   1. objects moved by code since the last step carry their bodies along
//      (static and kinematic bodies always follow their Transform);
//   2. the world advances by the fixed step;
//   3. dynamic and kinematic bodies write position and rotation (z) back to
//      their Transforms;
//   4. events go out, exits and ends first, then enters and begins, then stays,
//      each in the order the pairs' colliders were created. An event reaches
//      every component of the collider's object (and of its body's object when
//      that is a parent) with the other collider as argument; inactive objects
//      and objects waiting for their destroy are skipped.
// A collider that is disabled, deactivated or destroyed ends its open pairs at
// once: the other side gets its exit or end inside that call (an object that
// is being destroyed hears none itself).

#include <cstdint>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/Vec.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace arpg::engine {

class Body;

class Physics {
public:
    // Gravity for every body, world units per second squared; (0, -9.81) to start.
    static void SetGravity(Vec2 gravity);
    [[nodiscard]] static Vec2 Gravity();

    // Layers 0..31. Every pair collides (triggers included) until ignored; a
    // layer may ignore itself.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Two colliders that never meet, until told otherwise or one is destroyed.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreCollision(Collider& a, Collider& b);

    // Every collider in the world (triggers included) on a layer of `layerMask`
    // that overlaps the circle, in creation order. Objects moved by code since
    // the last step are seen where they are now.
    [[nodiscard]] static std::vector<Collider*> OverlapCircle(Vec2 centre, float radius,
                                                              uint32_t layerMask = kAllLayers);
    // The same over 3D positions: colliders whose bounding circle, placed at
    // their world centre including z, reaches into the sphere.
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius,
                                                              uint32_t layerMask = kAllLayers);

    // One fixed step (see above). The frame loop calls it through the "physics"
    // system; tests that run no loop may call it themselves.
    static void Step(float dt);

    // Registers the "physics" system (done on first use in each context as well).
    static void Install();

    // The underlying world, for diagnostics and benchmarks.
    [[nodiscard]] static PhysicsWorld& Space();

private:
    friend class Body;
    friend class Collider;
    static void BodyAdded(Body& body);
    static void BodyEnabled(Body& body, bool enabled);
    static void BodyRemoved(Body& body);
    static void ColliderEnabled(Collider& collider);
    static void ColliderDisabled(Collider& collider);
    static void ColliderChanged(Collider& collider);
    static void ColliderDestroyed(Collider& collider);
};

}  // namespace arpg::engine
