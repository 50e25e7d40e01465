#pragma once
// Where an object is: local position, Euler rotation (degrees) and scale relative
// to its parent, and the parent/children links. World values are computed on
// demand. Owned by its GameObject; main thread only.
//
// Rotations compose as z first, then x, then y (R = Ry · Rx · Rz), so a sprite
// turned with y = 180 faces the other way and z is the heading in the plane.
// Multiples of 90 degrees are exact (no 1e-8 residue from sin(pi)).

#include <string_view>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/Vec.h"

namespace arpg::engine {

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& Object() const { return *owner_; }

    [[nodiscard]] Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    [[nodiscard]] Vec3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees) { localEuler_ = degrees; }
    [[nodiscard]] Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    [[nodiscard]] Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World rotation as Euler angles, each in [0, 360).
    [[nodiscard]] Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 worldDegrees);
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    [[nodiscard]] Vec3 LossyScale() const;

    // The local x, y axes in world space (unit length, scale ignored).
    [[nodiscard]] Vec3 Right() const;
    [[nodiscard]] Vec3 Up() const;
    // A point given in this transform's local space, in world space.
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    [[nodiscard]] Transform* Parent() const { return parent_; }
    // Re-parents; with keepWorld the world position, rotation and scale stay as
    // they were. A parent that would make a cycle is refused (returns false).
    bool SetParent(Transform* parent, bool keepWorld = true);
    [[nodiscard]] const std::vector<Transform*>& Children() const { return children_; }
    [[nodiscard]] Transform& Root();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    // The first direct or deeper child whose object has that name, depth first.
    [[nodiscard]] Transform* FindChild(std::string_view name) const;

private:
    friend class WorldState;
    void WorldMatrix(float out[3][3]) const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace arpg::engine
