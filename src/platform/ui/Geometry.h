#pragma once
// Plain value types of the widget layer: 2D points and sizes in design pixels,
// and RGBA colours with components from 0 to 1.

namespace arpg::ui {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    friend constexpr Color operator*(Color p, float k) { return {p.r * k, p.g * k, p.b * k, p.a * k}; }
    friend constexpr bool operator==(Color p, Color q) = default;
};

}  // namespace arpg::ui
