#pragma once
// The objects of the running scenes, in creation order: creation, lookups and
// the end-of-frame destroys. One world per engine context (Context.h), reached
// through the current one; main thread only.
// Every lookup walks objects in creation order, so "the first" is deterministic.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace arpg::engine {

class World {
public:
    // A new, active root object (or a child of `parent`), named `name`.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    // Every object alive (destroy-pending ones included), creation order.
    [[nodiscard]] static const std::vector<GameObject*>& Objects();
    // The first active object of that name.
    [[nodiscard]] static GameObject* FindByName(std::string_view name);
    // Every active object with that tag, children included.
    [[nodiscard]] static std::vector<GameObject*> FindAllByTag(std::string_view tag);
    // The same, appended to `out` (a search every frame keeps its buffer).
    static void FindAllByTag(std::string_view tag, std::vector<GameObject*>& out);
    [[nodiscard]] static GameObject* FindFirstByTag(std::string_view tag);
    // The first component of type T on an active object.
    template <typename T>
    [[nodiscard]] static T* FindFirst();
    template <typename T>
    [[nodiscard]] static std::vector<T*> FindAll();

    // Objects made while a build is open (scene builders, template factories)
    // wake together when the outermost build closes, in creation order.
    static void BeginBuild();
    static void EndBuild();

    // Carries out every pending destroy now (the loop calls it at the end of
    // the frame; destroys requested by OnDestroy are carried out too).
    static void FlushDestroys();
};

// A guard for World::BeginBuild/EndBuild.
class BuildScope {
public:
    BuildScope() { World::BeginBuild(); }
    ~BuildScope() { World::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

template <typename T>
T* World::FindFirst() {
    for (GameObject* o : Objects()) {
        if (!o->ActiveInHierarchy()) continue;
        if (T* t = o->Get<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> World::FindAll() {
    std::vector<T*> out;
    for (GameObject* o : Objects()) {
        if (!o->ActiveInHierarchy()) continue;
        for (T* t : o->GetAll<T>())
            out.push_back(t);
    }
    return out;
}

}  // namespace arpg::engine
