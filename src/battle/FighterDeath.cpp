/*
 * Keeps one process-wide list of death handlers and calls them in turn, so the code that raises a
 * death needs no knowledge of who listens.
 */
#include "battle/FighterDeath.h"

#include <utility>
#include <vector>

#include "platform/runtime/ResetHooks.h"

namespace arpg::battle {

namespace {

struct Subscription {
    uint64_t id;
    FighterDeath::Handler handler;
};

struct Subscribers {
    std::vector<Subscription> list;
    uint64_t nextId = 1;
};

Subscribers& State() {
    static Subscribers state;
    return state;
}

// nextId keeps counting, so an id from before the reset can't remove a later subscription.
const runtime::ResetHook kReset{[] { State().list.clear(); }};

}  // namespace

uint64_t FighterDeath::Subscribe(Handler handler) {
    const uint64_t id = State().nextId++;
    State().list.push_back({id, std::move(handler)});
    return id;
}

void FighterDeath::Unsubscribe(uint64_t id) {
    std::erase_if(State().list, [id](const Subscription& s) { return s.id == id; });
}

void FighterDeath::Raise(Status& fighter, FighterSide side) {
    // A handler may subscribe or unsubscribe: run over a copy.
    const std::vector<Subscription> handlers = State().list;
    // A handler unsubscribed before its turn still runs this time; a new one waits for the next
    // call.
    for (const Subscription& s : handlers)
        if (s.handler) s.handler(fighter, side);
}

}  // namespace arpg::battle
