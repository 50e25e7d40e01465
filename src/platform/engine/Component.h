#pragma once
// Base of everything that lives on a GameObject. The object owns its components;
// the frame loop calls their hooks. Main thread only.
//
// Hook order, per component:
//   OnCreate     once, when the component is added to an active object (or when
//                its object first becomes active; objects built by a scene builder
//                or a template factory wake after the builder returns, in creation
//                order, so editor-set fields are in place)
//   OnEnable     right after OnCreate, and whenever it becomes enabled and active
//   OnStart      once, before its first OnFixedStep/OnFrame: at the next start
//                point of the loop (the start of the fixed steps, the start of the
//                per-frame updates). A component created during the per-frame
//                updates therefore starts in the next frame.
//   OnFixedStep  every fixed step (0.02 s of game time)
//   OnFrame      every frame
//   OnLateFrame  every frame, after all OnFrame calls, routines and tweens
//   OnDisable    when it becomes disabled or inactive, and before OnDestroy
//   OnDestroy    once, when the destroy takes effect (end of frame); only for
//                components that had OnCreate
// Physics calls OnTriggerEnter/Stay/Exit and OnContactBegin/End after each fixed step.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routines.h"

namespace arpg::engine {

// The argument of a message sent by method name; empty for messages without one.
using MessageArg = std::any;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& Object() const { return *object_; }
    [[nodiscard]] Transform& GetTransform() const;
    template <typename T>
    [[nodiscard]] T* Get() const;  // first of type T on the same object; defined in GameObject.h

    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    // Destroys this component alone, at the end of the frame.
    void DestroySelf();

    // Routines. The first step runs inside StartRoutine; an empty Routine starts nothing.
    RoutineHandle StartRoutine(std::string name, Routine routine);
    // Stops every running instance of that name on this component.
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    [[nodiscard]] bool IsRoutineRunning(std::string_view name) const;

    // Calls this component's handler `name` (see Handle) after `delay` game
    // seconds, and then every `period` seconds for the repeating form. Schedules
    // are not routines: StopAllRoutines leaves them; they die with the component.
    void Schedule(std::string name, float delay);
    void ScheduleRepeating(std::string name, float delay, float period);
    void CancelSchedule(std::string_view name);
    [[nodiscard]] bool IsScheduled(std::string_view name) const;

    // Sends a message to every handler of that name on this component's object.
    void Send(std::string_view name, const MessageArg& arg = {}) const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The base versions of the three per-step hooks note that the class has none,
    // and the loop stops calling them on this component: an override never calls them.
    virtual void OnFixedStep();
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnContactBegin(Collider& /*other*/) {}
    virtual void OnContactEnd(Collider& /*other*/) {}

    // Runs this component's handlers of that name; false when it has none. A
    // handler whose argument type differs from the message's is skipped (logged).
    bool Deliver(std::string_view name, const MessageArg& arg);

protected:
    // Registers a message handler: `Handle("Shake", &Camera::Shake)`. The method
    // takes nothing or one argument; a message's std::any must hold that type.
    template <typename C>
    void Handle(std::string name, void (C::*method)());
    template <typename C, typename A>
    void Handle(std::string name, void (C::*method)(A));

private:
    friend class GameObject;
    friend class WorldState;

    struct Handler {
        std::string name;
        std::function<bool(const MessageArg&)> call;  // false: argument of another type
    };

    GameObject* object_ = nullptr;
    std::vector<Handler> handlers_;
    bool enabled_ = true;
    bool created_ = false;     // OnCreate has run
    bool enableSent_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;     // OnStart has run
    bool startQueued_ = false;
    bool destroyPending_ = false;
    uint8_t emptyHooks_ = 0;  // bits of the per-step hooks its class leaves empty (WorldState)
};

template <typename C>
void Component::Handle(std::string name, void (C::*method)()) {
    static_assert(std::is_base_of_v<Component, C>);
    C* self = static_cast<C*>(this);
    handlers_.push_back({std::move(name), [self, method](const MessageArg&) {
                             (self->*method)();
                             return true;
                         }});
}

template <typename C, typename A>
void Component::Handle(std::string name, void (C::*method)(A)) {
    static_assert(std::is_base_of_v<Component, C>);
    using Arg = std::remove_cvref_t<A>;
    C* self = static_cast<C*>(this);
    handlers_.push_back({std::move(name), [self, method](const MessageArg& arg) {
                             const Arg* value = std::any_cast<Arg>(&arg);
                             if (!value) return false;
                             (self->*method)(*value);
                             return true;
                         }});
}

}  // namespace arpg::engine
