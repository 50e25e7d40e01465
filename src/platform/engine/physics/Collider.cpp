/*
 * Holds a collider's shape and material settings and reports each accepted change to `Physics`.
 * Setters drop out-of-range or non-finite values, keeping the old one, then call `Refresh`.
 * `DescribeShape` supplies unscaled geometry to both `BoundingRadius` and the shape built by
 * `Physics`, so object scale is applied by those readers.
 */
#include "platform/engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Physics.h"

namespace arpg::engine {

namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    Refresh();
}

void Collider::SetOffset(Vec2 offset) {
    if (!Finite(offset)) return;
    offset_ = offset;
    Refresh();
}

void Collider::SetDensity(float density) {
    if (!(density >= 0.0f) || !std::isfinite(density)) return;
    density_ = density;
    Refresh();
}

void Collider::SetFriction(float friction) {
    if (!(friction >= 0.0f) || !std::isfinite(friction)) return;
    friction_ = friction;
    Refresh();
}

void Collider::SetBounciness(float bounciness) {
    if (!(bounciness >= 0.0f) || !std::isfinite(bounciness)) return;
    bounciness_ = bounciness;
    Refresh();
}

// The walk starts at the collider's own object, so a body there wins over one on a parent. Bodies
// without a world id are passed over, such as an ignored second Body on one object.
Body* Collider::AttachedBody() const {
    for (const Transform* t = &Object().GetTransform(); t; t = t->Parent()) {
        // Per delivered event: walked without building a list.
        for (const auto& c : t->Object().Components()) {
            auto* b = dynamic_cast<Body*>(c.get());
            if (b && b->InWorld()) return b;
        }
    }
    return nullptr;
}

Vec3 Collider::WorldCentre() const {
    return GetTransform().TransformPoint(Vec3{offset_.x, offset_.y, 0.0f});
}

float Collider::BoundingRadius() const {
    ShapeSettings s;
    DescribeShape(s);
    const Vec3 scale = GetTransform().LossyScale();
    // A flipped object has a negative scale, which must not shrink or negate the radius.
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    if (s.kind == ShapeKind::Circle) return s.radius * std::max(sx, sy);
    // Half the scaled diagonal: a 3 by 2 box at scale (1, 2) becomes 3 by 4, giving 2.5.
    return 0.5f * std::sqrt(s.size.x * sx * s.size.x * sx + s.size.y * sy * s.size.y * sy);
}

void Collider::OnEnable() {
    Physics::ColliderEnabled(*this);
}
void Collider::OnDisable() {
    Physics::ColliderDisabled(*this);
}
void Collider::OnDestroy() {
    // Detaches the shape if still attached, and also forgets the collider's ignored pairs, which
    // disabling keeps.
    Physics::ColliderDestroyed(*this);
}

void Collider::Refresh() {
    // Marks the shape dirty; otherwise the pose push skips a shape on its body's own object while
    // that object has not moved. Does nothing while the collider has no shape.
    Physics::ColliderChanged(*this);
}

void CircleShape::SetRadius(float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) return;
    radius_ = radius;
    Refresh();
}

void CircleShape::DescribeShape(ShapeSettings& out) const {
    out.kind = ShapeKind::Circle;
    out.radius = radius_;
}

void BoxShape::SetSize(Vec2 size) {
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !Finite(size)) return;
    size_ = size;
    Refresh();
}

void BoxShape::DescribeShape(ShapeSettings& out) const {
    out.kind = ShapeKind::Box;
    out.size = {size_.x, size_.y};
}

}  // namespace arpg::engine
