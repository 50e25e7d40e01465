/*
 * Picks the main camera and converts points with one uniform scale, set by screen height and
 * orthographicSize; width only places the centre.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace arpg::engine {

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : World::FindAll<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->Object().CompareTag(kMainTag)) return c;
        if (!first) first = c;
    }
    // Null when no camera is enabled, so callers must check.
    return first;
}

// Rotation of the camera is not applied: the game's cameras only move.
Vec2 Camera::WorldToScreen(Vec3 world) const {
    const float h = App::ScreenHeight();
    const float w = App::ScreenWidth();
    // Height 1920 and size 5 give 192 pixels per unit. A size of 0 or less sends every point to
    // the screen centre.
    const float pixelsPerUnit = orthographicSize > 0 ? h / (2.0f * orthographicSize) : 0.0f;
    const Vec3 c = GetTransform().Position();
    return {w * 0.5f + (world.x - c.x) * pixelsPerUnit, h * 0.5f + (world.y - c.y) * pixelsPerUnit};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const float h = App::ScreenHeight();
    const float w = App::ScreenWidth();
    // Zero height skips the division and yields the camera's own x and y.
    const float unitsPerPixel = h > 0 ? (2.0f * orthographicSize) / h : 0.0f;
    const Vec3 c = GetTransform().Position();
    return {c.x + (screen.x - w * 0.5f) * unitsPerPixel, c.y + (screen.y - h * 0.5f) * unitsPerPixel, 0.0f};
}

}  // namespace arpg::engine
