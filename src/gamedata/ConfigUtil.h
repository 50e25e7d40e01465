#pragma once
// Reference checks over the rewards, drops and monsters written in table cells: does the
// reference name an existing row? Each miss logs one line; nothing is changed and nothing
// throws. The checks read the tables as they are, so an unloaded table fails every lookup.

#include <cstdint>

#include "model/DropItems.h"

namespace arpg::gamedata {

class ConfigUtil {
public:
    // itemType in short (1-5) or standard (× 10000) form; roles, attributes and skills always pass.
    [[nodiscard]] static bool check(int32_t itemType, int32_t itemId);
    [[nodiscard]] static bool checkAwardGroup(int32_t awardGroupId);
    [[nodiscard]] static bool checkMonster(int32_t monsterId);
    // An entry with id 0 names the award group in its type field.
    [[nodiscard]] static bool checkDropItem(const model::DropItems::Item& item);
};

}  // namespace arpg::gamedata
