#pragma once
// The rigid body of an object: how it moves under velocity, forces, impulses and
// gravity. Colliders on the object and on its descendants (down to the next
// body) move with it. Without a Body, an object's colliders are fixed in place
// and follow its Transform when code moves it. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Vec.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace arpg::engine {

class Body : public Component {
public:
    explicit Body(BodyKind kind = BodyKind::Dynamic) : kind_(kind) {}

    [[nodiscard]] BodyKind Kind() const { return kind_; }
    void SetKind(BodyKind kind);

    // World units per second. Set values hold until physics or code changes them.
    [[nodiscard]] Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // A force acts on the next fixed step only; an impulse changes the velocity at once.
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);

    [[nodiscard]] float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    [[nodiscard]] bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // 1 unless set; the colliders' densities do not change it.
    [[nodiscard]] float Mass() const { return mass_; }
    void SetMass(float mass);
    // Linear damping, per second.
    [[nodiscard]] float Drag() const { return drag_; }
    void SetDrag(float drag);

    // True while the body takes part in the world (created on an active object).
    [[nodiscard]] bool InWorld() const { return id_ != 0; }
    // The body's place in the physics world (its object's position after each step).
    [[nodiscard]] Vec2 Position() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend struct PhysicsInternal;
    BodyKind kind_;
    Vec2 velocity_;  // kept while the body is not in the world yet
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    BodyId id_ = 0;  // set by Physics while the body is in the world
};

}  // namespace arpg::engine
