/*
 * Swaps scenes in two stages: Load only records a name, and FlushLoad later destroys the old
 * objects and runs the new builder. A background load is a timer that FlushLoad turns into a
 * pending load once it is ready and allowed. The state lives in the current Context, so each
 * Context has its own registry and pending load.
 */
#include "platform/engine/Scenes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "platform/engine/Clock.h"
#include "platform/engine/Context.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"

namespace arpg::engine {

namespace {

struct SceneState {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::string current;
    std::string pending;
    bool hasPending = false;
    int loads = 0;
    std::shared_ptr<SceneLoad> background;
    float backgroundSeconds = 0.5f;
};

SceneState& S() {
    return Context::Current().Get<SceneState>(Service::Scenes);
}

}  // namespace

void Scenes::Register(std::string name, SceneBuilder builder) {
    S().builders[std::move(name)] = std::move(builder);
}

bool Scenes::IsRegistered(std::string_view name) {
    return S().builders.find(name) != S().builders.end();
}

bool Scenes::Load(std::string_view name) {
    if (!IsRegistered(name)) {
        runtime::LogError("scene load refused: no scene named \"{}\"", name);
        return false;
    }
    S().pending = std::string(name);
    S().hasPending = true;
    return true;
}

bool Scenes::LoadPending() {
    return S().hasPending;
}
const std::string& Scenes::PendingName() {
    return S().pending;
}

float SceneLoad::Progress() const {
    if (done_) return 1.0f;
    // A load of no length is ready at once, and the division below is avoided. Otherwise, 0.25 s
    // into a 0.5 s load gives 0.9 * 0.5 = 0.45.
    if (seconds_ <= 0.0f) return kHeldProgress;
    const double part = (Clock::RealTimeSinceStart() - startedAt_) / double(seconds_);
    return std::clamp(kHeldProgress * float(part), 0.0f, kHeldProgress);
}

void Scenes::FlushLoad() {
    SceneState& s = S();
    std::shared_ptr<SceneLoad> finished;
    if (!s.hasPending && s.background && s.background->allowActivation_ &&
        s.background->Progress() >= SceneLoad::kHeldProgress) {
        finished = std::move(s.background);
        s.pending = finished->name_;
        s.hasPending = true;
    }
    if (!s.hasPending) return;
    // The request is copied and cleared before anything is destroyed or built, so a Load made by
    // the new scene's builder survives for the next flush.
    const std::string name = s.pending;
    s.hasPending = false;
    s.pending.clear();
    // Copy: destroying the old scene's objects must not touch the list we walk.
    const std::vector<GameObject*> objects = World::Objects();
    for (GameObject* o : objects) {
        // Only root objects are tested; a persistent mark on a child is not looked at.
        if (!o->GetTransform().Parent() && !o->IsPersistent()) o->Destroy();
    }
    World::FlushDestroys();
    s.current = name;
    ++s.loads;
    // A copy, so the builder may register its own name again without replacing the function that
    // is running.
    const SceneBuilder builder = s.builders[name];
    BuildScope build;
    try {
        if (builder) builder();
    } catch (const std::exception& e) {
        // The load still counts: current and loads are already set, and a background load is
        // marked done below.
        runtime::LogError("scene \"{}\": {}", name, e.what());
    }
    if (finished) finished->done_ = true;
}

const std::string& Scenes::Current() {
    return S().current;
}
int Scenes::LoadCount() {
    return S().loads;
}

// A background load is not touched and can still complete.
void Scenes::CancelLoad() {
    S().pending.clear();
    S().hasPending = false;
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(std::string_view name) {
    if (!IsRegistered(name)) {
        runtime::LogError("background scene load refused: no scene named \"{}\"", name);
        return nullptr;
    }
    SceneState& s = S();
    // The duration is fixed here; a later SetBackgroundLoadSeconds affects only loads started
    // after it.
    s.background =
        std::make_shared<SceneLoad>(std::string(name), Clock::RealTimeSinceStart(), s.backgroundSeconds);
    return s.background;
}

void Scenes::SetBackgroundLoadSeconds(float seconds) {
    // NaN is tested first because std::max(NaN, 0.0f) would return NaN.
    S().backgroundSeconds = std::isnan(seconds) ? 0.0f : std::max(seconds, 0.0f);
}

float Scenes::BackgroundLoadSeconds() {
    return S().backgroundSeconds;
}

}  // namespace arpg::engine
