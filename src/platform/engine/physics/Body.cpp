/*
 * Keeps a body's settings in the component and mirrors them into the physics world while `id_` is
 * nonzero. Setters called earlier only store their value; `Physics::BodyAdded` pushes the stored
 * values when it assigns the id. The lifecycle hooks at the end hand the body to `Physics`, which
 * sets and clears `id_`.
 */
#include "platform/engine/physics/Body.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"

namespace arpg::engine {

void Body::SetKind(BodyKind kind) {
    kind_ = kind;
    if (id_) Physics::Space().SetBodyKind(id_, kind);
}

Vec2 Body::Velocity() const {
    // `velocity_` goes stale while the world simulates the body; `Physics::BodyRemoved` copies the
    // live value back before clearing the id.
    if (!id_) return velocity_;
    const PhysicsPoint v = Physics::Space().GetVelocity(id_);
    return {v.x, v.y};
}

void Body::SetVelocity(Vec2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
    velocity_ = velocity;
    if (id_) Physics::Space().SetVelocity(id_, {velocity.x, velocity.y});
}

void Body::AddForce(Vec2 force) {
    // Nothing stores a force, so one added outside the world is lost.
    if (id_) Physics::Space().AddForce(id_, {force.x, force.y});
}

void Body::AddImpulse(Vec2 impulse) {
    if (id_) {
        Physics::Space().AddImpulse(id_, {impulse.x, impulse.y});
    } else if (kind_ == BodyKind::Dynamic && std::isfinite(impulse.x) && std::isfinite(impulse.y)) {
        // With mass 2, an impulse of (6, 0) adds (3, 0). `SetMass` refuses zero, which this
        // division relies on.
        velocity_ += impulse / mass_;
    }
}

void Body::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (id_) Physics::Space().SetGravityScale(id_, scale);
}

void Body::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (id_) Physics::Space().SetFixedRotation(id_, freeze);
}

void Body::SetMass(float mass) {
    if (!(mass > 0.0f) || !std::isfinite(mass)) return;
    mass_ = mass;
    if (id_) Physics::Space().SetMass(id_, mass);
}

void Body::SetDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) return;
    drag_ = drag;
    if (id_) Physics::Space().SetLinearDamping(id_, drag);
}

Vec2 Body::Position() const {
    if (!id_) return GetTransform().Position().XY();
    const PhysicsPoint p = Physics::Space().GetPosition(id_);
    return {p.x, p.y};
}

void Body::OnCreate() {
    Physics::BodyAdded(*this);
}
void Body::OnEnable() {
    Physics::BodyEnabled(*this, true);
}
void Body::OnDisable() {
    Physics::BodyEnabled(*this, false);
}
void Body::OnDestroy() {
    Physics::BodyRemoved(*this);
}

}  // namespace arpg::engine
