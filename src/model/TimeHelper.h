#pragma once
// The game rules' wall clock: time since 1970-01-01 00:00 UTC, read from the model clock (the
// client installs its engine clock there, so it keeps pace with a stepped headless run). Main thread.

#include <cstdint>

namespace arpg::model {

class TimeHelper {
public:
    // Whole seconds since 1970, truncated (1970-01-01 00:00:01.999 UTC gives 1).
    [[nodiscard]] static int64_t ClientNowSeconds();
    // Milliseconds since 1970.
    [[nodiscard]] static int64_t ClientNow();
    [[nodiscard]] static int64_t Now() { return ClientNow(); }
    // Seconds of a millisecond timestamp, truncated toward zero.
    [[nodiscard]] static int64_t ToUnixTime(int64_t millisecondsSince1970) {
        return millisecondsSince1970 / 1000;
    }
};

}  // namespace arpg::model
