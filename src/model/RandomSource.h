#pragma once
// Where a rule draws its random numbers from, so that the same rules can run on the client's one
// seeded generator (Run) and on a server thread with a generator of its own, and a test can script
// every draw. An instance is used by one thread at a time.

#include <cstdint>

namespace arpg::model {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A whole number from lower to upper - 1; lower == upper gives lower. Throws std::out_of_range
    // when lower > upper, as RandomHelper::RandomNumber does, so every source fails alike.
    [[nodiscard]] int32_t RandomNumber(int32_t lower, int32_t upper);

    // The run's one seeded generator (RandomHelper); main thread only.
    [[nodiscard]] static RandomSource& Run();

protected:
    // Called with lower < upper only; must answer inside [lower, upper).
    virtual int32_t DoRandomNumber(int32_t lower, int32_t upper) = 0;
};

}  // namespace arpg::model
