#include "screens/TapGuard.h"

#include "platform/engine/Clock.h"

namespace arpg::screens {

bool TapGuard::TryPass() {
    return TryPassAt(engine::Clock::NowMillis());
}

bool TapGuard::TryPassAt(int64_t nowMillis) {
    // A clock set back (by hand, or a test) lets the tap through instead of holding
    // the button dead until the clock has caught up with the stored time.
    if (last_ && nowMillis >= *last_ && nowMillis - *last_ < limit_) return false;
    last_ = nowMillis;
    return true;
}

}  // namespace arpg::screens
