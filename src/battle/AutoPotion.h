#pragma once
// The automatic potions that the hub's once-a-second tick asks for: at most one potion a
// tick, health first, when the hero's life or mana is below the threshold, a stack is held
// and the potion's cool-down (on the server clock) has passed. Stateless; the use times
// live in UserData. Main thread only.

#include <optional>

#include "platform/runtime/DateTime.h"

namespace arpg::model {
class BattleRole;
class PlayerData;
class UserData;
}  // namespace arpg::model

namespace arpg::battle {

class AutoPotion {
public:
    // The potion item due for `hero` at `now`, or none.
    [[nodiscard]] static std::optional<int32_t> Due(const model::BattleRole& hero,
                                                    const model::PlayerData& data,
                                                    const model::UserData& user, runtime::DateTime now);
    // The tick's potion step: nothing during an arena fight or without a living hero; else
    // the due potion's use time becomes now plus its cool-down (so an unanswered request
    // waits two cool-downs) and request 100031 goes out. The item asked for, or none.
    static std::optional<int32_t> Tick();
};

}  // namespace arpg::battle
