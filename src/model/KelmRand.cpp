/*
 * Draws fractions, percent chances, splits and weighted picks. Most draws rest on randInt, whose
 * upper bound is exclusive, so the ranges here depend on that. The weighted pick can instead take
 * its roll from a RandomSource passed in.
 */
#include "model/KelmRand.h"

#include <limits>

namespace arpg::model {

float KelmRand::randFloat() {
    const auto draw = static_cast<int32_t>(RandomHelper::RandUInt64() >> 33);  // 0 .. 2^31 - 1
    return static_cast<float>(draw) * 4.656613e-10f;
}

float KelmRand::randFloat(float low, float high) {
    if (low > high) runtime::LogDebug("random range error");
    return low + randFloat(high - low);
}

bool KelmRand::randPercentRate(int32_t rate) {
    // The roll is 1 to 99, so a rate of 30 succeeds on 30 of 99 rolls.
    return rate >= randInt(1, 100);
}

std::vector<int32_t> KelmRand::randomIncision(int32_t totalCount, int32_t part, int32_t minVal) {
    std::vector<int32_t> pieces;
    if (part < 1) return pieces;
    int64_t remaining = totalCount;
    for (int32_t i = 1; i <= part; ++i) {
        int64_t piece = remaining;
        if (i < part) {
            // Holds back minVal for each later piece: total 10 in 3 parts of at least 2 gives high
            // = 10 - 2 * 2 = 6, so the first piece is 2 to 5. The last piece takes the remainder,
            // which makes the sum exact.
            const int64_t high = remaining - static_cast<int64_t>(minVal) * (part - i);
            if (minVal > high || high > std::numeric_limits<int32_t>::max()) {
                runtime::LogDebug("randomIncision: total {} too small for {} pieces of {}", totalCount, part,
                                  minVal);
                return pieces;
            }
            piece = randInt(minVal, static_cast<int32_t>(high));
        }
        pieces.push_back(static_cast<int32_t>(piece));
        remaining -= piece;
    }
    return pieces;
}

int32_t KelmRand::PickIndex(const std::vector<int32_t>& weights) {
    return PickIndex(weights, RandomSource::Run());
}

int32_t KelmRand::PickIndex(const std::vector<int32_t>& weights, RandomSource& source) {
    // 64-bit sums: a list whose total passes the 32-bit range is refused rather than wrapped.
    int64_t total = 0;
    for (int32_t weight : weights)
        total += weight;
    if (total < 1 || total > std::numeric_limits<int32_t>::max()) {
        runtime::LogDebug("random weight object exception: total {}", total);
        return -1;
    }
    // Weights {1, 3} roll 1 to 3 against sums 1 and 4: roll 1 picks index 0, rolls 2 and 3 pick
    // index 1. Starting at 1 keeps a leading zero weight from being picked.
    const int32_t roll = source.RandomNumber(1, static_cast<int32_t>(total));
    int64_t sum = 0;
    for (size_t k = 0; k < weights.size(); ++k) {
        sum += weights[k];
        if (sum >= roll) return static_cast<int32_t>(k);
    }
    return -1;
}

}  // namespace arpg::model
