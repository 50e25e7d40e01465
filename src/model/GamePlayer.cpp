/*
 * Changes one player's state and keeps what derives from it in step. ReadPlayer fills the data
 * first and computes totals afterwards. Coin, gold and the other balances are ordinary item stacks
 * found by item id, so setters, gains, costs and getters all work on the same itemCount. Both ways
 * of gaining levels end in notifyLevelUp, which learns skills and then raises the event.
 * getFightValue reads the role's stored totals without rebuilding them, so a refresh has to come
 * first.
 */
#include "model/GamePlayer.h"

#include <algorithm>
#include <exception>

#include "gamedata/ItemTables.h"
#include "gamedata/RoleTables.h"
#include "model/EquipUtil.h"
#include "model/PlayerUtil.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"

namespace arpg::model {

namespace {

// Sums in 32 bits with wrap-around, as the fight power is defined.
int32_t Wrap32(int64_t value) {
    // Going through unsigned keeps the low 32 bits: 2147483648 comes out as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

GamePlayer::GamePlayer() = default;

GamePlayer::GamePlayer(runtime::DateTime now) : playerData(now) {}

std::unique_ptr<GamePlayer> GamePlayer::ReadPlayer(transport::QvBuffer& packet) {
    auto player = std::make_unique<GamePlayer>();
    // If reading throws, the half-filled player is destroyed with its unique_ptr and nobody
    // receives it.
    player->playerData.ReadData(packet);
    player->refreshAllAttribute();
    return player;
}

std::unique_ptr<GamePlayer> GamePlayer::ReadPlayer(transport::QvBuffer& packet, runtime::DateTime now) {
    auto player = std::make_unique<GamePlayer>(now);
    player->playerData.ReadData(packet);
    player->refreshAllAttribute();
    return player;
}

void GamePlayer::refreshAllAttribute() {
    for (auto& piece : playerData.StoryEntities)
        (void)EquipUtil::refreshAttribute(piece.get());
    for (auto& piece : playerData.equipEntities)
        (void)EquipUtil::refreshAttribute(piece.get());
    // The role comes last, so its refresh runs after the piece sets were rebuilt.
    PlayerUtil::refreshAttribute(this, playerData.MainRoleEntity);
}

void GamePlayer::setCoin(int64_t coin) {
    if (ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::CoinId)) {
        // An existing stack takes the total as given, 0 included. Without a stack, a total of 0 or
        // less creates nothing, because increaseCoin ignores it.
        stack->itemCount = coin;
    } else {
        increaseCoin(coin);
    }
}

void GamePlayer::setGold(int64_t gold) {
    if (ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::GoldId)) {
        // This path goes through increaseTools, so no stack appears when the item table lacks the
        // gold row; coins have no such condition.
        stack->itemCount = gold;
    } else if (gold > 0) {
        (void)increaseTools(SysBasicCfg::GoldId, gold);
    }
}

void GamePlayer::setRongYu(int64_t coin) {
    if (ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::RongYuId)) {
        stack->itemCount = coin;
    } else {
        (void)increaseTools(SysBasicCfg::RongYuId, coin);
    }
}

void GamePlayer::setRongLian(int64_t coin) {
    if (ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::RongLianId)) {
        stack->itemCount = coin;
    } else {
        (void)increaseTools(SysBasicCfg::RongLianId, coin);
    }
}

void GamePlayer::increaseCoin(int64_t coin, std::string_view /*src*/) {
    if (coin <= 0) return;
    if (ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::CoinId)) {
        stack->itemCount += coin;
    } else {
        playerData.addItemEntity(std::make_unique<ItemEntity>(SysBasicCfg::CoinId, coin));
    }
}

void GamePlayer::increaseGold(int32_t gold, std::string_view /*src*/) {
    if (gold > 0) (void)increaseTools(SysBasicCfg::GoldId, gold);
}

