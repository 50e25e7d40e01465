#pragma once
// Every monster and boss: profession, level, name, picture, kill yields, skills and base
// attributes. Loading turns the attribute columns into a ready attribute set with the
// secondary attributes derived, which battle code copies onto a fighter.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/ColumnDBModel.h"
#include "gamedata/format/AbstractEntity.h"
#include "model/RoleAttribute.h"

namespace arpg::gamedata {

// One monster or boss with its ready attribute set; owned by its table.
struct MonsterCfgEntity : format::AbstractEntity {
    int32_t profession = 0;  // 2001-2003
    int32_t level = 0;
    std::string name;
    std::string icon;
    int32_t dropExp = 0;
    int32_t dropCoin = 0;
    std::string skills;  // skill ids, "," between them
    int32_t strenght = 0;
    int32_t agility = 0;
    int32_t intellect = 0;
    int32_t stamina = 0;
    float hp = 0;
    int32_t mp = 0;
    float minDmg = 0;
    float maxDmg = 0;
    int32_t armor = 0;
    int32_t phyDef = 0;
    int32_t magDef = 0;
    int32_t critical = 0;
    int32_t hit = 0;
    int32_t dodge = 0;
    int32_t resilience = 0;
    int32_t recoverMp = 0;
    int32_t isBoss = 0;  // above 0: a boss

    std::vector<int32_t> skillIds;
    model::RoleAttribute attribute;
    int32_t rageRound = 0;  // no column feeds the two rage fields
    float rageAddition = 0;

    static constexpr auto Columns() {
        using E = MonsterCfgEntity;
        return std::make_tuple(&E::Id, &E::profession, &E::level, &E::name, &E::icon, &E::dropExp,
                               &E::dropCoin, &E::skills, &E::strenght, &E::agility, &E::intellect,
                               &E::stamina, &E::hp, &E::mp, &E::minDmg, &E::maxDmg, &E::armor, &E::phyDef,
                               &E::magDef, &E::critical, &E::hit, &E::dodge, &E::resilience, &E::recoverMp,
                               &E::isBoss);
    }
    // Parses skills (a bad part fails the load) and builds the attribute set.
    void Init() override;

    [[nodiscard]] int32_t getId() const { return Id; }
    [[nodiscard]] const std::string& getName() const { return name; }
    [[nodiscard]] int32_t getDropCoin() const { return dropCoin; }
    [[nodiscard]] int32_t getDropExp() const { return dropExp; }
    [[nodiscard]] int32_t getProfession() const { return profession; }
    [[nodiscard]] int32_t getLevel() const { return level; }
    [[nodiscard]] const model::RoleAttribute& getAttribute() const { return attribute; }
    [[nodiscard]] const std::vector<int32_t>& getSkillIds() const { return skillIds; }
    [[nodiscard]] int32_t getRageRound() const { return rageRound; }
    [[nodiscard]] float getRageAddition() const { return rageAddition; }
    [[nodiscard]] bool IsBoss() const { return isBoss > 0; }
    // "qelt/juese/guaiwu/Guai/" + icon, nothing added.
    [[nodiscard]] std::string GetUrl() const { return "qelt/juese/guaiwu/Guai/" + icon; }
    // The fight value shown for the monster, from its attribute set.
    [[nodiscard]] int32_t getFight() const;
    void Check() const {}
};

class MonsterCfgDBModel : public ColumnDBModel<MonsterCfgDBModel, MonsterCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "MonsterCfg"; }
};

}  // namespace arpg::gamedata
