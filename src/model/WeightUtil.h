#pragma once
// Weighted lists written as id_weight text ("5001_30,5002_70"), a weighted pick of a value and
// independent per-entry chances in 1/10000. Stateless apart from the shared generator; main thread.

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/GsConst.h"
#include "model/RandomHelper.h"
#include "platform/runtime/Log.h"

namespace arpg::model {

class WeightUtil {
public:
    template <typename T>
    struct WeightItem {
        T value{};
        int32_t weight = 0;  // relative in picks; a chance in 1/10000 in calcAsRandDrop

        WeightItem() = default;
        WeightItem(T itemValue, int32_t itemWeight) : value(std::move(itemValue)), weight(itemWeight) {}

        [[nodiscard]] const T& getValue() const { return value; }
        void setValue(T newValue) { value = std::move(newValue); }
        [[nodiscard]] int32_t getWeight() const { return weight; }
        void setWeight(int32_t newWeight) { weight = newWeight; }
        // "value:5001,weight:30"; the value's own ToString for class values.
        [[nodiscard]] std::string ToString() const;
    };

    // One entry per "," piece: part 1 the value, part 2 the weight, further parts ignored. Throws
    // runtime::LoadError on an empty text, a piece without "_" or a part that is not a number.
    [[nodiscard]] static std::vector<WeightItem<int32_t>> convertToList(std::string_view idWeights);
    [[nodiscard]] static std::vector<WeightItem<int32_t>> convertToList2(std::string_view idWeights) {
        return convertToList(idWeights);
    }
    // random(convertToList(idWeights)); throws as convertToList does.
    [[nodiscard]] static int32_t random(std::string_view idWeights) {
        return random(convertToList(idWeights));
    }

    // Roll 1 .. total - 1, the first running sum >= the roll; T{} when the total is below 1.
    template <typename T>
    [[nodiscard]] static T random(const std::vector<WeightItem<T>>& itemList);
    // Each entry is kept when its weight >= its own roll of 1..9999.
    template <typename T>
    [[nodiscard]] static std::vector<T> calcAsRandDrop(const std::vector<WeightItem<T>>& itemList);
};

template <typename T>
std::string WeightUtil::WeightItem<T>::ToString() const {
    if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("value:{},weight:{}", value, weight);
    } else {
        return "value:" + value.ToString() + fmt::format(",weight:{}", weight);
    }
}

template <typename T>
T WeightUtil::random(const std::vector<WeightItem<T>>& itemList) {
    int64_t total = 0;
    for (const auto& item : itemList)
        total += item.weight;
    if (total < 1 || total > std::numeric_limits<int32_t>::max()) {
        runtime::LogDebug("WeightUtil.random: total weight {}", total);
        return T{};
    }
    const int32_t roll = RandomHelper::RandomNumber(1, static_cast<int32_t>(total));
    int64_t sum = 0;
    for (const auto& item : itemList) {
        sum += item.weight;
        if (sum >= roll) return item.value;
    }
    return T{};
}

template <typename T>
std::vector<T> WeightUtil::calcAsRandDrop(const std::vector<WeightItem<T>>& itemList) {
    std::vector<T> kept;
    for (const auto& item : itemList) {
        if (item.weight >=
            RandomHelper::RandomNumber(GsConst::RANDOM_BASE_VALUE, GsConst::RANDOM_MYRIABIT_BASE)) {
            kept.push_back(item.value);
        }
    }
    return kept;
}

}  // namespace arpg::model
