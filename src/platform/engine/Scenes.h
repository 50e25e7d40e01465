#pragma once
// Scenes by name: a registry of builders that create a scene's objects, and the
// load that replaces every object not marked persistent. A load asked for during
// a frame takes effect at the end of that frame. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace arpg::engine {

// Creates the scene's objects; they wake after it returns (World::BeginBuild).
using SceneBuilder = std::function<void()>;

// A scene load in the background (Scenes::LoadInBackground). The headless stand-in
// loads for Scenes::BackgroundLoadSeconds() of real time: its progress rises evenly
// to kHeldProgress and stays there until activation is allowed; the scene is then
// put in place at the end of that frame, as by Load, and the progress reads 1.
class SceneLoad {
public:
    static constexpr float kHeldProgress = 0.9f;

    SceneLoad(std::string name, double startedAt, float seconds)
        : name_(std::move(name)), startedAt_(startedAt), seconds_(seconds) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    // 0 to kHeldProgress while loading, 1 once the scene is in place.
    [[nodiscard]] float Progress() const;
    [[nodiscard]] bool IsDone() const { return done_; }
    [[nodiscard]] bool ActivationAllowed() const { return allowActivation_; }
    void AllowActivation(bool allow = true) { allowActivation_ = allow; }

private:
    friend class Scenes;
    std::string name_;
    double startedAt_;  // Clock::RealTimeSinceStart() at the start
    float seconds_;
    bool allowActivation_ = true;
    bool done_ = false;
};

class Scenes {
public:
    // Registering a name again replaces its builder.
    static void Register(std::string name, SceneBuilder builder);
    [[nodiscard]] static bool IsRegistered(std::string_view name);

    // Asks for a load at the end of the frame; the last request of a frame wins.
    // An unregistered name is refused with a logged error (returns false).
    static bool Load(std::string_view name);
    [[nodiscard]] static bool LoadPending();
    [[nodiscard]] static const std::string& PendingName();
    // Carries out a pending load now: destroys non-persistent objects, builds.
    // The frame loop calls it; tests may too.
    static void FlushLoad();

    // The name of the scene loaded last ("" before the first load).
    [[nodiscard]] static const std::string& Current();
    // How many loads have taken effect.
    [[nodiscard]] static int LoadCount();

    // Forgets a pending load (the current scene stays).
    static void CancelLoad();

    // Starts loading a registered scene in the background (null and a logged error
    // for another name). Activation starts allowed. One background load runs at a
    // time: a new one replaces the one before, which then never completes. When it
    // is ready in a frame that also asked for Load, the direct load goes first and
    // the background one follows a frame later.
    static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);
    // How long the stand-in takes to load a scene (real seconds, 0.5 unless set;
    // negative or NaN is taken as 0, ready in the frame it starts).
    static void SetBackgroundLoadSeconds(float seconds);
    [[nodiscard]] static float BackgroundLoadSeconds();
};

inline void RegisterScene(std::string name, SceneBuilder builder) {
    Scenes::Register(std::move(name), std::move(builder));
}

}  // namespace arpg::engine
