#pragma once
// One fighter's combat state for one fight: a copy of its RoleInfo attributes plus what changes
// while it fights (life, mana, buffs, skill cool-downs). Made by the battle (or the offline
// estimate) from a shared RoleInfo; owned by whoever made it. Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/BattleBuff.h"
#include "model/Const.h"
#include "model/RoleAttribute.h"
#include "model/RoleInfo.h"

namespace arpg::gamedata {
struct Skill_CfgEntity;
}

namespace arpg::model {

class BattleRole {
public:
    using BuffList = std::vector<std::unique_ptr<BattleBuff>>;

    // Keeps the description (a null one counts as an empty description) and runs init().
    explicit BattleRole(std::shared_ptr<const RoleInfo> info);
    // Only the player id; the description stays empty.
    explicit BattleRole(int32_t id);
    BattleRole(const BattleRole&) = delete;
    BattleRole& operator=(const BattleRole&) = delete;

    // Level, escape rounds, the monster's speed and rage from its MonsterCfg row, then the
    // description's attributes and skill bonuses; full life and mana.
    void init();

    // Clamped to 0 .. the stored HP attribute (buffs play no part); at 0 the fighter is dead.
    void setHp(int64_t value);
    // Clamped to 0 .. the MP attribute with buffs.
    void setMp(int64_t value);
    int32_t updateState();
    [[nodiscard]] bool isAlive() const;

    // The attribute with the effects of the running buffs: armour (5 up, 8 down), damage
    // (9 up, 7 down) and mana (10); any other attribute as stored.
    [[nodiscard]] int64_t getAttrValue(Const::attr attr) const;
    void setAttrValue(Const::attr attr, int32_t value) { attribute.set(attr, value); }

    [[nodiscard]] bool checkBuffValid(Const::buff buffId) const { return getBuff(buffId) != nullptr; }
    // The first running buff of that id; null when there is none.
    [[nodiscard]] BattleBuff* getBuff(Const::buff buffId) const;
    // The running visible buffs in list order.
    [[nodiscard]] std::vector<const BattleBuff*> getShowBuffs() const;
    // Null when the buff table has no row for the id. The first buff whose id equals the row's
    // type is refreshed to `seconds` (and stacked once more with overlap); otherwise a new buff
    // is appended. The caller writes its arguments into the buff returned. Despite its name,
    // `seconds` is in milliseconds, the unit of every buff time.
    BattleBuff* attachBuff(Const::buff buffId, int32_t seconds, bool overlap);
    void overlapBuff(int32_t buffId, int32_t overlap);
    bool removeBuff(Const::buff buffId);
    // Removes every buff whose row marks it harmful (gain 0); buffs without a row stay.
    bool removeDebuff();
    // Running buffs lose dt milliseconds and are counted; the others are removed, so one that runs
    // out here goes on the next call.
    int32_t decreaseBuffRound(float dt);

    // The skill's learnt level plus its bonus levels and the all-skill bonuses; 0 when the
    // fighter lacks the skill.
    [[nodiscard]] int32_t GetSkillLv(int32_t skillId) const;
    // Creates a missing cool-down entry (usable at once); else usable once its end is passed.
    bool canUseSkill(int32_t skillId, int32_t curRound);
    bool beginSkillCd(int32_t cool, const gamedata::Skill_CfgEntity* row, int32_t curRound);
    // The basic attack of the description's RoleCfg row, looked up once; null when absent.
    [[nodiscard]] const gamedata::Skill_CfgEntity* GetNomarl_Skill_CfgEntity();

    [[nodiscard]] int32_t getPlayerId() const { return playerId; }
    [[nodiscard]] int32_t getPos() const { return pos; }
    void setPos(int32_t value) { pos = value; }
    [[nodiscard]] int32_t getLevel() const { return level; }
    [[nodiscard]] int64_t getMaxHp() const { return maxHp; }
    [[nodiscard]] int64_t getHp() const { return hp; }
    [[nodiscard]] int64_t getMaxMp() const { return maxMP; }
    [[nodiscard]] int64_t getMp() const { return mp; }
    [[nodiscard]] int32_t getState() const { return state; }
    void setState(int32_t value) { state = value; }
    [[nodiscard]] int32_t getKillEnemyNum() const { return killEnemyNum; }
    void setKillEnemyNum(int32_t value) { killEnemyNum = value; }
    [[nodiscard]] int32_t getBattleScore() const { return battleScore; }
    void setBattleScore(int32_t value) { battleScore = value; }
    [[nodiscard]] int32_t getEscapeRound() const { return escapeRound; }
    [[nodiscard]] const std::shared_ptr<const RoleInfo>& getRoleInfo() const { return roleInfo; }
    [[nodiscard]] BuffList& getBuffs() { return buffs; }
    void setBuffs(BuffList value) { buffs = std::move(value); }
    [[nodiscard]] int32_t getRageRound() const { return rageRound; }
    [[nodiscard]] float getRageAddition() const { return rageAddition; }
    [[nodiscard]] Const::roleType getRoleType() const { return roleInfo->RoleType; }
    [[nodiscard]] const std::vector<RoleSkill>& getBattleSkills() const { return roleInfo->SkillsList; }
    [[nodiscard]] const RoleAttribute& getAttribute() const { return attribute; }
    [[nodiscard]] RoleAttribute& getAttribute() { return attribute; }
    [[nodiscard]] float getSpeedAttack() const { return SpeedAttack; }
    void setSpeedAttack(float value) { SpeedAttack = value; }
    [[nodiscard]] float getBlockChance() const { return BlockChance; }
    void setBlockChance(float value) { BlockChance = value; }

    std::string BattleRoleName;
    int32_t playerType = 0;
    bool IsPlayer = false;
    bool IsBoss = false;
    int32_t playerId = 0;
    int32_t pos = 0;
    int32_t level = 0;
    int64_t hp = 0;
    int64_t maxHp = 0;
    int64_t mp = 0;
    int64_t maxMP = 0;
    int32_t state = 0;  // BattleType::personState: 0 fighting, 2 dead
    int32_t escapeRound = 0;
    int32_t killEnemyNum = 0;
    int32_t battleScore = 0;
    int32_t rageRound = 0;
    float rageAddition = 0;
    BuffList buffs;
    std::map<int32_t, int32_t> skillCds;  // skill id -> the round its cool-down ends
    const gamedata::Skill_CfgEntity* Nomarl_Skill_CfgEntity = nullptr;
    std::shared_ptr<const RoleInfo> roleInfo;
    RoleAttribute attribute;
    float SpeedAttack = 1;
    float BlockChance = 0;
};

}  // namespace arpg::model
