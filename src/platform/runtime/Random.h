#pragma once
// The one seeded random generator of a run (`--seed`), so a headless battle can
// be replayed exactly. Results are the same on every machine and standard
// library: the mapping to ranges is ours, not <random>'s distributions.
// Main thread only.

#include <cstdint>

namespace arpg::runtime {

class Random {
public:
    // Restarts the sequence; the same seed gives the same sequence.
    static void Seed(uint64_t seed);
    [[nodiscard]] static uint64_t CurrentSeed();

    [[nodiscard]] static uint64_t NextU64();
    // minInclusive..maxExclusive; returns minInclusive when the range is empty.
    [[nodiscard]] static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // minInclusive..maxInclusive, both ends reachable.
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    // 0 (inclusive) to 1 (exclusive) in steps of 2^-24.
    [[nodiscard]] static float Value();
};

}  // namespace arpg::runtime
