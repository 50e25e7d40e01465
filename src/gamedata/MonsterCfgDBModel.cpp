#include "gamedata/MonsterCfgDBModel.h"

#include "model/Const.h"
#include "model/PlayerUtil.h"
#include "platform/runtime/Numbers.h"

namespace arpg::gamedata {

using model::Const;

void MonsterCfgEntity::Init() {
    skillIds.clear();
    if (!skills.empty()) {
        ForEachPart(skills, ',', [&](std::string_view part) {
            int32_t id = StrictInt(Trim(part), "skills");
            if (id > 0) skillIds.push_back(id);
        });
    }
    // The ids below at 0, in the order they are added: starting from a copy of it costs one
    // allocation, and each add then updates its entry instead of growing the list.
    static const model::RoleAttribute kZeros = [] {
        model::RoleAttribute zeros;
        for (Const::attr id :
             {Const::attr::STRENGHT, Const::attr::AGILITY, Const::attr::INTELLECT, Const::attr::STAMINA,
              Const::attr::HP, Const::attr::MP, Const::attr::MINDMG, Const::attr::MAXDMG, Const::attr::ARMOR,
              Const::attr::PHYDEF, Const::attr::MAGDEF, Const::attr::CRITICAL, Const::attr::HIT,
              Const::attr::DODGE, Const::attr::RESILIENCE, Const::attr::RECOVERMP}) {
            zeros.add(id, int64_t{0});
        }
        return zeros;
    }();
    attribute = kZeros;
    attribute.add(Const::attr::STRENGHT, int64_t{strenght});
    attribute.add(Const::attr::AGILITY, int64_t{agility});
    attribute.add(Const::attr::INTELLECT, int64_t{intellect});
    attribute.add(Const::attr::STAMINA, int64_t{stamina});
    attribute.add(Const::attr::HP, hp);
    attribute.add(Const::attr::MP, int64_t{mp});
    attribute.add(Const::attr::MINDMG, minDmg);
    attribute.add(Const::attr::MAXDMG, maxDmg);
    attribute.add(Const::attr::ARMOR, int64_t{armor});
    attribute.add(Const::attr::PHYDEF, int64_t{phyDef});
    attribute.add(Const::attr::MAGDEF, int64_t{magDef});
    attribute.add(Const::attr::CRITICAL, int64_t{critical});
    attribute.add(Const::attr::HIT, int64_t{hit});
    attribute.add(Const::attr::DODGE, int64_t{dodge});
    attribute.add(Const::attr::RESILIENCE, int64_t{resilience});
    attribute.add(Const::attr::RECOVERMP, int64_t{recoverMp});
    model::PlayerUtil::updateSecondaryAttribute(nullptr, nullptr, attribute, profession);
}

int32_t MonsterCfgEntity::getFight() const {
    auto v = [&](Const::attr id) { return attribute.getValue(id); };
    // 32-bit float on purpose, summed left to right: the shown value depends on it.
    float fight = static_cast<float>(v(Const::attr::MINDMG) + v(Const::attr::MAXDMG)) * 1.3f;
    fight += static_cast<float>(v(Const::attr::DODGE)) * 5.0f;
    fight += static_cast<float>(v(Const::attr::HP)) * 0.1f;
    fight += static_cast<float>(v(Const::attr::MP)) * 0.1f;
    fight += static_cast<float>(v(Const::attr::RESILIENCE));
    fight += static_cast<float>(v(Const::attr::CRITICAL));
    fight += static_cast<float>(v(Const::attr::PHYDEF));
    fight += static_cast<float>(v(Const::attr::MAGDEF));
    fight += static_cast<float>(v(Const::attr::ARMOR));
    fight += static_cast<float>(v(Const::attr::HIT));
    return runtime::ToInt32(fight);
}

}  // namespace arpg::gamedata
