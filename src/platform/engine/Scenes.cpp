#include "platform/engine/Scenes.h"

#include <exception>
#include <map>

#include "platform/engine/Context.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"

namespace arpg::engine {

namespace {

struct SceneState {
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::string current;
    std::string pending;
    bool hasPending = false;
    int loads = 0;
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

void Scenes::FlushLoad() {
    SceneState& s = S();
    if (!s.hasPending) return;
    const std::string name = s.pending;
    s.hasPending = false;
    s.pending.clear();
    // Copy: destroying the old scene's objects must not touch the list we walk.
    const std::vector<GameObject*> objects = World::Objects();
    for (GameObject* o : objects) {
        if (!o->GetTransform().Parent() && !o->IsPersistent()) o->Destroy();
    }
    World::FlushDestroys();
    s.current = name;
    ++s.loads;
    const SceneBuilder builder = s.builders[name];
    BuildScope build;
    try {
        if (builder) builder();
    } catch (const std::exception& e) {
        runtime::LogError("scene \"{}\": {}", name, e.what());
    }
}

const std::string& Scenes::Current() {
    return S().current;
}
int Scenes::LoadCount() {
    return S().loads;
}

void Scenes::CancelLoad() {
    S().pending.clear();
    S().hasPending = false;
}

}  // namespace arpg::engine
