#pragma once
// Scenes by name: a registry of builders that create a scene's objects, and the
// load that replaces every object not marked persistent. A load asked for during
// a frame takes effect at the end of that frame. Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace arpg::engine {

// Creates the scene's objects; they wake after it returns (World::BeginBuild).
using SceneBuilder = std::function<void()>;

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
};

inline void RegisterScene(std::string name, SceneBuilder builder) {
    Scenes::Register(std::move(name), std::move(builder));
}

}  // namespace arpg::engine
