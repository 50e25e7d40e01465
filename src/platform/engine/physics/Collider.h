#pragma once
// A 2D collision shape on an object: solid (bodies push each other) or a trigger
// (overlaps are only reported). Its layer is its object's layer. It belongs to
// the nearest Body on its object or up its parents; it takes part in the world
// while it is enabled and its object active. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Vec.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace arpg::engine {

class Body;

class Collider : public Component {
public:
    [[nodiscard]] bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // From the object's origin, in the object's local units.
    [[nodiscard]] Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    [[nodiscard]] float Density() const { return density_; }
    void SetDensity(float density);
    [[nodiscard]] float Friction() const { return friction_; }
    void SetFriction(float friction);
    [[nodiscard]] float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body it moves with, or null for a collider fixed in place.
    [[nodiscard]] Body* AttachedBody() const;
    // The shape's centre in world space.
    [[nodiscard]] Vec3 WorldCentre() const;
    // The radius of a circle around the centre that holds the whole shape, in world units.
    [[nodiscard]] float BoundingRadius() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape's own geometry in local units: kind, radius or size. The base
    // fills in offset, trigger, layer and material.
    virtual void DescribeShape(ShapeSettings& out) const = 0;
    // Tells the physics world that the geometry changed.
    void Refresh();

private:
    friend class Physics;
    friend struct PhysicsInternal;
    bool trigger_ = false;
    Vec2 offset_;
    float density_ = 1.0f;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    ShapeId shape_ = 0;  // set by Physics while the collider is in the world
};

class CircleShape : public Collider {
public:
    explicit CircleShape(float radius = 0.5f) : radius_(radius) {}
    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void DescribeShape(ShapeSettings& out) const override;

private:
    float radius_;
};

class BoxShape : public Collider {
public:
    explicit BoxShape(Vec2 size = {1.0f, 1.0f}) : size_(size) {}
    // Full width and height.
    [[nodiscard]] Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void DescribeShape(ShapeSettings& out) const override;

private:
    Vec2 size_;
};

}  // namespace arpg::engine
