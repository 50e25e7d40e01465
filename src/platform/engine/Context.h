#pragma once
// The engine context: owns the services of one running engine and fixes the
// order they are reset and torn down in. main() makes one for the run, the
// headless test fixture one per test; the static accessors the game calls
// (World::Create, Clock::Time, Scenes::Load, Stage::Main, ...) reach the
// current one. Code that runs before or without one (a unit test of a single
// class, a benchmark, a fuzz target) gets a process default made on first use
// and never torn down. Main thread only.
//
// Reset and teardown go service by service in the order of `Service` below:
//   1. World: every object, persistent ones too, is destroyed with its hooks
//      while every other service is still up; routines go with their owners.
//      The network dispatcher is such an object: its OnDestroy closes the
//      sockets and joins their threads, so no thread of the network is left
//      to log or push events once the context is gone.
//   2. The process-wide reset hooks (runtime/ResetHooks.h): scene singleton
//      registrations and the game's own singletons.
//   3. Stage, tweens, physics, scenes (builders included), the loop's
//      after-frame hook, the frame systems, input, app settings, audio,
//      prefs (the file is closed) and the clock, each back to its start state.
// The logger and the other process statics outlive every context made in
// main(), so whatever the teardown logs is still written.

#include <array>
#include <cstddef>
#include <cstdint>

namespace arpg::engine {

// The services, in teardown order.
enum class Service : uint8_t {
    World,
    Stage,
    Tweens,
    Physics,
    Scenes,
    Loop,
    Systems,
    Input,
    App,
    Audio,
    Prefs,
    Clock,
};
inline constexpr std::size_t kServiceCount = std::size_t(Service::Clock) + 1;

class Context {
public:
    // Becomes the current context until it is destroyed; the one current
    // before comes back then (contexts nest, last made first gone). The
    // process-wide hooks are shared: an inner context's reset and teardown
    // reset the singletons for the outer one too.
    Context();
    // Tears every service down in the fixed order above.
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    [[nodiscard]] static Context& Current();

    // Back to a freshly made context: the teardown steps, after which the
    // services are made again on their next use.
    void Reset();

    // The state of one service, made on first use. Each service's .cpp names
    // its own state type; nothing else reaches into it.
    template <typename T>
    [[nodiscard]] T& Get(Service service);

private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    void Free(Service service);
    void ResetInOrder();

    std::array<Slot, kServiceCount> slots_{};
    Context* previous_ = nullptr;
};

template <typename T>
T& Context::Get(Service service) {
    Slot& slot = slots_[std::size_t(service)];
    if (!slot.object) {
        // Made before it is stored: a state whose constructor reaches another
        // service (physics registers its frame system) finds that one.
        T* made = new T();
        slot.object = made;
        slot.destroy = [](void* p) { delete static_cast<T*>(p); };
    }
    return *static_cast<T*>(slot.object);
}

}  // namespace arpg::engine
