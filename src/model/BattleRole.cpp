/*
 * Keeps the state of one fighter in a real-time battle: attributes, health, mana, buffs and skill
 * cooldowns. init copies the numbers out of the shared, read-only RoleInfo, and the battle then
 * changes only the fighter's own copy. Skills attach buffs, getAttrValue works the running ones
 * into an attribute whenever it is read, and decreaseBuffRound ages them and drops the expired
 * ones. Because no buffed value is stored, removing a buff needs no undo step.
 */
#include "model/BattleRole.h"

#include <algorithm>
#include <utility>

#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "model/BattleType.h"
#include "platform/runtime/Numbers.h"

namespace arpg::model {

namespace {

// A missing info becomes an empty one, so the methods below can read roleInfo without a null
// check.
std::shared_ptr<const RoleInfo> OrEmpty(std::shared_ptr<const RoleInfo> info) {
    return info ? std::move(info) : std::make_shared<const RoleInfo>();
}

int32_t Arg1(const BattleBuff* buff) {
    return buff ? buff->buffArg1 : 0;
}
int32_t Arg2(const BattleBuff* buff) {
    return buff ? buff->buffArg2 : 0;
}

// v + trunc32(v × 0.0001 × rate + flat), the sum in float as the stored rules have it.
int64_t WithRate(int64_t value, int32_t rate, int32_t flat) {
    // The rate is in 1/10000: value 10000 with rate 2000 and flat 50 gives 10000 + 2000 + 50 =
    // 12050.
    const float r = static_cast<float>(value) * 0.0001f;
    return value + runtime::ToInt32(r * static_cast<float>(rate) + static_cast<float>(flat));
}

}  // namespace

BattleRole::BattleRole(std::shared_ptr<const RoleInfo> info) : roleInfo(OrEmpty(std::move(info))) {
    init();
}

// Does not run init, so health, mana and attributes are not filled from a RoleInfo.
BattleRole::BattleRole(int32_t id) : playerId(id), roleInfo(OrEmpty(nullptr)) {}

void BattleRole::init() {
    level = roleInfo->Level;
    escapeRound = 99;
    if (roleInfo->RoleType == Const::roleType::MONSTER) {
        // Stays in force when the monster has no table row; only a row marked as boss lowers it to
        // 0.4.
        SpeedAttack = 0.6f;
        if (const auto* row = gamedata::MonsterCfgDBModel::Instance().Get(roleInfo->itemId)) {
            rageRound = row->getRageRound();
            rageAddition = row->getRageAddition();
            if (row->isBoss > 0) SpeedAttack = 0.4f;
        }
    }
    for (const auto& [id, value] : roleInfo->attribute.getAttrMap())
        attribute.add(id, value);
    for (const auto& [skillId, levels] : roleInfo->attribute.getSkillMap())
        attribute.addSkill(skillId, levels);
    // Must follow the copying above, since the starting health and mana are read from the
    // fighter's own attributes.
    hp = maxHp = attribute.getValue(Const::attr::HP);
    mp = maxMP = attribute.getValue(Const::attr::MP);
}

void BattleRole::setHp(int64_t value) {
    // With an HP attribute of 500, 700 is stored as 500 and -20 as 0. Reaching 0 also marks the
    // fighter dead, and a later heal does not reset that state, so isAlive stays false.
    hp = std::min(std::max<int64_t>(value, 0), attribute.getValue(Const::attr::HP));
    if (hp <= 0) state = static_cast<int32_t>(BattleType::personState::PERSON_DEAD);
}

void BattleRole::setMp(int64_t value) {
    // The cap includes the mana buff: base 200 with a buff of 50 allows 250. When the buff ends,
    // mana above the base stays until the next setMp.
    mp = std::min(std::max<int64_t>(value, 0), getAttrValue(Const::attr::MP));
}

int32_t BattleRole::updateState() {
    if (hp <= 0) state = static_cast<int32_t>(BattleType::personState::PERSON_DEAD);
    return state;
}

bool BattleRole::isAlive() const {
    return hp > 0 && state == static_cast<int32_t>(BattleType::personState::PERSON_FIGHT);
}

int64_t BattleRole::getAttrValue(Const::attr attr) const {
    const int64_t value = attribute.getValue(attr);
    switch (attr) {
        case Const::attr::ARMOR: {
            const BattleBuff* up = getBuff(Const::buff::护甲);
            const BattleBuff* down = getBuff(Const::buff::减护甲);
            return WithRate(value, Arg1(up) - Arg1(down), Arg2(up) - Arg2(down));
        }
        case Const::attr::MINDMG:
        case Const::attr::MAXDMG: {
            const BattleBuff* up = getBuff(Const::buff::召唤加强);
            const BattleBuff* down = getBuff(Const::buff::减攻击);
            // The strengthening buff has no flat part here. Damage 10000 with rates 3000 up and
            // 1000 down and a flat cut of 50 gives 10000 + 2000 - 50 = 11950.
            return WithRate(value, Arg1(up) - Arg1(down), -Arg2(down));
        }
        case Const::attr::MP:
            return value + Arg1(getBuff(Const::buff::法力值));
        default:
            return value;
    }
}

BattleBuff* BattleRole::getBuff(Const::buff buffId) const {
    for (const auto& buff : buffs) {
        // Expired buffs may still be in the list, so they are skipped here and stop affecting
        // attributes at once. The pointer is good only until that buff is removed.
        if (buff->buffId == buffId && buff->isValid()) return buff.get();
    }
    return nullptr;
}

std::vector<const BattleBuff*> BattleRole::getShowBuffs() const {
    std::vector<const BattleBuff*> shown;
    for (const auto& buff : buffs) {
        if (buff->isValid() && buff->visible) shown.push_back(buff.get());
    }
    return shown;
}

BattleBuff* BattleRole::attachBuff(Const::buff buffId, int32_t seconds, bool overlap) {
    const auto* row = gamedata::buffDBModel::Instance().Get(static_cast<int32_t>(buffId));
    if (!row) return nullptr;
    // The search compares the buff's id with the row's type, as the stored rules do; the
    // tables give every row a type equal to its id, so the two cannot differ in practice.
    for (const auto& buff : buffs) {
        if (static_cast<int32_t>(buff->buffId) == row->type) {
            // Replaces the time left instead of adding to it, so a refresh can shorten a buff and
            // also revives an expired one still in the list. Despite its name, `seconds` is stored
            // unconverted in a field counted in milliseconds. buffRoundMax and the arguments keep
            // their old values.
            buff->buffRound = static_cast<float>(seconds);
            if (overlap) ++buff->overlap;
            return buff.get();
        }
    }
    auto added = std::make_unique<BattleBuff>(buffId, row->type, seconds);
    added->visible = row->visible > 0;
    buffs.push_back(std::move(added));
    // A new buff's arguments are all 0; the caller sets them through this pointer.
    return buffs.back().get();
}

void BattleRole::overlapBuff(int32_t buffId, int32_t overlap) {
    const auto* row = gamedata::buffDBModel::Instance().Get(buffId);
    if (!row) return;
    for (const auto& buff : buffs) {
        if (static_cast<int32_t>(buff->buffId) == row->type) {
            buff->overlap += overlap;
            return;
        }
    }
}

bool BattleRole::removeBuff(Const::buff buffId) {
    // Matches expired buffs too, unlike getBuff.
    auto it = std::find_if(buffs.begin(), buffs.end(), [&](const auto& b) { return b->buffId == buffId; });
    if (it == buffs.end()) return false;
    buffs.erase(it);
    return true;
}

bool BattleRole::removeDebuff() {
    auto& table = gamedata::buffDBModel::Instance();
    std::erase_if(buffs, [&](const auto& buff) {
        const auto* row = table.Get(static_cast<int32_t>(buff->buffId));
        // A buff without a table row is kept. The result is true even when nothing was removed.
        return row && row->gain == 0;
    });
    return true;
}

int32_t BattleRole::decreaseBuffRound(float dt) {
    int32_t running = 0;
    std::erase_if(buffs, [&](const auto& buff) {
        if (!buff->isValid()) return true;
        // A buff that runs out here is still counted and leaves on the next call: 100 ms left and
        // a dt of 150 gives -50, counted now, erased next time.
        buff->decreaseRound(dt);
        ++running;
        return false;
    });
    return running;
}

int32_t BattleRole::GetSkillLv(int32_t skillId) const {
    const RoleSkill* skill = roleInfo->GetSkill(skillId);
    // Attribute bonuses do not grant a skill the role lacks. For one it has, level 3 with a bonus
    // of 2 and all-skill bonuses totalling 1 gives 6.
    if (!skill) return 0;
    int32_t levels = skill->SkillLevel + attribute.GetSkillLv(skillId);
    for (int32_t key : RoleAttribute::kAllSkillKeys)
        levels += attribute.GetSkillLv(key);
    return levels;
}

bool BattleRole::canUseSkill(int32_t skillId, int32_t curRound) {
    // The first query for a skill records 0 and allows it; later queries compare with the stored
    // round.
    auto [it, created] = skillCds.try_emplace(skillId, 0);
    return created || it->second < curRound;
}

bool BattleRole::beginSkillCd(int32_t cool, const gamedata::Skill_CfgEntity* row, int32_t curRound) {
    if (!row) return false;
    // Stores the last blocked round: cool 3 begun in round 5 stores 8, and canUseSkill allows the
    // skill again from round 9.
    skillCds[row->Id] = cool + curRound;
    return true;
}

const gamedata::Skill_CfgEntity* BattleRole::GetNomarl_Skill_CfgEntity() {
    // Only a found row is cached; after a failed lookup the next call tries again.
    if (!Nomarl_Skill_CfgEntity) {
        if (const auto* role = gamedata::RoleCfgDBModel::Instance().Get(roleInfo->roleId))
            Nomarl_Skill_CfgEntity = gamedata::Skill_CfgDBModel::Instance().Get(role->NSkillId);
    }
    return Nomarl_Skill_CfgEntity;
}

}  // namespace arpg::model
