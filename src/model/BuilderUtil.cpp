/*
 * Turns a role record or a monster row into a new RoleInfo, handed out as a shared pointer. Both
 * paths pass their attributes through genAttributeBuilder, which drops entries of 0 or less; the
 * monster path also scales them by difficulty. Only the role path adds base attributes, worn
 * pieces and skill bonuses.
 */
#include "model/BuilderUtil.h"

#include <limits>

#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "platform/runtime/Numbers.h"

namespace arpg::model {

namespace {

// Table values are 32-bit, but a float column read as a huge number must not overflow.
int64_t SaturatingTimes(int64_t value, int64_t factor) {
    // Overflow is answered with the maximum alone, which holds because values arrive above 0 and
    // the factors are positive.
    int64_t out = 0;
    if (__builtin_mul_overflow(value, factor, &out)) return std::numeric_limits<int64_t>::max();
    return out;
}

// Life 1000 becomes 3000, armour 50 becomes 100, and damage 15 becomes 22.
int64_t HardValue(Const::attr id, int64_t value) {
    switch (id) {
        case Const::attr::HP:
            return SaturatingTimes(value, 3);
        case Const::attr::ARMOR:
        case Const::attr::PHYDEF:
        case Const::attr::MAGDEF:
            return SaturatingTimes(value, 2);
        case Const::attr::MINDMG:
        case Const::attr::MAXDMG:
            return runtime::ToInt64(static_cast<double>(value) * 1.5);
        default:
            return 0;
    }
}

}  // namespace

std::shared_ptr<RoleInfo> BuilderUtil::genRoleBuilder(RoleEntity& role, const EquipList* bag,
                                                      const SkillList& skills) {
    auto info = std::make_shared<RoleInfo>();
    info->name = role.name;
    // A role whose profession has no RoleCfg row still fights under its own profession.
    const gamedata::RoleCfgEntity* cfg = role.getRoleCfg();
    const int32_t prof = cfg ? cfg->profession : role.profession;
    // For a role all three ids are the profession; for a monster itemId is the monster id, so read
    // it together with RoleType.
    info->prof = info->roleId = info->itemId = prof;
    info->RoleType = Const::roleType::MAIN_ROLE;
    info->Level = role.level;
    if (bag) {
        for (int32_t part = 1; part <= 10; ++part)
            roleInfoBuilderAttachRoleEquip(bag, info.get(), part, role.getPartEquipId(part));
    }
    info->setAttribute(genAttributeBuilder(role.attribute));
    info->setBaseAttr(genAttributeBuilder(role.getBaseAttr()));
    // genAttributeBuilder carries attribute entries only, so the skill bonuses have to be copied
    // separately.
    for (const auto& [skillId, levels] : role.attribute.getSkillMap())
        info->attribute.addSkill(skillId, levels);  // onto an empty map: stored as they are
    for (const auto& skill : skills) {
        if (skill) info->addSkills(RoleSkill{skill->skillId, skill->skillLevel});
    }
    return info;
}

std::shared_ptr<RoleInfo> BuilderUtil::genMonsterRoleInfoBuilder(int32_t monsterId, int32_t nandu) {
    const auto* row = gamedata::MonsterCfgDBModel::Instance().Get(monsterId);
    if (!row) return nullptr;
    auto info = std::make_shared<RoleInfo>();
    info->RoleType = Const::roleType::MONSTER;
    info->itemId = monsterId;
    info->prof = row->profession;
    info->name = row->name;
    info->Level = row->level;
    // Taken from the row as it is: difficulty scales the attributes below, not this figure.
    info->fight = row->getFight();
    for (int32_t skillId : row->getSkillIds())
        info->addSkills(RoleSkill{skillId, 1});
    info->setAttribute(genAttributeBuilder(row->getAttribute(), nandu));
    return info;
}

AttrInfo BuilderUtil::genAttributeBuilder(const RoleAttribute& set) {
    AttrInfo out;
    for (const auto& [id, value] : set.getAttrMap()) {
        if (value > 0) out.addAttribute(Attr{static_cast<int32_t>(id), value});
    }
    return out;
}

AttrInfo BuilderUtil::genAttributeBuilder(const RoleAttribute& set, int32_t nadu) {
    AttrInfo out;
    for (const auto& [id, value] : set.getAttrMap()) {
        // Filters on the unscaled value, so an entry that HardValue turns into 0 is still listed.
        if (value <= 0) continue;
        out.addAttribute(Attr{static_cast<int32_t>(id), nadu == 1 ? HardValue(id, value) : value});
    }
    return out;
}

// Takes the first match and stops. The names cross over: the piece's Id becomes the worn equipId,
// while the piece's own equipId becomes the equipItemId.
void BuilderUtil::roleInfoBuilderAttachRoleEquip(const EquipList* bag, RoleInfo* info, int32_t part,
                                                 int64_t equipId) {
    if (!info || !bag || part <= 0 || equipId <= 0) return;
    for (const auto& piece : *bag) {
        if (piece && piece->Id == equipId) {
            RoleEquip equip;
            equip.setPart(part);
            equip.setEquipId(equipId);
            equip.setEquipItemId(piece->equipId);
            info->addEquips(equip);
            return;
        }
    }
}

}  // namespace arpg::model
