#pragma once
// The debounce of one guarded button (or of several that share it): a tap sooner
// than the limit after the last accepted tap is dropped silently and does not move
// the stored time; a tap exactly the limit after it passes. Times are the local
// clock's (engine::Clock::NowMillis), never the server's. Owned by its screen; main
// thread only.

#include <cstdint>
#include <optional>

namespace arpg::screens {

class TapGuard {
public:
    // No tap accepted yet: the first one passes.
    explicit TapGuard(int64_t limitMillis) : limit_(limitMillis) {}
    // As if a tap had been accepted at `lastMillis` (character creation starts 5 s
    // before its screen is made).
    TapGuard(int64_t limitMillis, int64_t lastMillis) : limit_(limitMillis), last_(lastMillis) {}

    // On a tap, now: true when it may act (and its time is kept), false when too soon.
    [[nodiscard]] bool TryPass();
    // The same at a given time of the local clock, in ms since 1970.
    [[nodiscard]] bool TryPassAt(int64_t nowMillis);

    [[nodiscard]] int64_t LimitMillis() const { return limit_; }

private:
    int64_t limit_;
    std::optional<int64_t> last_;
};

}  // namespace arpg::screens
