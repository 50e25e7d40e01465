#pragma once
// One buff on a fighter of the real-time battle: its kind, the time it has left and the four
// arguments the skill that attached it wrote. Times are milliseconds, as the buff table's
// actionTime column gives them. Owned by its BattleRole's buff list; main thread.

#include <cstdint>

#include "model/Const.h"

namespace arpg::model {

class BattleBuff {
public:
    BattleBuff() = default;
    BattleBuff(Const::buff id, int32_t type, int32_t round)
        : buffId(id), buffType(type), buffRound(static_cast<float>(round)), buffRoundMax(round) {}

    // Running: a real buff with time left. An expired buff may stay in the list until the next
    // decrease takes it out, and can be refreshed meanwhile.
    [[nodiscard]] bool isValid() const { return static_cast<int32_t>(buffId) > 0 && buffRound > 0; }
    // Takes dt milliseconds off when time is left; whether time was left before.
    bool decreaseRound(float dt) {
        if (buffRound <= 0) return false;
        buffRound -= dt;
        return true;
    }

    Const::buff buffId = Const::buff::None;
    int32_t buffType = 0;  // the type column of the buff's row
    float buffRound = 0;   // milliseconds left
    // Set by the attaching skill: the shield left (buff 4), a rate in 1/10000 and a flat part
    // (buffs 5, 7, 8, 9), the mana added (buff 10).
    int32_t buffArg1 = 0;
    int32_t buffArg2 = 0;
    int32_t buffArg3 = 0;
    int32_t buffArg4 = 0;
    int32_t overlap = 1;
    bool visible = false;
    int32_t buffRoundMax = 0;  // the milliseconds it started with
};

}  // namespace arpg::model
