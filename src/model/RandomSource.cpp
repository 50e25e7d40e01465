#include "model/RandomSource.h"

#include <fmt/format.h>

#include <stdexcept>

#include "model/RandomHelper.h"

namespace arpg::model {
namespace {

class RunSource final : public RandomSource {
protected:
    int32_t DoRandomNumber(int32_t lower, int32_t upper) override {
        return RandomHelper::RandomNumber(lower, upper);
    }
};

}  // namespace

int32_t RandomSource::RandomNumber(int32_t lower, int32_t upper) {
    if (lower > upper) {
        throw std::out_of_range(fmt::format("RandomNumber: lower {} is above upper {}", lower, upper));
    }
    // An empty range draws nothing, as the run's generator does, so both sources stay in step.
    if (lower == upper) return lower;
    return DoRandomNumber(lower, upper);
}

RandomSource& RandomSource::Run() {
    static RunSource source;
    return source;
}

}  // namespace arpg::model
