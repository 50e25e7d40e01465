#pragma once
// An orthographic camera on its object: what part of the world the screen
// shows, and the conversions between world and screen points. The main camera
// is the first active one tagged "MainCamera", else the first active one.
// A component; main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Vec.h"

namespace arpg::engine {

class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    float orthographicSize = 5.0f;  // half the visible height, world units

    [[nodiscard]] static Camera* Main();

    // Screen pixels (origin bottom left, App's screen size) of a world point.
    [[nodiscard]] Vec2 WorldToScreen(Vec3 world) const;
    // The world point under a screen pixel, on the plane z = 0.
    [[nodiscard]] Vec3 ScreenToWorld(Vec2 screen) const;
};

}  // namespace arpg::engine
