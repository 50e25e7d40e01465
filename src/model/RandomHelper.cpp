/*
 * Forwards to the one runtime::Random generator, so these methods all share a single sequence; a
 * range with lower above upper throws before anything is drawn.
 */
#include "model/RandomHelper.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/runtime/Random.h"

namespace arpg::model {

void RandomHelper::Seed(uint64_t seed) {
    runtime::Random::Seed(seed);
}

int32_t RandomHelper::RandomNumber(int32_t lower, int32_t upper) {
    if (lower > upper) {
        throw std::out_of_range(fmt::format("RandomNumber: lower {} is above upper {}", lower, upper));
    }
    return runtime::Random::Range(lower, upper);  // lower == upper gives lower
}

int64_t RandomHelper::RandInt64() {
    // Keeps the bits, so a set top bit gives a negative number.
    return static_cast<int64_t>(RandUInt64());
}

uint64_t RandomHelper::RandUInt64() {
    return runtime::Random::NextU64();
}

}  // namespace arpg::model
