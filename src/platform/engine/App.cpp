#include "platform/engine/App.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <vector>

#include "platform/engine/Context.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace arpg::engine {

namespace {

struct AppState {
    int32_t targetFrameRate = -1;
    bool runInBackground = false;
    bool paused = false;
    bool quit = false;
    int exitCode = 0;
    Platform platform = Platform::Android;
    float screenWidth = 1080.0f;
    float screenHeight = 1920.0f;
    ScreenRect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
    Vec3 camera{0.0f, 0.0f, -10.0f};
    float cameraSize = 5.0f;
};

AppState& S() {
    return Context::Current().Get<AppState>(Service::App);
}

bool IsDeviceId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

int32_t App::TargetFrameRate() {
    return S().targetFrameRate;
}
void App::SetTargetFrameRate(int32_t framesPerSecond) {
    S().targetFrameRate = framesPerSecond;
}
int32_t App::EffectiveFrameRate() {
    // A target beyond a frame per millisecond would step time by less than the
    // clock resolution of the local timers; treat it as unset.
    const int32_t t = S().targetFrameRate;
    return (t > 0 && t <= 1000) ? t : kDefaultFrameRate;
}

bool App::RunInBackground() {
    return S().runInBackground;
}
void App::SetRunInBackground(bool run) {
    S().runInBackground = run;
}

void App::SetPaused(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    // A copy: a handler may create objects. Destroys wait for the end of the frame, so every
    // object of the copy is still there to be asked.
    const std::vector<GameObject*> objects = World::Objects();
    for (GameObject* object : objects)
        object->Send(kPauseMessage, paused);
}
bool App::Paused() {
    return S().paused;
}

void App::Quit(int exitCode) {
    if (S().quit) return;  // the first reason wins
    S().quit = true;
    S().exitCode = exitCode;
}
bool App::QuitRequested() {
    return S().quit;
}
int App::ExitCode() {
    return S().exitCode;
}

std::string App::DeviceId() {
    std::string id = Prefs::GetText(kDeviceIdKey);
    if (IsDeviceId(id)) return id;
    // Not the run's seeded generator: the id must differ between devices, and
    // making it must not shift a replayed battle's random sequence.
    std::random_device device;
    id.clear();
    for (int i = 0; i < 4; ++i)
        id += fmt::format("{:08x}", uint32_t(device()));
    Prefs::SetText(kDeviceIdKey, id);
    return id;
}

std::string_view App::Version() {
    return ARPG_VERSION;
}

Platform App::CurrentPlatform() {
    return S().platform;
}
std::string_view App::PlatformName() {
    switch (S().platform) {
        case Platform::Android:
            return "Android";
        case Platform::IPhone:
            return "IPhone";
        case Platform::Desktop:
            return "Desktop";
    }
    return "Desktop";
}
void App::SetPlatform(Platform platform) {
    S().platform = platform;
}

float App::ScreenWidth() {
    return S().screenWidth;
}
float App::ScreenHeight() {
    return S().screenHeight;
}
void App::SetScreenSize(float width, float height) {
    S().screenWidth = width;
    S().screenHeight = height;
    S().safeArea = {0.0f, 0.0f, width, height};
}
ScreenRect App::SafeArea() {
    return S().safeArea;
}
void App::SetSafeArea(ScreenRect area) {
    S().safeArea = area;
}

Vec3 App::CameraPosition() {
    return S().camera;
}
void App::SetCameraPosition(Vec3 position) {
    S().camera = position;
}
float App::CameraSize() {
    return S().cameraSize;
}
void App::SetCameraSize(float halfHeight) {
    S().cameraSize = halfHeight;
}

}  // namespace arpg::engine
