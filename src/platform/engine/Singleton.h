#pragma once
// Scene singletons: the base of every manager and screen that lives as a
// component on a scene object and is reached through T::Instance(). T is the
// deriving class itself. Main thread only.
//
// The registration is kept as a weak handle. A persistent registered object stays
// registered after it is destroyed (and so still turns later objects of type T
// away when they wake), but Instance() never hands out a destroyed object: it
// reads null then, and InstanceAwake() looks for a living one.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::engine {

template <typename T>
class Singleton : public Component {
public:
    // Set in the scene builder: the registered object survives scene loads and
    // stays registered when it is destroyed.
    bool _IsPersistent = false;

    // The registered object, or null when there is none or it has been destroyed.
    [[nodiscard]] static T* Instance() { return State().registered.Get(); }

    // The registered object when it is alive; otherwise the first active object
    // of type T in the loaded scenes, registered (or null, registering nothing).
    static T* InstanceAwake() {
        auto& s = State();
        if (T* alive = s.registered.Get()) return alive;
        T* found = World::FindFirst<T>();
        s.registered = found;
        s.isSet = found != nullptr;
        return found;
    }

    // Wake step. Subclasses that override it call Singleton<T>::OnCreate() first.
    void OnCreate() override {
        auto& s = State();
        T* self = static_cast<T*>(this);
        // A destroyed registration still counts as another object here.
        if (s.isSet && !s.registered.SameAs(self)) {
            Object().Destroy();
            return;
        }
        if (!s.isSet) {
            s.registered = self;
            s.isSet = true;
            HookReset();
        }
        if (_IsPersistent) {
            if (T* registered = s.registered.Get()) registered->Object().SetPersistent();
        }
    }

    // Destroy step. Subclasses that override it call Singleton<T>::OnDestroy().
    void OnDestroy() override {
        auto& s = State();
        if (!_IsPersistent && s.isSet && s.registered.SameAs(static_cast<T*>(this))) {
            s.registered.Reset();
            s.isSet = false;
        }
    }

private:
    struct Registration {
        Ref<T> registered;
        bool isSet = false;  // stays true for a destroyed persistent registration
        bool resetHooked = false;
    };
    static Registration& State() {
        static Registration registration;
        return registration;
    }
    // The engine context's reset forgets the registration, so each test starts empty.
    static void HookReset() {
        auto& s = State();
        if (s.resetHooked) return;
        s.resetHooked = true;
        runtime::AddResetHook([] {
            auto& r = State();
            r.registered.Reset();
            r.isSet = false;
        });
    }
};

}  // namespace arpg::engine
