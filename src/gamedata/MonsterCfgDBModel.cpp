#include "gamedata/MonsterCfgDBModel.h"

#include "model/Const.h"
#include "model/PlayerUtil.h"
#include "platform/runtime/Numbers.h"

namespace arpg::gamedata {

using model::Const;

void MonsterCfgEntity::Init() {
    skillIds.clear();
    if (!skills.empty()) {
        for (auto part : Split(skills, ',')) {
            int32_t id = StrictInt(Trim(part), "skills");
            if (id > 0) skillIds.push_back(id);
        }
    }
    attribute.clear();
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
