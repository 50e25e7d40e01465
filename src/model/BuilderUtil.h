#pragma once
// Builds the battle descriptions (RoleInfo) the battle and the offline estimate fight with: the
// player's role from its mirrored record, a monster from its MonsterCfg row at a difficulty.
// Stateless; main thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/AttrInfo.h"
#include "model/EquipEntity.h"
#include "model/RoleAttribute.h"
#include "model/RoleEntity.h"
#include "model/RoleInfo.h"
#include "model/SkillEntity.h"

namespace arpg::model {

class BuilderUtil {
public:
    using EquipList = std::vector<std::unique_ptr<EquipEntity>>;
    using SkillList = std::vector<std::unique_ptr<SkillEntity>>;

    // The role's totals (kept up to date by the attribute rules, not recomputed here), its base
    // attributes, the pieces worn on parts 1-10 that the bag holds (none with a null bag), the
    // skill bonuses and the learnt skills.
    [[nodiscard]] static std::shared_ptr<RoleInfo> genRoleBuilder(RoleEntity& role, const EquipList* bag,
                                                                  const SkillList& skills);
    // Null when the monster has no MonsterCfg row. Its skills come at level 1.
    [[nodiscard]] static std::shared_ptr<RoleInfo> genMonsterRoleInfoBuilder(int32_t monsterId,
                                                                             int32_t nandu);

    // The entries above 0, in the set's order.
    [[nodiscard]] static AttrInfo genAttributeBuilder(const RoleAttribute& set);
    // As above, scaled for difficulty 1 (hard): life × 3, armour and defences × 2, damage × 1.5
    // (truncated), and every other entry listed with 0. Any other difficulty keeps the values.
    [[nodiscard]] static AttrInfo genAttributeBuilder(const RoleAttribute& set, int32_t nadu);

    // Appends the bag piece with that unique id as worn on `part`; nothing for a null info, a
    // part or id of 0 or less, or an id the bag lacks.
    static void roleInfoBuilderAttachRoleEquip(const EquipList* bag, RoleInfo* info, int32_t part,
                                               int64_t equipId);
};

}  // namespace arpg::model
