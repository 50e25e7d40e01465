#pragma once
// A random source with a generator of its own, for rules that run off the main thread (the bundled
// server): the same seed gives the same draws on every machine. Owned by its user; one thread at a
// time.

#include <cstdint>
#include <random>

#include "model/RandomSource.h"

namespace arpg::model {

class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(uint64_t seed) : engine_(seed) {}

protected:
    int32_t DoRandomNumber(int32_t lower, int32_t upper) override;

private:
    std::mt19937_64 engine_;  // its output sequence is fixed by the standard
};

}  // namespace arpg::model
