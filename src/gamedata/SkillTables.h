#pragma once
// The skills (Skill_Cfg: owner profession, icon, effect template, casting timings, hit
// rules) and the item cost of raising a skill one level (SkillLevelUpCfg).

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/ColumnDBModel.h"
#include "gamedata/PairIndex.h"
#include "gamedata/format/AbstractEntity.h"

namespace arpg::gamedata {

// One skill: owner profession, effect template, casting timings and hit rules.
struct Skill_CfgEntity : format::AbstractEntity {
    int32_t ScriptId = 0;  // selects the battle's skill handler
    std::string name;
    int32_t Job = 0;
    int32_t LimitLevel = 0;  // level at which it can be learned
    std::string icon;
    std::string skillPrefab;
    std::string skillAnimationTrigger;
    int32_t spawnAtPlayer = 0;  // 1: the effect starts at the caster
    int32_t isChildren = 0;
    int32_t penetrate = 0;       // 1: the projectile passes through
    int32_t oneHitPerEnemy = 0;  // 0: each enemy is hit once
    int32_t oneHitPerEnemyTime = 0;
    int32_t multipleHit = 0;
    int32_t repeatBullet = 0;
    int32_t SkillDistance = 0;
    int32_t manaCost = 0;
    int32_t castTime = 0;    // milliseconds
    int32_t skillDelay = 0;  // milliseconds
    int32_t coolDown = 0;    // milliseconds; 999999 shows no cooldown
    std::string description;
    std::string castEffect;
    std::string sendMsg;
    std::string whileAttack;  // "MeleeFwd", "Immobile" or "WalkFree"

    static constexpr auto Columns() {
        using E = Skill_CfgEntity;
        return std::make_tuple(&E::Id, &E::ScriptId, &E::name, &E::Job, &E::LimitLevel, &E::icon,
                               &E::skillPrefab, &E::skillAnimationTrigger, &E::spawnAtPlayer, &E::isChildren,
                               &E::penetrate, &E::oneHitPerEnemy, &E::oneHitPerEnemyTime, &E::multipleHit,
                               &E::repeatBullet, &E::SkillDistance, &E::manaCost, &E::castTime,
                               &E::skillDelay, &E::coolDown, &E::description, &E::castEffect, &E::sendMsg,
                               &E::whileAttack);
    }
    [[nodiscard]] std::string GetUrl() const { return "qelt/Icon/Skill_icon/" + icon; }
    [[nodiscard]] std::string GetPrefab() const { return "FX_new/FX_Prefab/" + skillPrefab; }
    // The resource path of the other skill picture.
    [[nodiscard]] std::string GetSpritePath() const { return "qelt/Icon/skill/" + icon; }
};
class Skill_CfgDBModel : public ColumnDBModel<Skill_CfgDBModel, Skill_CfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "Skill_Cfg"; }
    // The profession's skills in file order; null for a profession without skills.
    [[nodiscard]] const std::vector<const Skill_CfgEntity*>* GetJobSkills(int32_t job) const;

    std::map<int32_t, std::vector<const Skill_CfgEntity*>> jobSkills;

protected:
    void Init() override;
};

// The items that raise one skill from one level to the next.
struct SkillLevelUpCfgEntity : format::AbstractEntity {
    std::string name;
    int32_t Level = 0;  // the level this row raises from
    int32_t SkillID = 0;
    std::string NeedItem;  // "itemId:count" pieces, "|" between them

    std::vector<int32_t> itemIds;
    std::vector<int32_t> itemCounts;

    static constexpr auto Columns() {
        using E = SkillLevelUpCfgEntity;
        return std::make_tuple(&E::Id, &E::name, &E::Level, &E::SkillID, &E::NeedItem);
    }
    // Pieces of another shape are skipped; a part that is not a number fails the load.
    void Init() override;
};
class SkillLevelUpCfgDBModel : public ColumnDBModel<SkillLevelUpCfgDBModel, SkillLevelUpCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "SkillLevelUpCfg"; }
    // Null when the skill or the level is not in the table.
    [[nodiscard]] const SkillLevelUpCfgEntity* GetSkillLevelUpCfgEntity(int32_t skillId, int32_t lv) const;

    int32_t MaxLv = 0;  // highest Level of all rows

protected:
    void Init() override;

private:
    PairIndex<SkillLevelUpCfgEntity> byLevel_;  // skill id and level → row, the last one of a pair
};

}  // namespace arpg::gamedata
