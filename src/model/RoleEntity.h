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
struct RoleCfgEntity;
}

namespace arpg::model {

class PlayerData;

class RoleEntity {
public:
    static constexpr int32_t kParts = 11;

    // Wire: text name, i32 level, i64 exp, i32 profession, then three arrays,
    // each an i32 count and that many values: equips (i64), Enhances (i32),
    // EnhanceFails (i32). Elements past a count keep their values; a count above
    // 11 is malformed. The writer always writes all 11.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    // Element part - 1 of `equips`; a part outside 1..11 reads 0 and writes nothing (logged).
    [[nodiscard]] int64_t getPartEquipId(int32_t part) const;
    void setPartEquipId(int32_t part, int64_t equipId);
    // Whether any of the 11 parts holds the id; never for ids of 0 or less.
    [[nodiscard]] bool checkEquipInDress(int64_t equipId) const;
    // A new set: the profession's base attributes at the role's level plus the training bonus;
    // empty when the RoleCfg or the profLevelAttr row is missing.
    [[nodiscard]] RoleAttribute getBaseAttr();
    // The profession's RoleCfg row, cached once found; a profession of 0 becomes 1 first.
    [[nodiscard]] const gamedata::RoleCfgEntity* getRoleCfg();
    [[nodiscard]] RoleAttribute& getTrainAttr();
    void setTrainAttr(RoleAttribute value) { trainAttr = std::make_unique<RoleAttribute>(std::move(value)); }
    [[nodiscard]] RoleAttribute& getAttribute() { return attribute; }
    [[nodiscard]] const std::string& getName() const { return name; }
    [[nodiscard]] int32_t getLevel() const { return level; }
    [[nodiscard]] int64_t getExp() const { return exp; }
    // Clears each part whose piece is not in the bag, has no equipment row or belongs to
    // another part.
    void Check(const PlayerData& data);

    std::string name;
    int32_t level = 0;
    int64_t exp = 0;         // carried within the current level
    int32_t profession = 0;  // 1 warrior, 2 hunter, 3 mage
    std::array<int32_t, kParts> Enhances{};
    std::array<int32_t, kParts> EnhanceFails{};
    std::array<int64_t, kParts> equips{};      // unique id worn per part, 0 = none
    std::unique_ptr<RoleAttribute> trainAttr;  // created on first use
    RoleAttribute attribute;                   // totals, filled by the attribute rules
    const gamedata::RoleCfgEntity* roleCfg = nullptr;
};

}  // namespace arpg::model
