#pragma once
// The facade of one player that the rest of the client talks to: balances (item stacks),
// items, experience and level with the skill unlocks, fight power. Owns its PlayerData; the
// logged-in player and the arena opponent live in UserData. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/PlayerData.h"
#include "model/PlayerEvents.h"

namespace arpg::model {

class GamePlayer {
public:
    GamePlayer();
    // A new player whose dates start at `now` instead of the model clock's.
    explicit GamePlayer(runtime::DateTime now);
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    // A new player filled from a whole player record, with every piece's and the main role's
    // totals computed. Throws transport::MalformedPacket on a short or malformed record, so
    // the caller keeps the player it had.
    [[nodiscard]] static std::unique_ptr<GamePlayer> ReadPlayer(transport::QvBuffer& packet);
    // The same starting from `now` rather than the model clock: for a thread that must not
    // read the client's clock (every date of a whole record comes from the record).
    [[nodiscard]] static std::unique_ptr<GamePlayer> ReadPlayer(transport::QvBuffer& packet,
                                                                runtime::DateTime now);
    // The totals of every storage and bag piece, then the main role's.
    void refreshAllAttribute();

    // Balances are new totals from the server: each overwrites its stack, or adds one.
    void setCoin(int64_t coin);
    void setGold(int64_t gold);
    void setRongYu(int64_t coin);
    void setRongLian(int64_t coin);
    // Gains; 0 or less does nothing. The coin stack is made without an item-table check.
    void increaseCoin(int64_t coin, std::string_view src = {});
    void increaseGold(int32_t gold, std::string_view src = {});
    // Adds to the stack, or appends one when the item table has the row; null when the count
    // is 0 or less or the row is missing.
    ItemEntity* increaseTools(int32_t itemId, int64_t itemCount, std::string_view src = {},
                              bool isCheck = false);
    // Null when the stack is short; a negative count or a missing stack changes nothing and
    // gives the stack as it is (null when absent).
    ItemEntity* consumeTools(int32_t itemId, int64_t itemCount);
    [[nodiscard]] bool consumeCoin(int64_t coin);
    // True only when gold > 0 and the balance covered it (then it is taken).
    [[nodiscard]] bool consumeGold(int64_t gold, std::string_view src = {});
    [[nodiscard]] int64_t getCoin() const;
    [[nodiscard]] int64_t getGold() const;
    [[nodiscard]] int64_t GetRongYu() const;
    [[nodiscard]] int64_t getSmeltValue() const;

    [[nodiscard]] int32_t getId() const { return playerData.playerEntity.Id; }
    [[nodiscard]] const std::string& getName() const { return playerData.playerEntity.name; }
    // The player and the main role carry the same name.
    void setName(std::string_view name);
    [[nodiscard]] int32_t getLevel() const { return playerData.MainRoleEntity.level; }
    [[nodiscard]] int64_t getExp() const { return playerData.MainRoleEntity.exp; }
    [[nodiscard]] int32_t getProf() const { return playerData.MainRoleEntity.profession; }
    [[nodiscard]] PlayerData& getPlayerData() { return playerData; }
    [[nodiscard]] const PlayerData& getPlayerData() const { return playerData; }

    // Experience always arrives as a gain. Each level's requirement (roleLevelExp) is taken in
    // turn up to MaxLevel; at MaxLevel the remainder stays as exp. A level-up unlocks skills
    // and raises one level-up event (the hub refreshes on it), from the first to the last level.
    void increaseExp(int64_t exp);
    // Adds levels, capped at MaxLevel.
    void increaseLevel(int32_t level);
    void notifyLevelUp(int32_t oldLevel, int32_t curLevel);
    // Learns the profession's normal attack and skills that the level allows, then drops empty
    // skill records.
    void CheckSkill();

    // Fight power of the main role's totals plus level × 5 × the levels of each learnt skill
    // (its own level and bonuses, the all-skill bonuses). 32-bit arithmetic.
    [[nodiscard]] static int64_t getFightValue(const PlayerData& data);

    // False when the main role wears the piece or the bag has none of that id; else removes it.
    bool consumeEquip(int64_t id);
    // The ids that were not removed, in order.
    std::vector<int64_t> consumeEquip(const std::vector<int64_t>& ids);
    // Duplicate ids in the storage and in the bag (each earlier position with the same id
    // counts); refreshes every bag piece's totals.
    int32_t CheckEquip(int32_t accountId);

    std::string GameName;
    uint64_t Atk = 0;
    uint64_t Hp = 0;
    PlayerData playerData;
    bool isAdVip = false;
    // Empty unless this is the client's logged-in player.
    PlayerEvents events;
};

}  // namespace arpg::model
