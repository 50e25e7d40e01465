#pragma once
// The award-group draw of the reward rules: one weighted pick from a group of the award-group
// table. Stateless; the caller's random source decides the roll.

#include <cstdint>
#include <optional>

#include "model/ItemInfo.h"
#include "model/RandomSource.h"

namespace arpg::gamedata {
class AwardGroupCfgDBModel;
}

namespace arpg::model {

class AwardUtil {
public:
    // A copy of one of the group's triples, picked by its weights (running sums, one roll of
    // 1 .. total - 1, the first sum at or above it). nullopt when the table has no group `dropId`
    // or its weights allow no pick (no entries, a total below 1): there is nothing to copy.
    [[nodiscard]] static std::optional<ItemInfo> randomDrop(const gamedata::AwardGroupCfgDBModel& table,
                                                            int32_t dropId, RandomSource& source);
    // The same on the client's table and its run generator; main thread.
    [[nodiscard]] static std::optional<ItemInfo> randomDrop(int32_t dropId);
};

}  // namespace arpg::model