ItemEntity* GamePlayer::increaseTools(int32_t itemId, int64_t itemCount, std::string_view /*src*/,
                                      bool /*isCheck*/) {
    if (itemCount <= 0 || itemId <= 0) return nullptr;
    // The table is asked before the stack, so a gain for an id without a row is dropped even when
    // the player already holds that item.
    if (!gamedata::itemCfgDBModel::Instance().Get(itemId)) return nullptr;
    if (ItemEntity* stack = playerData.getItemByItemId(itemId)) {
        stack->itemCount += itemCount;
        return stack;
    }
    return playerData.addItemEntity(std::make_unique<ItemEntity>(itemId, itemCount));
}

ItemEntity* GamePlayer::consumeTools(int32_t itemId, int64_t itemCount) {
    ItemEntity* stack = playerData.getItemByItemId(itemId);
    if (!stack || itemCount < 0) return stack;
    // A cost is paid in full or not at all. A stack brought down to exactly 0 stays in the list,
    // and later gains add to it.
    if (stack->itemCount < itemCount) return nullptr;
    stack->itemCount -= itemCount;
    return stack;
}

bool GamePlayer::consumeCoin(int64_t coin) {
    ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::CoinId);
    // A cost of 0 is refused as well, so callers with a free action must not rely on a true result
    // here.
    if (coin <= 0 || !stack || stack->itemCount < coin) return false;
    stack->itemCount -= coin;
    return true;
}

// The test on gold is needed because consumeTools hands back an untouched stack for a negative
// count, which would read as a successful payment.
bool GamePlayer::consumeGold(int64_t gold, std::string_view /*src*/) {
    // consumeTools gives null both for a missing stack and a short one.
    return gold > 0 && consumeTools(SysBasicCfg::GoldId, gold) != nullptr;
}

int64_t GamePlayer::getCoin() const {
    const ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::CoinId);
    return stack ? stack->itemCount : 0;
}

int64_t GamePlayer::getGold() const {
    const ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::GoldId);
    return stack ? stack->itemCount : 0;
}

int64_t GamePlayer::GetRongYu() const {
    const ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::RongYuId);
    return stack ? stack->itemCount : 0;
}

int64_t GamePlayer::getSmeltValue() const {
    const ItemEntity* stack = playerData.getItemByItemId(SysBasicCfg::RongLianId);
    return stack ? stack->itemCount : 0;
}

void GamePlayer::setName(std::string_view name) {
    playerData.playerEntity.name = std::string(name);
    playerData.MainRoleEntity.name = std::string(name);
}

void GamePlayer::increaseExp(int64_t exp) {
    if (exp <= 0) return;
    RoleEntity& role = playerData.MainRoleEntity;
    const auto& levels = gamedata::roleLevelExpDBModel::Instance();
    // A stored level below 1 is treated as level 1, because the table walk starts from this
    // number.
    const int32_t oldLevel = std::max(1, role.level);
    // The total includes the experience already held towards the next level.
    int64_t total = exp + role.exp;
    int32_t id = oldLevel;
    while (id < levels.getMaxLevel()) {
        const auto* row = levels.Get(id);
        if (!row) {
            // A hole in the level table: stop at the level reached and keep the rest as exp.
            runtime::LogError("roleLevelExp has no row for level {}; experience stays at level {}", id, id);
            break;
        }
        // Reaching the requirement exactly is enough. With requirements of 100 and 200 for levels
        // 1 and 2, 50 held plus 300 gained leaves 250 at level 2, then 50 at level 3.
        if (total < row->exp) break;
        total -= row->exp;
        ++id;
    }
    // Experience and level are both stored before the notice goes out, so listeners read the new
    // state.
    role.exp = total;
    role.level = id;
    if (id > oldLevel) notifyLevelUp(oldLevel, id);
}

void GamePlayer::increaseLevel(int32_t level) {
    if (level <= 0) return;
    RoleEntity& role = playerData.MainRoleEntity;
    const int32_t old = role.level;
    const int32_t maxLevel = gamedata::roleLevelExpDBModel::Instance().getMaxLevel();
    // The sum is made in 64 bits so that a huge gain meets the cap instead of overflowing.
    // Experience is left as it was.
    role.level = static_cast<int32_t>(std::min<int64_t>(int64_t(old) + level, maxLevel));
    notifyLevelUp(old, role.level);
}

