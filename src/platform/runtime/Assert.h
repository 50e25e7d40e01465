#pragma once
// ARPG_ASSERT(condition) checks our own mistakes (a caller breaking a function's contract)
// in code that runs every frame, where nothing may throw. Its value is the condition, in
// every build: when it is false the caller takes its safe path (returns null, skips the
// step, uses a safe value). The first failure of each call site is logged as an error
// naming the expression and the place; later failures there stay quiet, so a mistake
// inside a frame loop cannot flood the log. Safe from any thread.
//
//     if (!ARPG_ASSERT(parser != nullptr)) return false;

#include <atomic>
#include <cstdint>

namespace arpg::runtime {

// Logs the failure unless `site` has reported before; always gives false.
bool AssertFailed(std::atomic<bool>& site, const char* expression, const char* file, int line);
// How many call sites have reported a failure since the process started.
[[nodiscard]] uint64_t ReportedAssertions();

}  // namespace arpg::runtime

// The lambda's type is unique to each expansion, so its static flag belongs to one call site.
#define ARPG_ASSERT(condition)                                                         \
    (static_cast<bool>(condition) || ::arpg::runtime::AssertFailed(                    \
                                         []() -> std::atomic<bool>& {                  \
                                             static std::atomic<bool> reported{false}; \
                                             return reported;                          \
                                         }(),                                          \
                                         #condition, __FILE__, __LINE__))
