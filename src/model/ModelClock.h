#pragma once
// The wall clock the client-side rules read (daily resets, sell-rate refreshes, KelmTime).
// The model knows no engine: the client's start-up installs its stepped engine clock here,
// so the rules keep pace with a headless run at any speed. A process that installs none
// reads the machine's clock. The server never reads it: what it builds is given its own
// time. Install before other threads start; reads are the client's main thread.

#include <cstdint>

#include "platform/runtime/DateTime.h"

namespace arpg::model {

class ModelClock {
public:
    struct Source {
        int64_t (*nowMillis)() = nullptr;           // milliseconds since 1970 (UTC)
        runtime::DateTime (*localNow)() = nullptr;  // the local date and time
    };

    // A null member falls back to the machine's clock.
    static void Install(Source source);
    static void Uninstall() { Install(Source{}); }

    [[nodiscard]] static int64_t NowMillis();
    [[nodiscard]] static runtime::DateTime LocalNow();
};

}  // namespace arpg::model
