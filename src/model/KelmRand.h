#pragma once
// The rule library's random functions on the one RandomHelper generator: bounded integers,
// fractions, a percent chance, splitting a total, shuffling and weighted picks. The upper bounds
// are exclusive everywhere, which biases the weighted pick (the last positive entry wins with
// (w - 1) / (total - 1)) and the shuffle (the last index is never a target); the game service
// draws the same way, so keep it. Main thread.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/RandomHelper.h"
#include "model/RandomSource.h"
#include "platform/runtime/Log.h"

namespace arpg::model {

class KelmRand {
public:
    // A, M, Q, R, State: the minimal-standard generator's constants; nothing reads them.
    static constexpr int32_t A = 48271;
    static constexpr int32_t M = 2147483647;
    static constexpr int32_t Q = 44488;
    static constexpr int32_t R = 3399;
    static constexpr int32_t State = 0;

    // 1 .. max - 1 (max = 1 gives 1). Throws std::out_of_range when max < 1.
    [[nodiscard]] static int32_t randInt(int32_t max) { return RandomHelper::RandomNumber(1, max); }
    // low .. high - 1 (low = high gives low). Throws std::out_of_range when low > high.
    [[nodiscard]] static int32_t randInt(int32_t low, int32_t high) {
        return RandomHelper::RandomNumber(low, high);
    }

    // [0, 1]: a random 31-bit integer × 2^-31, in float.
    [[nodiscard]] static float randFloat();
    [[nodiscard]] static float randFloat(float max) { return randFloat() * max; }
    // low > high only logs "random range error" and draws from the reversed span.
    [[nodiscard]] static float randFloat(float low, float high);

    // True when rate >= a roll of 1..99: 99 or more always, 0 or less never.
    [[nodiscard]] static bool randPercentRate(int32_t rate);

    // `part` numbers adding up to totalCount, each at least minVal; a total too small for that ends
    // the split early with the pieces drawn so far.
    [[nodiscard]] static std::vector<int32_t> randomIncision(int32_t totalCount, int32_t part,
                                                             int32_t minVal);

    // In place: each pass swaps index i with a draw of 0 .. size - 2 when they differ.
    template <typename T>
    static void randomOrder(std::vector<T>& objList, int32_t calcTimes = 1);

    // One weighted pick: running sums, a roll of 1 .. total - 1, the first sum >= the roll.
    // T{} when nothing is picked (total below 1, or the weights run past the list).
    template <typename T>
    [[nodiscard]] static T randonWeightObject(const std::vector<T>& objList,
                                              const std::vector<int32_t>& objWeight);

    // Up to `count` distinct weighted picks in the order picked. Throws std::invalid_argument
    // ("random weight object exception") when count < 1, the lengths differ or the list is shorter
    // than count. Stops early, returning what it picked, once no positive weight is left.
    template <typename T>
    [[nodiscard]] static std::vector<T> randonWeightObject(const std::vector<T>& objList,
                                                           const std::vector<int32_t>& objWeight,
                                                           int32_t count);

    // The index a roll picks from running sums, or -1; exposed for the pick templates.
    [[nodiscard]] static int32_t PickIndex(const std::vector<int32_t>& weights);
    // The same pick with the roll drawn from `source`.
    [[nodiscard]] static int32_t PickIndex(const std::vector<int32_t>& weights, RandomSource& source);
};

template <typename T>
void KelmRand::randomOrder(std::vector<T>& objList, int32_t calcTimes) {
    if (calcTimes < 1) return;
    const auto size = static_cast<int32_t>(objList.size());
    for (int32_t pass = 0; pass < calcTimes; ++pass) {
        for (int32_t i = 0; i < size; ++i) {
            const int32_t a = randInt(0, size - 1);
            if (a != i) std::swap(objList[static_cast<size_t>(i)], objList[static_cast<size_t>(a)]);
        }
    }
}

template <typename T>
T KelmRand::randonWeightObject(const std::vector<T>& objList, const std::vector<int32_t>& objWeight) {
    if (objList.size() != objWeight.size()) runtime::LogDebug("random weight object exception");
    const int32_t index = PickIndex(objWeight);
    if (index < 0 || static_cast<size_t>(index) >= objList.size()) return T{};
    return objList[static_cast<size_t>(index)];
}

template <typename T>
std::vector<T> KelmRand::randonWeightObject(const std::vector<T>& objList,
                                            const std::vector<int32_t>& objWeight, int32_t count) {
    if (count <= 0 || objList.size() != objWeight.size() || objList.size() < static_cast<size_t>(count)) {
        throw std::invalid_argument("random weight object exception");
    }
    std::vector<int32_t> working = objWeight;
    std::vector<T> result;
    // A pick always lands on a positive weight and zeroes it, so this ends within size() rounds.
    while (result.size() < static_cast<size_t>(count)) {
        const int32_t index = PickIndex(working);
        if (index < 0) break;  // nothing positive left to pick
        result.push_back(objList[static_cast<size_t>(index)]);
        working[static_cast<size_t>(index)] = 0;
    }
    return result;
}

}  // namespace arpg::model
