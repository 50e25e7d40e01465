/*
 * Holds the named callbacks of the frame loop in one list fetched from the current Context.
 * Registering and removing edit that list by name, and RunSystems picks out one phase and calls
 * its entries in list order.
 */
#include "platform/engine/Systems.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Context.h"

namespace arpg::engine {

namespace {

struct Entry {
    SystemPhase phase;
    std::string name;
    SystemFn fn;
};

struct SystemTable {
    std::vector<Entry> entries;
};

std::vector<Entry>& Table() {
    return Context::Current().Get<SystemTable>(Service::Systems).entries;
}

}  // namespace

void RegisterSystem(SystemPhase phase, std::string name, SystemFn fn) {
    auto& t = Table();
    auto it = std::find_if(t.begin(), t.end(), [&](const Entry& e) { return e.name == name; });
    if (it != t.end()) {
        // Replaced in place, so the system keeps its position in the run order.
        it->phase = phase;
        it->fn = std::move(fn);
        return;
    }
    t.push_back({phase, std::move(name), std::move(fn)});
}

void UnregisterSystem(std::string_view name) {
    auto& t = Table();
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Entry& e) { return e.name == name; }), t.end());
}

void RunSystems(SystemPhase phase, float dt) {
    // Copy first: a system may register or remove systems while it runs.
    std::vector<SystemFn> run;
    for (const auto& e : Table()) {
        if (e.phase == phase) run.push_back(e.fn);
    }
    // A system removed during this loop still gets its call; one added waits for the phase's next
    // run.
    for (auto& fn : run)
        fn(dt);
}

}  // namespace arpg::engine
