#pragma once
// The hero's tables and the battle-maths constants: professions (RoleCfg), base
// attributes per profession and level (profLevelAttr), experience per level
// (roleLevelExp), per-level rating constants (battleParameter) and buff kinds (buff).

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/ColumnDBModel.h"
#include "gamedata/PairIndex.h"
#include "gamedata/format/AbstractEntity.h"
#include "model/RoleAttribute.h"

namespace arpg::gamedata {

// One row per profession; the Id is the profession number (1, 2, 3).
struct RoleCfgEntity : format::AbstractEntity {
    int32_t profession = 0;
    int32_t level = 0;
    int32_t exp = 0;
    std::string name;
    std::string desc;
    int32_t NSkillId = 0;  // Skill_Cfg id of the normal attack
    std::string skills;    // further skill ids, "," between them
    float ApproachDistance = 0;
    std::string icon;
    std::vector<int32_t> skillIds;

    static constexpr auto Columns() {
        using E = RoleCfgEntity;
        return std::make_tuple(&E::Id, &E::profession, &E::level, &E::exp, &E::name, &E::desc, &E::NSkillId,
                               &E::skills, &E::ApproachDistance, &E::icon);
    }
    // Ids above 0 go to skillIds; a part that is not a number fails the load.
    void Init() override;

    [[nodiscard]] int32_t getId() const { return Id; }
    [[nodiscard]] int32_t getProfession() const { return profession; }
    [[nodiscard]] int32_t getLevel() const { return level; }
    [[nodiscard]] int32_t getExp() const { return exp; }
    [[nodiscard]] const std::string& getName() const { return name; }
    [[nodiscard]] const std::string& getSkills() const { return skills; }
    [[nodiscard]] const std::vector<int32_t>& getSkillIds() const { return skillIds; }
};
class RoleCfgDBModel : public ColumnDBModel<RoleCfgDBModel, RoleCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "RoleCfg"; }
};

// Base attributes of one profession at one level.
struct profLevelAttrEntity : format::AbstractEntity {
    int32_t profession = 0;
    int32_t level = 0;
    int32_t strenght = 0;
    int32_t agility = 0;
    int32_t intellect = 0;
    int32_t stamina = 0;
    int32_t hp = 0;
    int32_t mp = 0;
    int32_t minDmg = 0;
    int32_t maxDmg = 0;
    int32_t armor = 0;
    int32_t phyDef = 0;
    int32_t magDef = 0;
    int32_t critical = 0;
    int32_t hit = 0;
    int32_t dodge = 0;
    int32_t resilience = 0;
    int32_t recoverMp = 0;
    model::RoleAttribute attribute;  // the sixteen columns above, no secondary attributes

    static constexpr auto Columns() {
        using E = profLevelAttrEntity;
        return std::make_tuple(&E::Id, &E::profession, &E::level, &E::strenght, &E::agility, &E::intellect,
                               &E::stamina, &E::hp, &E::mp, &E::minDmg, &E::maxDmg, &E::armor, &E::phyDef,
                               &E::magDef, &E::critical, &E::hit, &E::dodge, &E::resilience, &E::recoverMp);
    }
    void Init() override;
    [[nodiscard]] const model::RoleAttribute& getAttribute() const { return attribute; }
};
class profLevelAttrDBModel : public ColumnDBModel<profLevelAttrDBModel, profLevelAttrEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "profLevelAttr"; }
    // Null when the profession or the level is unknown.
    [[nodiscard]] const profLevelAttrEntity* getProfLevelAttr(int32_t prof, int32_t level) const;

protected:
    void Init() override;

private:
    // profession and level → row; a later row of the same pair replaces an earlier one.
    PairIndex<profLevelAttrEntity> byLevel_;
};

// The Id is the level; exp is what that level needs.
struct roleLevelExpEntity : format::AbstractEntity {
    int64_t exp = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&roleLevelExpEntity::Id, &roleLevelExpEntity::exp);
    }
};
class roleLevelExpDBModel : public ColumnDBModel<roleLevelExpDBModel, roleLevelExpEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "roleLevelExp"; }
    // The largest level in the table, 0 when it is empty; level-ups clamp to it.
    [[nodiscard]] int32_t getMaxLevel() const { return MaxLevel; }

    int32_t MaxLevel = 0;

protected:
    void Init() override;
};

// Constants added to a fighter's ratings in the hit, critical and defence ratios;
// the Id is the fighter's level.
struct battleParameterEntity : format::AbstractEntity {
    int32_t armor = 0;
    int32_t phyDef = 0;
    int32_t magDef = 0;
    int32_t critical = 0;
    int32_t resilience = 0;
    int32_t hit = 0;
    int32_t dodge = 0;
    int32_t avoidArmor = 0;
    int32_t phyDefPenetrate = 0;
    int32_t magDefPenetrate = 0;

    static constexpr auto Columns() {
        using E = battleParameterEntity;
        return std::make_tuple(&E::Id, &E::armor, &E::phyDef, &E::magDef, &E::critical, &E::resilience,
                               &E::hit, &E::dodge, &E::avoidArmor, &E::phyDefPenetrate, &E::magDefPenetrate);
    }
    [[nodiscard]] int32_t getLevel() const { return Id; }
    [[nodiscard]] int32_t getArmor() const { return armor; }
    [[nodiscard]] int32_t getPhyDef() const { return phyDef; }
    [[nodiscard]] int32_t getMagDef() const { return magDef; }
    [[nodiscard]] int32_t getCritical() const { return critical; }
    [[nodiscard]] int32_t getResilience() const { return resilience; }
    [[nodiscard]] int32_t getHit() const { return hit; }
    [[nodiscard]] int32_t getDodge() const { return dodge; }
    [[nodiscard]] int32_t getAvoidArmor() const { return avoidArmor; }
    [[nodiscard]] int32_t getPhyDefPenetrate() const { return phyDefPenetrate; }
    [[nodiscard]] int32_t getMagDefPenetrate() const { return magDefPenetrate; }
};
class battleParameterDBModel : public ColumnDBModel<battleParameterDBModel, battleParameterEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "battleParameter"; }
};

// The Id is a buff id of the real-time battle.
struct buffEntity : format::AbstractEntity {
    std::string name;
    std::string icon;
    int32_t type = 0;
    int32_t gain = 0;  // 0: a debuff
    std::string desc;
    int32_t effectType = 0;
    int32_t actionTime = 0;  // milliseconds
    int32_t visible = 0;     // above 0: shown on the buff bar

    static constexpr auto Columns() {
        using E = buffEntity;
        return std::make_tuple(&E::Id, &E::name, &E::icon, &E::type, &E::gain, &E::desc, &E::effectType,
                               &E::actionTime, &E::visible);
    }
    [[nodiscard]] int32_t getId() const { return Id; }
    [[nodiscard]] int32_t getType() const { return type; }
    [[nodiscard]] int32_t getGain() const { return gain; }
    [[nodiscard]] int32_t getVisible() const { return visible; }
};
class buffDBModel : public ColumnDBModel<buffDBModel, buffEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "buff"; }
};

}  // namespace arpg::gamedata
