/*
 * Hands out ids by collecting those in use from the live world and stepping a shared counter past
 * them.
 */
#include "battle/FighterUids.h"

#include <unordered_set>

#include "battle/Status.h"
#include "platform/engine/World.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::battle {

namespace {

uint64_t& Counter() {
    static uint64_t counter = 0;
    return counter;
}

const runtime::ResetHook kReset{[] { Counter() = 0; }};

void Advance() {
    uint64_t& c = Counter();
    c = c >= FighterUids::kLast ? 0 : c + 1;
}

}  // namespace

uint64_t FighterUids::Next() {
    std::unordered_set<uint64_t> held;
    for (const engine::GameObject* object : engine::World::Objects()) {
        // An object awaiting removal no longer blocks its id.
        if (object->IsDestroyPending()) continue;
        for (const Status* fighter : object->GetAll<Status>())
            held.insert(fighter->UID);
    }
    // Fewer fighters live than the counter has values, so this ends.
    while (held.contains(Counter()))
        Advance();
    // With the counter at 5 and fighters holding 5 and 6, this returns 7 and leaves 8.
    const uint64_t value = Counter();
    Advance();
    return value;
}

uint64_t FighterUids::Peek() {
    return Counter();
}

void FighterUids::SetNext(uint64_t value) {
    // Out-of-range values restart at 0, which keeps the counter within 0 to kLast.
    Counter() = value > kLast ? 0 : value;
}

}  // namespace arpg::battle
