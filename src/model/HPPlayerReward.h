#pragma once
// A delivery report as the push form of the award delivery pairs it: the report and its flag
// (1 for a pushed delivery). Plain value.

#include <cstdint>

#include "model/RewardInfo.h"

namespace arpg::model {

struct HPPlayerReward {
    ::arpg::model::RewardInfo RewardInfo;
    int32_t Flag = 0;
};

}  // namespace arpg::model
