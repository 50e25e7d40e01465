/*
 * Runs an event's handlers synchronously in the caller; a handler must not subscribe to that same
 * event, since growing the vector invalidates the running loop.
 */
#include "model/PlayerEvents.h"

namespace arpg::model {

void PlayerEvents::RaiseLevelUp(int32_t oldLevel, int32_t newLevel) const {
    for (const auto& handler : levelUp_)
        handler(oldLevel, newLevel);
}

void PlayerEvents::RaiseToast(std::string_view text, const std::optional<RgbaColor>& colour) const {
    for (const auto& handler : toast_)
        handler(text, colour);
}

void PlayerEvents::RaiseBagChanged() const {
    for (const auto& handler : bagChanged_)
        handler();
}

}  // namespace arpg::model
