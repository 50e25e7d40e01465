/*
 * Changes scenes behind a loading screen, driven by one coroutine that moves the alpha or the bar
 * a step and then yields a frame. The ExecuteLoading overloads funnel into the four-argument one,
 * which hands the callbacks and scene to the manager, or loads directly when there is none.
 * Execute resets the screen and starts Loading, which fades in if asked, runs the begin callback,
 * loads, fades out, runs the end callback and hides the screen.
 */
#include "framework/LoadingManager.h"

#include <algorithm>
#include <utility>

#include "framework/SceneEnum.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widget.h"

namespace arpg::framework {

namespace {

// Execute and IsLoading address the routine by this name, which is how a new load finds and stops
// the previous one.
constexpr const char* kRoutine = "Loading";

// The screen runs on unscaled time, so a load goes on while the game is frozen.
float FrameTime() {
    return engine::Clock::UnscaledDelta();
}

}  // namespace

LoadingManager::LoadingManager()
    : screen_(std::make_unique<ui::Widget>(ui::WidgetKind::Container, "_CanvasGroup")) {
    _CanvasGroup = screen_.get();
    image_process_bar_loading = &screen_->Add<ui::Image>("image_process_bar_loading");
    UILoadingInformation = &screen_->Add<ui::TextField>("UILoadingInformation");
    _CanvasGroup->SetVisible(false);
    image_process_bar_loading->SetFill(0.0f);
}

// Defined here, where ui::Widget is a complete type, because destroying screen_ needs its full
// definition.
LoadingManager::~LoadingManager() = default;

LoadingManager& LoadingManager::Execute(std::string scene, bool isFade, bool isUseSplashScreen,
                                        std::string_view message) {
    StopRoutine(kRoutine);
    if (_CanvasGroup) _CanvasGroup->SetVisible(true);
    if (UILoadingInformation) UILoadingInformation->SetText(std::string(message));
    SetAlpha(0.0f);
    StartRoutine(kRoutine, Loading(std::move(scene), isFade, isUseSplashScreen));
    return *this;
}

LoadingManager& LoadingManager::RegisterEvent(std::function<void()> onBegin, std::function<void()> onEnd) {
    _OnBeginLoading = std::move(onBegin);
    _OnEndLoading = std::move(onEnd);
    return *this;
}

bool LoadingManager::IsLoading() const {
    return IsRoutineRunning(kRoutine);
}

float LoadingManager::Alpha() const {
    return _CanvasGroup ? _CanvasGroup->Alpha() : 0.0f;
}

void LoadingManager::SetAlpha(float alpha) {
    // The clamp lets both fade loops end, since the steps seldom land on 1 or 0 by themselves. At
    // 0.03 s a frame the alpha rises by 0.15, so the seventh step, 1.05, is cut to 1.
    if (_CanvasGroup) _CanvasGroup->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void LoadingManager::SetBar(float fill) {
    if (image_process_bar_loading) image_process_bar_loading->SetFill(fill);
}

engine::Routine LoadingManager::Loading(std::string scene, bool isFade, bool isUseSplashScreen) {
    SetBar(0.0f);
    if (isUseSplashScreen) {
        if (isFade) {
            // Without a screen there is nothing to fade in.
            while (_CanvasGroup && Alpha() < 1.0f) {
                SetAlpha(Alpha() + kFadeRate * FrameTime());
                co_await engine::NextFrame();
            }
        } else {
            co_await engine::NextFrame();
        }
    }
    // Emptied before the call, so a begin callback that registers another one for the next load
    // does not have it wiped afterwards.
    if (auto onBegin = std::exchange(_OnBeginLoading, nullptr)) onBegin();

    if (!isUseSplashScreen) {
        engine::Scenes::Load(scene);
    } else {
        // An unknown scene is refused (and logged): the screen fades out without a load.
        if (auto load = engine::Scenes::LoadInBackground(scene)) {
            // Holds the new scene back until the bar has filled; the second AllowActivation call
            // below releases it.
            load->AllowActivation(false);
            const double started = engine::Clock::UnscaledTime();
            while (load->Progress() < engine::SceneLoad::kHeldProgress) {
                SetBar(load->Progress());
                co_await engine::NextFrame();
            }
            SetAlpha(1.0f);
            if (isFade) {
                // The bar takes at least a second from the start of the load to fill.
                const double fill = std::clamp(1.0 - (engine::Clock::UnscaledTime() - started), 0.0, 1.0);
                // After a load of 0.4 s, fill is 0.6, and at t = 0.3 the bar stands at 0.95. A
                // load of a second or more gives fill 0, so the loop is skipped and the division
                // by fill is never reached.
                for (double t = 0.0; t < fill; t += double(FrameTime())) {
                    SetBar(float(0.9 + 0.1 * t / fill));
                    co_await engine::NextFrame();
                }
            }
            load->AllowActivation();
            SetBar(1.0f);
            // Gives the full bar a frame before the fade-out starts.
            co_await engine::NextFrame();
        }
        while (_CanvasGroup && Alpha() > 0.0f) {
            SetAlpha(Alpha() - kFadeRate * FrameTime());
            co_await engine::NextFrame();
        }
    }

    // A copy: the callback may register new ones.
    if (auto onEnd = _OnEndLoading) onEnd();
    if (_CanvasGroup) _CanvasGroup->SetVisible(false);
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(std::string_view scene, std::function<void()> onStart,
                                                        std::function<void()> onEnd,
                                                        std::string_view message) {
    if (auto* manager = LoadingManager::InstanceAwake()) {
        // Registered before Execute, so the callbacks are in place when the routine starts.
        manager->RegisterEvent(std::move(onStart), std::move(onEnd));
        return &manager->Execute(std::string(scene), true, true, message);
    }
    if (onStart) onStart();
    engine::Scenes::Load(scene);
    if (onEnd) onEnd();
    return nullptr;
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(int32_t sceneID) {
    return ExecuteLoading(sceneID, nullptr);
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(int32_t sceneID, std::function<void()> onEnd) {
    const auto scene = SceneEnum::GetKey(sceneID);
    // An unknown id returns before onEnd is used, so that callback does not run. A direct load
    // also returns null, so the result does not tell the two cases apart.
    if (!scene) return nullptr;
    return ExecuteLoading(*scene, nullptr, std::move(onEnd), {});
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(std::string_view scene) {
    return ExecuteLoading(scene, nullptr, nullptr, {});
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(std::string_view scene, std::string_view message) {
    return ExecuteLoading(scene, nullptr, nullptr, message);
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(std::string_view scene,
                                                        std::function<void()> onStart) {
    return ExecuteLoading(scene, std::move(onStart), nullptr, {});
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(std::string_view scene, std::function<void()> onStart,
                                                        std::function<void()> onEnd) {
    return ExecuteLoading(scene, std::move(onStart), std::move(onEnd), {});
}

void SceneInstance::OnStart() {
    LoadingManagerExtension::ExecuteLoading(SceneId);
}

}  // namespace arpg::framework
