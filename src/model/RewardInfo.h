#pragma once
// The report of an award delivery: one entry per award entry that reached the player, with the
// standard item type and the amount that arrived. Plain values; owned by whoever asked for the
// delivery.

#include <cstdint>
#include <vector>

namespace arpg::model {

struct RewardItem {
    int32_t itemType = 0;  // standard form (kind × 10000)
    int32_t itemId = 0;
    int32_t itemCount = 0;

    friend bool operator==(const RewardItem&, const RewardItem&) = default;
};

class RewardInfo {
public:
    std::vector<RewardItem> rewardItems;
};

}  // namespace arpg::model
