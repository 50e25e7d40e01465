/*
 * Answers world-space questions by walking the parent links on each call; nothing is cached, so a
 * change to an ancestor shows at once. Getters compose local values upward, while setters undo the
 * parent's chain and store a local value. Rotations go through 3x3 matrices, built by Rotation and
 * read back by EulerOf. SetParent keeps the parent and children links in step and can re-solve the
 * local values so the world pose stays.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"

namespace arpg::engine {

namespace {

using M3 = float[3][3];

// Sine and cosine of an angle in degrees; exact at multiples of 90, so a flip
// of y = 180 gives -1 and 0, not -1 and -8.7e-8.
void SinCosDeg(float degrees, float& s, float& c) {
    // fmod keeps the sign of its input, so -90 is lifted to 270 here and still meets the exact
    // case below.
    double d = std::fmod(double(degrees), 360.0);
    if (d < 0) d += 360.0;
    if (d == 0.0) {
        s = 0.0f;
        c = 1.0f;
    } else if (d == 90.0) {
        s = 1.0f;
        c = 0.0f;
    } else if (d == 180.0) {
        s = 0.0f;
        c = -1.0f;
    } else if (d == 270.0) {
        s = -1.0f;
        c = 0.0f;
    } else {
        const double r = d * std::numbers::pi / 180.0;
        s = float(std::sin(r));
        c = float(std::cos(r));
    }
}

// The product is gathered in a temporary, so out may be the same array as a or b. WorldMatrix
// depends on that.
void Multiply(const M3 a, const M3 b, M3 out) {
    M3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            out[i][j] = r[i][j];
    }
}

// R = Ry · Rx · Rz.
void Rotation(Vec3 e, M3 out) {
    float sx, cx, sy, cy, sz, cz;
    SinCosDeg(e.x, sx, cx);
    SinCosDeg(e.y, sy, cy);
    SinCosDeg(e.z, sz, cz);
    const M3 rx = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    const M3 ry = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    const M3 rz = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    M3 t;
    Multiply(rx, rz, t);
    Multiply(ry, t, out);
}

Vec3 Apply(const M3 m, Vec3 v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Multiplies by the transpose, which for a pure rotation is the inverse.
Vec3 ApplyTransposed(const M3 m, Vec3 v) {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

float Wrap360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    // A tiny negative such as -1e-14 plus 360 rounds to exactly 360, so the upper bound needs its
    // own test.
    if (d >= 360.0) d -= 360.0;
    // Rounding noise from the decomposition: 179.99998 is 180, 359.99998 is 0.
    const double nearest = std::nearbyint(d);
    if (std::fabs(d - nearest) < 1e-4) d = nearest;
    // The snap to a whole number can land on 360 again.
    if (d >= 360.0) d -= 360.0;
    return float(d);
}

// Inverse of Rotation for R = Ry · Rx · Rz: R[1][2] = -sin x, R[0][2] = sin y cos x,
// R[2][2] = cos y cos x, R[1][0] = cos x sin z, R[1][1] = cos x cos z.
Vec3 EulerOf(const M3 m) {
    const double sx = -double(m[1][2]);
    double x, y, z;
    // Past this limit cos x is below about 4.5e-4, too small for the atan2 calls to tell y from z.
    // The test also keeps asin within its domain when rounding pushes sx beyond 1.
    if (std::fabs(sx) < 0.9999999) {
        // asin yields only -90 to 90, so other angles come back as an equal rotation in different
        // numbers: (120, 0, 0) reads (60, 180, 180).
        x = std::asin(sx);
        y = std::atan2(double(m[0][2]), double(m[2][2]));
        z = std::atan2(double(m[1][0]), double(m[1][1]));
    } else {
        // Gimbal lock: x = ±90, only y ± z is defined; put it all in y.
        x = sx > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
        // With z taken as 0, R[2][0] is -sin y and R[0][0] is cos y.
        y = std::atan2(-double(m[2][0]), double(m[0][0]));
        z = 0.0;
    }
    const double k = 180.0 / std::numbers::pi;
    return {Wrap360(x * k), Wrap360(y * k), Wrap360(z * k)};
}

}  // namespace

void Transform::WorldMatrix(float out[3][3]) const {
    Rotation(localEuler_, out);
    // Each ancestor multiplies from the left, nearest first, so the root's rotation is applied
    // last. Scale is left out, which keeps the result a pure rotation.
    for (const Transform* p = parent_; p; p = p->parent_) {
        M3 pr;
        Rotation(p->localEuler_, pr);
        Multiply(pr, out, out);
    }
}

Vec3 Transform::Position() const {
    Vec3 p = localPosition_;
    // Each step applies one ancestor's scale, then rotation, then offset. Local (1, 0, 0) under a
    // root at (5, 0, 0) with scale 2 and z = 90 becomes (2, 0, 0), (0, 2, 0) and finally (5, 2,
    // 0).
    for (const Transform* t = this; t->parent_; t = t->parent_) {
        const Transform* parent = t->parent_;
        const Vec3 s = parent->localScale_;
        M3 r;
        Rotation(parent->localEuler_, r);
        p = Apply(r, Vec3{p.x * s.x, p.y * s.y, p.z * s.z}) + parent->localPosition_;
    }
    return p;
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    localPosition_ = parent_->InverseTransformPoint(world);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    M3 r;
    Rotation(localEuler_, r);
    const Vec3 s = localScale_;
    Vec3 p = Apply(r, Vec3{local.x * s.x, local.y * s.y, local.z * s.z}) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse: the outermost ancestor first, then this offset, rotation
    // and scale.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    M3 r;
    Rotation(localEuler_, r);
    Vec3 q = ApplyTransposed(r, p - localPosition_);
    const Vec3 s = localScale_;
    // A zero scale has no inverse: that axis collapses to 0.
    return {s.x != 0 ? q.x / s.x : 0.0f, s.y != 0 ? q.y / s.y : 0.0f, s.z != 0 ? q.z / s.z : 0.0f};
}

Vec3 Transform::EulerAngles() const {
    // A root's angles are only wrapped, not rebuilt from a matrix, so x = 120 stays 120 here.
    if (!parent_) return {Wrap360(localEuler_.x), Wrap360(localEuler_.y), Wrap360(localEuler_.z)};
    M3 m;
    WorldMatrix(m);
    return EulerOf(m);
}

void Transform::SetEulerAngles(Vec3 worldDegrees) {
    if (!parent_) {
        localEuler_ = worldDegrees;
        return;
    }
    M3 parentWorld, target, local;
    parent_->WorldMatrix(parentWorld);
    Rotation(worldDegrees, target);
    M3 inverse;
    // World rotation is parent times local, so local is the parent's inverse times the target. The
    // transpose serves as the inverse because WorldMatrix carries no scale.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            inverse[i][j] = parentWorld[j][i];
    }
    Multiply(inverse, target, local);
    localEuler_ = EulerOf(local);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

Vec3 Transform::Right() const {
    M3 m;
    WorldMatrix(m);
    // The first column is where the local x axis ends up; with y = 180 it is (-1, 0, 0).
    return {m[0][0], m[1][0], m[2][0]};
}

Vec3 Transform::Up() const {
    M3 m;
    WorldMatrix(m);
    return {m[0][1], m[1][1], m[2][1]};
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return true;
    // A cycle would make the loops that climb parent_ run forever.
    if (parent && (parent == this || parent->IsChildOf(*this))) return false;
    Vec3 worldPos, worldEuler, worldScale;
    if (keepWorld) {
        // Read before the links change; afterwards these getters would answer for the new chain.
        worldPos = Position();
        worldEuler = EulerAngles();
        worldScale = LossyScale();
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        // Per axis, the world scale divided by the new parent's: 6 under a parent of 3 stores 2.
        // An axis the parent scales to 0 is stored as 0.
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                       ps.z != 0 ? worldScale.z / ps.z : 0.0f};
    }
    return true;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not its own child; SetParent tests that case
    // separately.
    for (const Transform* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Transform* Transform::FindChild(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->Object().Name() == name) return child;
        // A match deep under the first child wins over a direct second child. Inactive objects are
        // found too.
        if (Transform* deeper = child->FindChild(name)) return deeper;
    }
    return nullptr;
}

}  // namespace arpg::engine
