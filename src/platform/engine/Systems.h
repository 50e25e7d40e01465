#pragma once
// Hooks through which services outside the object model (physics, tweens, the
// network dispatcher) take part in the frame loop. Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace arpg::engine {

// Where in the frame a system runs. The loop's order is: Input, Network, then per
// fixed step (components' OnFixedStep, AfterFixedStep systems, routines waiting
// for a fixed step), per-frame updates and routines, Tweens, late updates,
// LateTweens, deferred destroys and the scene load.
enum class SystemPhase { Input, Network, AfterFixedStep, Tweens, LateTweens };

// dt is the phase's step: the fixed step for AfterFixedStep, the frame delta otherwise.
using SystemFn = std::function<void(float dt)>;

// Registering a name again replaces the earlier system of that name.
void RegisterSystem(SystemPhase phase, std::string name, SystemFn fn);
void UnregisterSystem(std::string_view name);
// Runs every system of one phase in registration order (the frame loop calls it).
void RunSystems(SystemPhase phase, float dt);

}  // namespace arpg::engine
