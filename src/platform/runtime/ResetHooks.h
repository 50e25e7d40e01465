#pragma once
// Resets of process-wide state that lives outside the engine context: the scene
// singletons' registrations and the game's own singletons (the player data, the
// account, the server list, ...). Each registers its reset here once; the engine
// context runs them all in its one reset and in its teardown, so a test fixture
// resets everything with one call. Main thread only.

#include <functional>

namespace arpg::runtime {

// Runs at every reset from now on, after the hooks registered before it.
void AddResetHook(std::function<void()> hook);
// Runs every hook, in registration order; hooks added meanwhile run too.
void RunResetHooks();

// Registers a hook when the program starts, for state defined in the same file:
// `const runtime::ResetHook kReset{[] { Foo::ResetForTests(); }};`.
class ResetHook {
public:
    explicit ResetHook(std::function<void()> hook) { AddResetHook(std::move(hook)); }
};

}  // namespace arpg::runtime
