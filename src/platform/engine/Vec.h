/*
 * Provides the two- and three-component value types, whose operators work per component and return
 * new values, with lengths, distances and unit vectors built on top of them.
 */
#pragma once
// Small float vectors of the object model: positions, directions, scales and
// Euler angles (degrees). Float on purpose: positions feed stored results.

#include <cmath>

namespace arpg::engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The caller keeps s away from zero; float division would otherwise give infinity or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when comparing distances: (3, 4) gives 25, to be held against a radius
    // of 5 squared.
    [[nodiscard]] constexpr float SquaredLength() const { return x * x + y * y; }
    // The unit vector, or zero for a vector too short to have a direction.
    [[nodiscard]] Vec2 Normalized() const {
        float len = Length();
        // (3, 4) becomes (0.6, 0.8). The limit also keeps a zero vector from being divided by
        // zero.
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
    // Exact comparison of the components, with no tolerance for rounding.
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    // With z defaulting to 0, a pair such as {2, 3} is a valid position in the plane.
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not silently become a Vec3; Distance with one of each does not
    // compile.
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    [[nodiscard]] constexpr Vec2 XY() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] constexpr float SquaredLength() const { return x * x + y * y + z * z; }
    [[nodiscard]] Vec3 Normalized() const {
        float len = Length();
        return len > 1e-5f ? Vec3{x / len, y / len, z / len} : Vec3{};
    }
    friend constexpr bool operator==(Vec3, Vec3) = default;
};

[[nodiscard]] inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
// Depth counts here: from the origin to (3, 4, 12) is 13, while the Vec2 form on the same x and y
// gives 5.
[[nodiscard]] inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

}  // namespace arpg::engine