void GamePlayer::notifyLevelUp(int32_t oldLevel, int32_t curLevel) {
    // At the level cap increaseLevel arrives here with equal levels, and no event is raised.
    if (oldLevel >= curLevel) return;
    // The level change stands whatever the follow-ups do.
    try {
        // Skills come first so that listeners find the new ones in place. If learning throws, the
        // event is skipped and only the log tells of it.
        CheckSkill();
        events.RaiseLevelUp(oldLevel, curLevel);
    } catch (const std::exception& e) {
        runtime::LogError("level-up {} -> {}: {}", oldLevel, curLevel, e.what());
    }
}

void GamePlayer::CheckSkill() {
    RoleEntity& role = playerData.MainRoleEntity;
    // Without a role row nothing is learnt, but the cleanup below still runs.
    if (const auto* row = role.getRoleCfg()) {
        (void)playerData.createSkill(role, row->NSkillId);
        for (int32_t skillId : row->skillIds)
            (void)playerData.createSkill(role, skillId);
    }
    auto& skills = playerData.skillEntities;
    // Null entries go too, and the remaining skills keep their order.
    skills.erase(
        std::remove_if(skills.begin(), skills.end(), [](const auto& s) { return !s || s->skillId == 0; }),
        skills.end());
}

int64_t GamePlayer::getFightValue(const PlayerData& data) {
    const RoleEntity& role = data.MainRoleEntity;
    const RoleAttribute& attr = role.attribute;
    int64_t allSkills = 0;
    // These bonuses are summed once and then count in full for each learnt skill.
    for (int32_t key : RoleAttribute::kAllSkillKeys)
        allSkills += attr.GetSkillLv(key);
    int32_t f = PlayerUtil::calcFightValue(attr);
    for (const auto& skill : data.skillEntities) {
        if (!skill) continue;
        // At role level 10, a skill of level 3 with a bonus of 1 and all-skill bonuses of 2 adds
        // 50 × 6 = 300.
        const int64_t levels = int64_t(skill->skillLevel) + attr.GetSkillLv(skill->skillId) + allSkills;
        // Wrapping happens at each step, not just on the final sum, so the running value stays a
        // 32-bit one.
        f = Wrap32(int64_t(f) + int64_t(Wrap32(int64_t(role.level) * 5)) * levels);
    }
    return f;
}

bool GamePlayer::consumeEquip(int64_t id) {
    // Worn pieces can be in the bag list as well, so this test must come before the removal.
    if (playerData.MainRoleEntity.checkEquipInDress(id)) return false;
    return playerData.removeEquipEntity(playerData.getEquipById(id)) != nullptr;
}

std::vector<int64_t> GamePlayer::consumeEquip(const std::vector<int64_t>& ids) {
    std::vector<int64_t> kept;
    for (int64_t id : ids) {
        // An id listed twice is removed the first time and reported as kept the second, unless the
        // bag holds another piece with that id.
        if (!consumeEquip(id)) kept.push_back(id);
    }
    return kept;
}

int32_t GamePlayer::CheckEquip(int32_t /*accountId*/) {
    auto duplicates = [](const std::vector<std::unique_ptr<EquipEntity>>& list) {
        int32_t count = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                // Pairs are counted, not pieces: three pieces sharing an id add 0 + 1 + 2 = 3.
                if (list[i] && list[j] && list[i]->Id == list[j]->Id) ++count;
            }
        }
        return count;
    };
    // Each list is checked on its own, so an id present in both storage and bag adds nothing.
    const int32_t count = duplicates(playerData.StoryEntities) + duplicates(playerData.equipEntities);
    for (auto& piece : playerData.equipEntities)
        (void)EquipUtil::refreshAttribute(piece.get());
    return count;
}

}  // namespace arpg::model
