#pragma once
// The player's main role: name, level, experience, profession and the per-part
// arrays (index part - 1, parts 1..10, index 10 spare). Owned by PlayerData.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/RoleAttribute.h"
#include "net/transport/QvBuffer.h"

namespace arpg::gamedata {
class RoleCfgEntity;
}

namespace arpg::model {

class RoleEntity {
public:
    static constexpr int32_t kParts = 11;

    // Wire: text name, i32 level, i64 exp, i32 profession, then three arrays,
    // each an i32 count and that many values: equips (i64), Enhances (i32),
    // EnhanceFails (i32). Elements past a count keep their values; a count above
    // 11 is malformed. The writer always writes all 11.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    std::string name;
    int32_t level = 0;
    int64_t exp = 0;  // carried within the current level
    int32_t profession = 0;  // 1 warrior, 2 hunter, 3 mage
    std::array<int32_t, kParts> Enhances{};
    std::array<int32_t, kParts> EnhanceFails{};
    std::array<int64_t, kParts> equips{};  // unique id worn per part, 0 = none
    std::unique_ptr<RoleAttribute> trainAttr;  // created on first use
    RoleAttribute attribute;                   // totals, filled by the attribute rules
    const gamedata::RoleCfgEntity* roleCfg = nullptr;
};

}  // namespace arpg::model
