#pragma once
// An object of the scene: name, tag, layer, active flag, a Transform and its
// components (owned, in the order they were added). Created through World and
// owned by it; destroyed at the end of the frame. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace arpg::engine {

class WorldState;

class GameObject : public Lifetime {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int32_t Layer() const { return layer_; }
    void SetLayer(int32_t layer) { layer_ = layer; }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every parent up the chain.
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() { return transform_; }
    [[nodiscard]] const Transform& GetTransform() const { return transform_; }

    // Adds a component constructed from `args`; see Component.h for when it wakes.
    template <typename T, typename... Args>
    T& Add(Args&&... args);
    template <typename T>
    [[nodiscard]] T* Get() const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetAll() const;
    // This object's or the first descendant's (depth first) component of type T.
    template <typename T>
    [[nodiscard]] T* GetInChildren(bool includeInactive = false) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls every handler of that name on this object's components, in order.
    // Needs no receiver: a message nobody handles is dropped. Inactive objects
    // receive nothing.
    void Send(std::string_view name, const MessageArg& arg = {});
    // As Send, then the same on every active descendant.
    void Broadcast(std::string_view name, const MessageArg& arg = {});

    // The root object (and so this one) survives scene loads.
    void SetPersistent();
    [[nodiscard]] bool IsPersistent() const;

    // Deferred to the end of the frame; children go with it. Until then the
    // object still runs and reads as alive.
    void Destroy();
    [[nodiscard]] bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class WorldState;
    friend class Component;
    Component& Attach(std::unique_ptr<Component> component);
    // Get<T> runs in nearly every hook of every frame; what it found for a type is
    // kept until this object's component list changes.
    struct Lookup {
        const void* type;
        void* found;  // the T*, null when the object has none
    };
    template <typename T>
    static constexpr char kLookupKey = 0;
    void ForgetLookups() const { lookups_.clear(); }

    WorldState* world_ = nullptr;  // the world that indexes this object by tag
    std::string name_;
    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
};

template <typename T, typename... Args>
T& GameObject::Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <typename T>
T* GameObject::Get() const {
    const void* key = &kLookupKey<T>;
    for (const Lookup& l : lookups_) {
        if (l.type == key) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            found = t;
            break;
        }
    }
    lookups_.push_back({key, found});
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetAll() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename T>
T* GameObject::GetInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = Get<T>()) return own;
    for (Transform* child : transform_.Children()) {
        if (T* found = child->Object().GetInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::Get() const {
    return object_->Get<T>();
}

}  // namespace arpg::engine
