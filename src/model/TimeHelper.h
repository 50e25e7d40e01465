#pragma once
// The game rules' wall clock: time since 1970-01-01 00:00 UTC, read from the model clock (the
// client installs its engine clock there, so it keeps pace with a stepped headless run). Main thread.

#include <cstdint>

#include "platform/runtime/DateTime.h"

namespace arpg::model {

class TimeHelper {
public:
    // Whole seconds since 1970, truncated (1970-01-01 00:00:01.999 UTC gives 1).
    [[nodiscard]] static int64_t ClientNowSeconds();
    // Milliseconds since 1970.
    [[nodiscard]] static int64_t ClientNow();
    [[nodiscard]] static int64_t Now() { return ClientNow(); }
    // Whole seconds from 1970-01-01 00:00 to the date-time, truncated toward zero. The value is
    // taken as it is, without a zone: a local date-time gives seconds in local time.
    [[nodiscard]] static int64_t ToUnixTime(const runtime::DateTime& self) {
        return runtime::MillisFromDateTime(self) / 1000;
    }
};

}  // namespace arpg::model
