#pragma once
// The unique ids of monsters, bosses and summons: a counter that hands out 0 to
// 10,000,000 in turn and then starts again at 0. The hero carries the player id and
// the arena opponent the opponent's, which the counter may meet; a value held by a
// living fighter is skipped, so two fighters on the field never share an id (the
// projectiles' hit rules tell targets apart by it). Process-wide, reset with the
// engine context; main thread only.

#include <cstdint>

namespace arpg::battle {

class FighterUids {
public:
    static constexpr uint64_t kLast = 10'000'000;

    // The next value no living fighter holds; the counter moves past it.
    [[nodiscard]] static uint64_t Next();
    // The value the counter stands at (the next candidate).
    [[nodiscard]] static uint64_t Peek();
    static void SetNext(uint64_t value);
};

}  // namespace arpg::battle
