#pragma once
// Whether a fighter's buffs make it skip its turn. Stateless; main thread.

#include "model/BattleRole.h"

namespace arpg::model {

class BuffUtil {
public:
    // True while a stun (1) or a freeze (2) runs.
    [[nodiscard]] static bool checkBuffSkip(const BattleRole& role) {
        return role.checkBuffValid(Const::buff::眩晕) || role.checkBuffValid(Const::buff::冻结);
    }
};

}  // namespace arpg::model
