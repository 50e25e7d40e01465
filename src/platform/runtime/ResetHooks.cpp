#include "platform/runtime/ResetHooks.h"

#include <vector>

namespace arpg::runtime {

namespace {

// Made on first use: hooks register from static initialisers of other files.
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

void AddResetHook(std::function<void()> hook) {
    if (hook) Hooks().push_back(std::move(hook));
}

void RunResetHooks() {
    // By index, on a copy of each hook: a hook may register another one.
    for (std::size_t i = 0; i < Hooks().size(); ++i) {
        const std::function<void()> hook = Hooks()[i];
        hook();
    }
}

}  // namespace arpg::runtime
