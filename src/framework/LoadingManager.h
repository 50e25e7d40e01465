#pragma once
// The scene-change service with a loading screen: a bar that follows the
// background load, fades in and out, and holds the new scene back until the bar
// is full. A scene singleton; its screen (a group whose alpha fades, the bar, an
// information text) is owned by the manager and hidden between loads. To see a
// load through, the manager's object is marked persistent. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Routines.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/Fwd.h"

namespace arpg::framework {

class LoadingManager : public engine::Singleton<LoadingManager> {
public:
    // Alpha change per second of frame time while the screen fades in or out.
    static constexpr float kFadeRate = 5.0f;

    ui::Widget* _CanvasGroup = nullptr;              // the screen; its alpha is faded
    ui::TextField* UILoadingInformation = nullptr;   // optional: null shows no text
    ui::Image* image_process_bar_loading = nullptr;  // fill 0-1 is the bar
    std::function<void()> _OnBeginLoading;           // run once per load, then cleared
    std::function<void()> _OnEndLoading;             // kept until replaced

    LoadingManager();
    ~LoadingManager() override;

    // Shows the screen, sets the information text to `message` (when there is a
    // text), the alpha to 0, and starts the loading routine. A load still running
    // is stopped first: two routines would fight over the screen.
    LoadingManager& Execute(std::string scene, bool isFade, bool isUseSplashScreen, std::string_view message);
    LoadingManager& RegisterEvent(std::function<void()> onBegin, std::function<void()> onEnd);

    // Whether the loading routine runs.
    [[nodiscard]] bool IsLoading() const;

private:
    engine::Routine Loading(std::string scene, bool isFade, bool isUseSplashScreen);
    [[nodiscard]] float Alpha() const;
    void SetAlpha(float alpha);
    void SetBar(float fill);

    std::unique_ptr<ui::Widget> screen_;
};

// Scene changes through the loading manager when a scene holds one, else direct.
class LoadingManagerExtension {
public:
    // With a manager (found by InstanceAwake): its callbacks become `onStart` and
    // `onEnd`, then Execute(scene, fade, splash screen, message). Without one:
    // onStart, a direct load of `scene`, onEnd. Returns the manager or null; an id
    // outside the scene table is logged and does nothing.
    static LoadingManager* ExecuteLoading(std::string_view scene, std::function<void()> onStart,
                                          std::function<void()> onEnd, std::string_view message);

    static LoadingManager* ExecuteLoading(int32_t sceneID);
    static LoadingManager* ExecuteLoading(int32_t sceneID, std::function<void()> onEnd);
    static LoadingManager* ExecuteLoading(std::string_view scene);
    static LoadingManager* ExecuteLoading(std::string_view scene, std::string_view message);
    static LoadingManager* ExecuteLoading(std::string_view scene, std::function<void()> onStart);
    static LoadingManager* ExecuteLoading(std::string_view scene, std::function<void()> onStart,
                                          std::function<void()> onEnd);
};

// Changes scene through ExecuteLoading when it starts.
class SceneInstance : public engine::Component {
public:
    int32_t SceneId = 0;  // set in the scene builder
    void OnStart() override;
};

}  // namespace arpg::framework
