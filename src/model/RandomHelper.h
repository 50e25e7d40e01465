#pragma once
// The game rules' random numbers: every draw of the drop rolls, weighted picks and combat rolls comes
// from the run's one seeded generator (runtime::Random, seeded once per run or by Seed in tests), so
// draws in the same clock tick differ and a seeded run repeats exactly. Main thread.

#include <cstdint>

namespace arpg::model {

class RandomHelper {
public:
    // Restarts the run's sequence; the same seed gives the same draws on every machine.
    static void Seed(uint64_t seed);

    // A whole number from lower to upper - 1; lower == upper gives lower. Throws std::out_of_range
    // when lower > upper (a caller error; the rule functions that must not fail catch it).
    [[nodiscard]] static int32_t RandomNumber(int32_t lower, int32_t upper);
    // Eight random bytes read as a little-endian 64-bit integer.
    [[nodiscard]] static int64_t RandInt64();
    [[nodiscard]] static uint64_t RandUInt64();
};

}  // namespace arpg::model
