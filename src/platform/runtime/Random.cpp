#include "platform/runtime/Random.h"

#include <random>

namespace arpg::runtime {

namespace {

struct RandomState {
    uint64_t seed = 1;
    std::mt19937_64 engine{1};  // the engine's output is fixed by the standard
};

RandomState& S() {
    static RandomState state;
    return state;
}

// The high 64 bits of a 64 × 64-bit product, from 32-bit halves.
uint64_t MulHigh(uint64_t a, uint64_t b) {
    const uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const uint64_t lo = aLo * bLo;
    const uint64_t mid1 = aHi * bLo;
    const uint64_t mid2 = aLo * bHi;
    const uint64_t carry = ((lo >> 32) + (mid1 & 0xFFFFFFFFu) + (mid2 & 0xFFFFFFFFu)) >> 32;
    return aHi * bHi + (mid1 >> 32) + (mid2 >> 32) + carry;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    S().seed = seed;
    S().engine.seed(seed);
}

uint64_t Random::CurrentSeed() {
    return S().seed;
}

uint64_t Random::NextU64() {
    return S().engine();
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Multiply-shift maps 64 random bits onto the span with a bias below 2^-32.
    const uint64_t pick = MulHigh(NextU64(), span);
    return int32_t(int64_t(minInclusive) + int64_t(pick));
}

float Random::Value() {
    return float(NextU64() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 2^24 + 1 steps so that both ends can come out.
    const uint64_t step = MulHigh(NextU64(), 16777217u);
    const float t = float(step) / 16777216.0f;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace arpg::runtime
