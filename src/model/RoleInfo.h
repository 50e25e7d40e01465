#pragma once
// The battle description of one fighter before a fight: who it is, its level, final attributes,
// skills and worn pieces. Built by BuilderUtil, shared by every BattleRole made from it (the
// battle caches monster descriptions). Stays in memory, never serialised; main thread.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/AttrInfo.h"
#include "model/Const.h"
#include "model/RoleAttribute.h"

namespace arpg::model {

class RoleSkill {
public:
    int32_t SkillId = 0;
    int32_t SkillLevel = 0;
};

// A piece worn on a part: its unique id and its equipCfg id.
class RoleEquip {
public:
    void initFields() {
        part = 0;
        equipId = 0;
        equipItemId = 0;
    }
    [[nodiscard]] int32_t getPart() const { return part; }
    [[nodiscard]] int64_t getEquipId() const { return equipId; }
    [[nodiscard]] int32_t getEquipItemId() const { return equipItemId; }
    void setPart(int32_t value) { part = value; }
    void setEquipId(int64_t value) { equipId = value; }
    void setEquipItemId(int32_t value) { equipItemId = value; }

    int32_t part = 0;  // slot 1-10
    int64_t equipId = 0;
    int32_t equipItemId = 0;
};

class RoleInfo {
public:
    [[nodiscard]] RoleAttribute& getAttribute() { return attribute; }
    [[nodiscard]] const RoleAttribute& getAttribute() const { return attribute; }
    [[nodiscard]] int32_t getRoleId() const { return roleId; }
    [[nodiscard]] const std::vector<RoleSkill>& getSkilsList() const { return SkillsList; }
    // The first skill entry with that id; null when there is none.
    [[nodiscard]] const RoleSkill* GetSkill(int32_t skillId) const;
    void addSkills(RoleSkill skill) { SkillsList.push_back(skill); }
    void addEquips(RoleEquip equip) { equips.push_back(equip); }
    void setBaseAttr(AttrInfo value) { baseAttr = std::move(value); }
    // Adds every entry into the attribute set with the id check of RoleAttribute::add(int, long):
    // ids of 0 or less are skipped, repeated ids add up, a second call adds again.
    void setAttribute(const AttrInfo& info);

    Const::roleType RoleType = Const::roleType::MAIN_ROLE;
    int32_t Level = 0;
    int32_t itemId = 0;  // the monster id for a monster, the profession for the player
    RoleAttribute attribute;
    int32_t roleId = 0;  // the player's profession: the key of its RoleCfg row
    std::string name;
    std::vector<RoleSkill> SkillsList;
    int32_t prof = 0;
    int32_t fight = 0;
    std::vector<RoleEquip> equips;
    AttrInfo baseAttr;  // the player's only
};

}  // namespace arpg::model
