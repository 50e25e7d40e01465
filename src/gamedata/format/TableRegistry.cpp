/*
 * Collects reset hooks in one list, built on first use, and runs them in registration order; they
 * stay registered afterwards.
 */
#include "gamedata/format/TableRegistry.h"

#include <vector>

namespace arpg::format {

namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void TableRegistry::Register(std::function<void()> reset) {
    Hooks().push_back(std::move(reset));
}

void TableRegistry::ResetAllForTests() {
    for (auto& reset : Hooks())
        reset();
}

}  // namespace arpg::format
