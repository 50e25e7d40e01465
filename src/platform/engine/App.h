#pragma once
// App-wide services: target frame rate, running in the background, the quit
// request, the device id (made once, kept in the prefs), the app version, the
// screen size and safe area, the platform, the camera position. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Vec.h"

namespace arpg::engine {

enum class Platform { Android, IPhone, Desktop };

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class App {
public:
    static constexpr int32_t kDefaultFrameRate = 60;  // used while no target is set
    static constexpr const char* kDeviceIdKey = "arpg.deviceId";

    // -1 until set: the loop then runs at kDefaultFrameRate.
    [[nodiscard]] static int32_t TargetFrameRate();
    static void SetTargetFrameRate(int32_t framesPerSecond);
    // The frame rate the loop steps at: the target, or the default when unset.
    [[nodiscard]] static int32_t EffectiveFrameRate();

    [[nodiscard]] static bool RunInBackground();
    static void SetRunInBackground(bool run);

    // What every active object hears, with a bool, when the app goes to the background
    // (true) or comes back (false): a component that cares registers a handler for it.
    static constexpr const char* kPauseMessage = "OnApplicationPause";
    // The platform's report that the app went to the background (true) or came back
    // (false). A change sends kPauseMessage to every active object, in creation order; a
    // report of the state the app is already in sends nothing.
    static void SetPaused(bool paused);
    [[nodiscard]] static bool Paused();

    // Asks the loop to stop at the end of the frame with that exit code.
    static void Quit(int exitCode = 0);
    [[nodiscard]] static bool QuitRequested();
    [[nodiscard]] static int ExitCode();

    // 32 lower-case hex digits, made on first use and stored in the prefs.
    [[nodiscard]] static std::string DeviceId();
    // The project version, "2026.12.31".
    [[nodiscard]] static std::string_view Version();

    [[nodiscard]] static Platform CurrentPlatform();
    [[nodiscard]] static std::string_view PlatformName();  // "Android", "IPhone", "Desktop"
    static void SetPlatform(Platform platform);

    // Headless screen: 1080 × 1920 with the whole screen safe, until set.
    [[nodiscard]] static float ScreenWidth();
    [[nodiscard]] static float ScreenHeight();
    static void SetScreenSize(float width, float height);
    [[nodiscard]] static ScreenRect SafeArea();
    static void SetSafeArea(ScreenRect area);

    [[nodiscard]] static Vec3 CameraPosition();
    static void SetCameraPosition(Vec3 position);
    [[nodiscard]] static float CameraSize();  // half the visible height, world units
    static void SetCameraSize(float halfHeight);
};

}  // namespace arpg::engine
