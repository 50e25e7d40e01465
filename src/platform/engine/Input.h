#pragma once
// Input: axes, buttons, keys, the pointer (mouse) and touches with phases.
// Headless it is fed by tests or a script between frames; what is fed shows at
// the next frame's input step (Began/Down for that one frame, held after it).
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vec.h"

namespace arpg::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class CursorLock { None, Locked, Confined };

class Input {
public:
    // Reading (per frame). Names are free text: axes "Horizontal", buttons
    // "Fire1", keys "e", "return", "escape"; mouse buttons 0 left, 1 right, 2 middle.
    [[nodiscard]] static float GetAxis(std::string_view axis);
    [[nodiscard]] static float GetAxisRaw(std::string_view axis);
    [[nodiscard]] static bool GetButton(std::string_view button);
    [[nodiscard]] static bool GetButtonDown(std::string_view button);
    [[nodiscard]] static bool GetButtonUp(std::string_view button);
    [[nodiscard]] static bool GetKey(std::string_view key);
    [[nodiscard]] static bool GetKeyDown(std::string_view key);
    [[nodiscard]] static bool GetKeyUp(std::string_view key);
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static Vec2 PointerPosition();
    // With multi-touch off only the oldest touch is reported.
    [[nodiscard]] static int TouchCount();
    [[nodiscard]] static const Touch* GetTouch(int index);
    [[nodiscard]] static std::vector<Touch> Touches();
    [[nodiscard]] static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    [[nodiscard]] static CursorLock CursorLockState();
    static void SetCursorLockState(CursorLock lock);
    [[nodiscard]] static bool CursorVisible();
    static void SetCursorVisible(bool visible);

    // Feeding (tests, scripts, a windowed backend). Values clamp to -1..1.
    static void SetAxis(std::string_view axis, float value);
    static void PressButton(std::string_view button);
    static void ReleaseButton(std::string_view button);
    static void PressKey(std::string_view key);
    static void ReleaseKey(std::string_view key);
    static void PressMouse(int button);
    static void ReleaseMouse(int button);
    static void MovePointer(Vec2 position);
    static void TouchDown(int32_t fingerId, Vec2 position);
    static void TouchMove(int32_t fingerId, Vec2 position);
    static void TouchUp(int32_t fingerId);
    static void TouchCancel(int32_t fingerId);

    // The frame loop's input step: applies what was fed since the last frame.
    static void BeginFrame();
};

}  // namespace arpg::engine
