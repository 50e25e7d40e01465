#include "platform/engine/Context.h"

#include "platform/engine/WorldState.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::engine {

namespace {

Context* current = nullptr;  // main thread only; null until a context is made

// An object's OnDestroy may make objects of its own; a world that keeps
// refilling itself after this many rounds is left to the world's destructor.
constexpr int kMaxWorldClearRounds = 8;

}  // namespace

Context::Context() : previous_(current) {
    current = this;
}

Context::~Context() {
    ResetInOrder();
    // A service touched again by a later step of the teardown was made again;
    // it goes now, in the same order.
    for (std::size_t i = 0; i < kServiceCount; ++i)
        Free(Service(i));
    if (current == this) current = previous_;
}

Context& Context::Current() {
    if (current) return *current;
    // Never freed: code that runs without a context of its own may still reach
    // the services while the process's statics are torn down.
    static Context* fallback = new Context();
    return *fallback;
}

void Context::Reset() {
    ResetInOrder();
}

void Context::Free(Service service) {
    Slot& slot = slots_[std::size_t(service)];
    if (!slot.object) return;
    // Emptied before the state goes: a destructor that reaches its own service
    // finds a fresh one rather than the half-destroyed one.
    const Slot doomed = slot;
    slot = Slot{};
    doomed.destroy(doomed.object);
}

void Context::ResetInOrder() {
    // The services are reached through Current(); this context stands in for
    // the duration, so a hook run from here sees the services being reset.
    Context* const before = current;
    current = this;
    if (slots_[std::size_t(Service::World)].object) {
        WorldState& world = Get<WorldState>(Service::World);
        for (int round = 0; round < kMaxWorldClearRounds && !world.view.empty(); ++round)
            world.Clear();
    }
    Free(Service::World);
    runtime::RunResetHooks();
    for (std::size_t i = std::size_t(Service::World) + 1; i < kServiceCount; ++i)
        Free(Service(i));
    current = before;
}

}  // namespace arpg::engine
