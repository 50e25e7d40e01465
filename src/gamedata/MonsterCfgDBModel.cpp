/*
 * Builds a monster's skill ids and attribute set from its row, then sums that set into one fight
 * value. getFight reads only the attribute set, never the columns, so it depends on Init having
 * run.
 */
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
            // Trimmed first, so "12, 15" parses. Ids of 0 or less are dropped, which makes "0" a
            // way to write no skills.
            int32_t id = StrictInt(Trim(part), "skills");
            if (id > 0) skillIds.push_back(id);
        });
    }
    const model::RoleAttribute::Entry values[] = {
        {Const::attr::STRENGHT, strenght},
        {Const::attr::AGILITY, agility},
        {Const::attr::INTELLECT, intellect},
        {Const::attr::STAMINA, stamina},
        {Const::attr::HP, runtime::ToInt64(static_cast<double>(hp))},
        {Const::attr::MP, mp},
        {Const::attr::MINDMG, runtime::ToInt64(static_cast<double>(minDmg))},
        {Const::attr::MAXDMG, runtime::ToInt64(static_cast<double>(maxDmg))},
        {Const::attr::ARMOR, armor},
        {Const::attr::PHYDEF, phyDef},
        {Const::attr::MAGDEF, magDef},
        {Const::attr::CRITICAL, critical},
        {Const::attr::HIT, hit},
        {Const::attr::DODGE, dodge},
        {Const::attr::RESILIENCE, resilience},
        {Const::attr::RECOVERMP, recoverMp}};
    // The float columns are truncated toward zero, as add(id, float) does.
    attribute.clear();
    attribute.addAll(values);
    // Runs after addAll because it works on the set just filled, and getFight then reads the set
    // as this call leaves it.
    model::PlayerUtil::updateSecondaryAttribute(nullptr, nullptr, attribute, profession);
}

// With damage 100 and 200, dodge 10, HP 1000, armor 60 and the rest 0, the sum is 390 + 50 + 100 +
// 60 = 600. Minimum and maximum damage are added as integers before the conversion to float.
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
