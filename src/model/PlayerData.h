#pragma once
// The whole player record as the game server sends it on entering the game, with
// its entities. Created and owned by a GamePlayer; main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "model/EquipEntity.h"
#include "model/ItemEntity.h"
#include "model/MapEntity.h"
#include "model/PlayerEntity.h"
#include "model/RoleEntity.h"
#include "model/SkillEntity.h"
#include "model/StateEntity.h"
#include "net/transport/QvBuffer.h"

namespace arpg::gamedata {
struct mapEntity;
}

namespace arpg::model {

class BattleRole;
class GamePlayer;

class PlayerData {
public:
    // The state's dates start at the model clock (the client's) or at `now` (the server's).
    PlayerData();
    explicit PlayerData(runtime::DateTime now);

    // Wire, in order: PlayerEntity, RoleEntity, bag (i32 n, n EquipEntity), storage
    // (i32 n, n EquipEntity), StateEntity, items (i32 n, n ItemEntity), skills
    // (i32 n, n SkillEntity). There is no map block. Lists are emptied first.
    // A short or malformed record throws transport::MalformedPacket.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet, int32_t ver);

    // Lookups: first match, null when absent. getEquipById searches the bag (worn pieces
    // included), getEquipByIdFromStorage the storage.
    [[nodiscard]] ItemEntity* getItemByItemId(int32_t itemId) const;
    [[nodiscard]] EquipEntity* getEquipById(int64_t id) const;
    [[nodiscard]] EquipEntity* getEquipByIdFromStorage(int64_t id) const;
    [[nodiscard]] SkillEntity* getSkillById(int32_t skillId) const;
    // True when a piece with that id is in the bag or the storage.
    [[nodiscard]] bool HoldsEquipId(int64_t id) const;
    // The count of the first coin, gold or honour stack; 0 when there is none.
    [[nodiscard]] int64_t GetCoin() const;
    [[nodiscard]] int64_t GetGold() const;
    [[nodiscard]] int64_t GetRongYu() const;

    [[nodiscard]] RoleEntity& getMainRole() { return MainRoleEntity; }
    [[nodiscard]] const RoleEntity& getMainRole() const { return MainRoleEntity; }
    [[nodiscard]] PlayerEntity& getPlayerEntity() { return playerEntity; }
    [[nodiscard]] std::vector<std::unique_ptr<EquipEntity>>& getEquipEntities() { return equipEntities; }
    [[nodiscard]] std::vector<std::unique_ptr<EquipEntity>>& getStoryEntities() { return StoryEntities; }
    [[nodiscard]] std::vector<std::unique_ptr<ItemEntity>>& GetItems() { return itemEntities; }
    [[nodiscard]] MapEntity& getMapEntity() { return mapData; }
    // Runs the daily reset first.
    [[nodiscard]] StateEntity& getStateEntity();

    // The bag pieces the main role does not wear, in bag order.
    [[nodiscard]] std::vector<EquipEntity*> GetBagEquipEntities() const;
    // The stacks with a count other than 0 whose item row exists and is shown.
    [[nodiscard]] std::vector<ItemEntity*> GetNoEmptyItems() const;
    // Item id -> count of the stacks above 0; stacks of the same id add up.
    [[nodiscard]] std::map<int32_t, int64_t> getItemIdCountMap() const;
    [[nodiscard]] bool checkEquipInDress(int64_t id) const { return MainRoleEntity.checkEquipInDress(id); }
    // The main role when it wears exactly that bag piece on the piece's own part; else null.
    [[nodiscard]] RoleEntity* getRoleByEquipId(int64_t equipId);

    // Appends a piece to the bag. A piece with id 0, or one whose id is already held in the bag
    // or the storage, gets the next free id of the logged-in player's counter (nothing happens
    // without a logged-in player). A piece without an equipment row is logged and not added.
    // When isShow, toasts "获得" + the row's name in its quality colour. Returns the piece
    // added, or null.
    EquipEntity* addEquipEntity(std::unique_ptr<EquipEntity> piece, bool isShow);
    // The same with the player named: `numberer`'s counter numbers the piece and its events raise
    // the toast, so it needs no logged-in player (the server adds pieces this way).
    EquipEntity* addEquipEntity(std::unique_ptr<EquipEntity> piece, bool isShow, GamePlayer& numberer);
    // The counter's value, then advances it; under the process-wide lock.
    [[nodiscard]] int64_t GetNextItemId();
    // The next counter value that no bag or storage piece holds.
    [[nodiscard]] int64_t GetNextFreeItemId();
    ItemEntity* addItemEntity(std::unique_ptr<ItemEntity> item);
    // Take the piece out of the bag or the storage and hand it back (null when not there).
    std::unique_ptr<EquipEntity> removeEquipEntity(const EquipEntity* piece);
    std::unique_ptr<EquipEntity> removeEquipEntityStorage(const EquipEntity* piece);
    // Move a piece between the bag and the storage, keeping IsInStorage in step; false when
    // the piece is not where it should come from.
    bool moveEquipToStorage(int64_t id);
    bool moveEquipToBag(int64_t id);

    // A skill the role may learn: its Skill_Cfg row exists, is of the role's profession and
    // the role has its level. The existing record, else a new one at level 1; null otherwise.
    SkillEntity* createSkill(const RoleEntity& role, int32_t itemId);
    [[nodiscard]] static const gamedata::mapEntity* getBattleMap(int32_t mapId);
    // The state's current map, or the smallest map id when none is set.
    [[nodiscard]] const gamedata::mapEntity* getCurBattleMap();
    void CheckData() {}
    // A new fighter of the main role, with the worn pieces of the bag and the learnt skills.
    [[nodiscard]] std::unique_ptr<BattleRole> getBattleRole();

    GamePlayer* player = nullptr;  // never set on the client
    PlayerEntity playerEntity;
    RoleEntity MainRoleEntity;
    std::vector<std::unique_ptr<EquipEntity>> equipEntities;  // the bag, worn pieces included
    std::vector<std::unique_ptr<EquipEntity>> StoryEntities;  // the storage
    std::vector<std::unique_ptr<ItemEntity>> itemEntities;
    StateEntity stateEntity;
    int64_t ItemId = 30'000'000;  // next client-made equipment id
    MapEntity mapData;
    std::vector<std::unique_ptr<SkillEntity>> skillEntities;

    // Guards the read-and-advance of every PlayerData's ItemId, should ids ever be drawn
    // off the main thread.
    static std::mutex _lockObj;
};

}  // namespace arpg::model
