#pragma once
// Keeps a reset hook for every table single instance created so far, so tests can
// start again from unloaded tables. The client itself never resets a table.

#include <functional>

namespace arpg::format {

class TableRegistry {
public:
    static void Register(std::function<void()> reset);
    // Drops every table instance; the next Instance() creates an empty one.
    static void ResetAllForTests();
};

}  // namespace arpg::format
