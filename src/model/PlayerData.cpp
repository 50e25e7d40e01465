/*
 * Keeps the player's record and the lookups, additions and moves over its lists. The vectors own
 * their entries, and the lookups lend raw pointers that last until the entry is removed or the
 * record is read again. New pieces enter through addEquipEntity, which settles an id unused in bag
 * and storage before storing them; moves between the two lists transfer ownership and keep the id.
 * Id counters are advanced under one static mutex.
 */
#include "model/PlayerData.h"

#include <algorithm>
#include <limits>

#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"
#include "model/BuilderUtil.h"
#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/runtime/Log.h"
#include "protocol/MessageReader.h"

namespace arpg::model {

namespace {

template <typename T>
void ReadList(protocol::MessageReader& in, std::vector<std::unique_ptr<T>>& list, int32_t minSize,
              const char* what) {
    // Reading replaces the list, so pointers handed out from its earlier contents end here.
    list.clear();
    const int32_t count = in.ReadCount(minSize, what);
    for (int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<T>();
        entry->ReadData(in.Buffer());
        list.push_back(std::move(entry));
    }
}

template <typename T>
void WriteList(transport::QvBuffer& packet, const std::vector<std::unique_ptr<T>>& list) {
    packet.Write(static_cast<int32_t>(list.size()));
    for (const auto& entry : list)
        entry->WriteData(packet);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum can overflow only when both operands have the same sign, so the sign of b alone
        // tells which end was passed.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

// Lookups take the first stack of an id, so a second stack of the same id would be invisible
// to every balance and count: its count goes into the first one instead.
void MergeDuplicateStacks(std::vector<std::unique_ptr<ItemEntity>>& items) {
    std::map<int32_t, ItemEntity*> first;
    // `keep` marks where the next surviving stack goes. Stacks 7×5, 9×1, 7×3 end as 7×8, 9×1, with
    // the order of first appearance preserved.
    auto keep = items.begin();
    for (auto it = items.begin(); it != items.end(); ++it) {
        // The map stores addresses of the entities themselves, which stay put while the owning
        // pointers are shifted down the vector.
        auto [pos, inserted] = first.emplace((*it)->itemId, it->get());
        if (!inserted) {
            runtime::LogWarn("player record: item {} has a second stack of {}; merged into the first",
                             (*it)->itemId, (*it)->itemCount);
            pos->second->itemCount = SaturatingAdd(pos->second->itemCount, (*it)->itemCount);
            continue;
        }
        if (keep != it) *keep = std::move(*it);
        ++keep;
    }
    items.erase(keep, items.end());
}

template <typename T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T* entry) {
    // Entries are matched by address, not by id. A null `entry` gives null back, so callers can
    // pass a failed lookup straight in.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == entry; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<T> out = std::move(*it);
    list.erase(it);
    return out;
}

EquipEntity* FindPiece(const std::vector<std::unique_ptr<EquipEntity>>& list, int64_t id) {
    for (const auto& piece : list) {
        if (piece && piece->Id == id) return piece.get();
    }
    return nullptr;
}

}  // namespace

std::mutex PlayerData::_lockObj;

PlayerData::PlayerData() = default;
PlayerData::PlayerData(runtime::DateTime now) : stateEntity(now) {}

void PlayerData::ReadData(transport::QvBuffer& packet) {
    // The reader and the entities' own ReadData calls consume the same buffer in turn, so the
    // order of these statements is the wire layout and has to match WriteData.
    protocol::MessageReader in(packet);
    playerEntity.ReadData(packet);
    MainRoleEntity.ReadData(packet);
    ReadList(in, equipEntities, EquipEntity::kRecordSize, "bag");
    ReadList(in, StoryEntities, EquipEntity::kRecordSize, "storage");
    stateEntity.ReadData(packet);
    ReadList(in, itemEntities, 12, "item");
    ReadList(in, skillEntities, 8, "skill");
    // Merging has to wait until the item list is complete, and it runs only on reading;
    // addItemEntity does not repeat it.
    MergeDuplicateStacks(itemEntities);
}

void PlayerData::WriteData(transport::QvBuffer& packet, int32_t ver) {
    playerEntity.WriteData(packet);
    MainRoleEntity.WriteData(packet);
    WriteList(packet, equipEntities);
    WriteList(packet, StoryEntities);
    // Only the state's layout receives `ver`; the other parts are written without it.
    stateEntity.WriteData(packet, ver);
    WriteList(packet, itemEntities);
    WriteList(packet, skillEntities);
}

ItemEntity* PlayerData::getItemByItemId(int32_t itemId) const {
    for (const auto& item : itemEntities) {
        if (item && item->itemId == itemId) return item.get();
    }
    return nullptr;
}

namespace {

int64_t StackCount(const ItemEntity* stack) {
    return stack ? stack->itemCount : 0;
}

}  // namespace

int64_t PlayerData::GetCoin() const {
    // Balances have no field of their own: each is the count of an ordinary item stack, and a
    // player without that stack has 0.
    return StackCount(getItemByItemId(SysBasicCfg::CoinId));
}
int64_t PlayerData::GetGold() const {
    return StackCount(getItemByItemId(SysBasicCfg::GoldId));
}
int64_t PlayerData::GetRongYu() const {
    return StackCount(getItemByItemId(SysBasicCfg::RongYuId));
}

EquipEntity* PlayerData::getEquipById(int64_t id) const {
    return FindPiece(equipEntities, id);
}

EquipEntity* PlayerData::getEquipByIdFromStorage(int64_t id) const {
    return FindPiece(StoryEntities, id);
}

SkillEntity* PlayerData::getSkillById(int32_t skillId) const {
    for (const auto& skill : skillEntities) {
        if (skill && skill->skillId == skillId) return skill.get();
    }
    return nullptr;
}

bool PlayerData::HoldsEquipId(int64_t id) const {
    return getEquipById(id) != nullptr || getEquipByIdFromStorage(id) != nullptr;
}

StateEntity& PlayerData::getStateEntity() {
    // Flush runs before the state is handed out; code that uses the stateEntity member directly
    // goes without it.
    stateEntity.Flush();
    return stateEntity;
}

std::vector<EquipEntity*> PlayerData::GetBagEquipEntities() const {
    std::vector<EquipEntity*> pieces;
    for (const auto& piece : equipEntities) {
        // Worn pieces stay in equipEntities and are only filtered out here, so that vector can be
        // longer than this result.
        if (piece && !MainRoleEntity.checkEquipInDress(piece->Id)) pieces.push_back(piece.get());
    }
    return pieces;
}

std::vector<ItemEntity*> PlayerData::GetNoEmptyItems() const {
    std::vector<ItemEntity*> items;
    const auto& table = gamedata::itemCfgDBModel::Instance();
    for (const auto& item : itemEntities) {
        if (!item || item->itemCount == 0) continue;
        const auto* row = table.Get(item->itemId);
        // Items without a table row are left out along with those the table hides.
        if (row && row->iNotShow != 1) items.push_back(item.get());
    }
    return items;
}

std::map<int32_t, int64_t> PlayerData::getItemIdCountMap() const {
    std::map<int32_t, int64_t> counts;
    for (const auto& item : itemEntities) {
        if (!item || item->itemCount <= 0) continue;
        int64_t& total = counts[item->itemId];
        // Stacks are summed because addItemEntity can append a second one of the same id after the
        // record was read.
        total = SaturatingAdd(total, item->itemCount);
    }
    return counts;
}

RoleEntity* PlayerData::getRoleByEquipId(int64_t equipId) {
    const EquipEntity* piece = getEquipById(equipId);
    if (!piece) return nullptr;
    const auto* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId);
    // The part is checked against 1 to kParts before it is used to ask for a slot. Only the slot
    // of the piece's own part is compared, and a piece in storage is never found.
    if (!row || row->part < 1 || row->part > RoleEntity::kParts) return nullptr;
    return MainRoleEntity.getPartEquipId(row->part) == equipId ? &MainRoleEntity : nullptr;
}

int64_t PlayerData::GetNextItemId() {
    // The lock covers just the read and increment; testing whether an id is already held is left
    // to the callers.
    std::lock_guard lock(_lockObj);
    return ItemId++;
}

int64_t PlayerData::GetNextFreeItemId() {
    int64_t id = GetNextItemId();
    while (HoldsEquipId(id))
        id = GetNextItemId();
    return id;
}

EquipEntity* PlayerData::addEquipEntity(std::unique_ptr<EquipEntity> piece, bool isShow) {
    if (!piece) return nullptr;
    UserData* user = UserData::Instance();
    // The piece was passed by value, so on this and the other null returns it is destroyed and the
    // caller no longer has it.
    if (!user || !user->GamePlayer) return nullptr;
    return addEquipEntity(std::move(piece), isShow, *user->GamePlayer);
}

EquipEntity* PlayerData::addEquipEntity(std::unique_ptr<EquipEntity> piece, bool isShow,
                                        GamePlayer& numberer) {
    if (!piece) return nullptr;
    PlayerData& counter = numberer.getPlayerData();
    // The counter belongs to the numbering player; the clash test to this player, bag and
    // storage both, so an id is never held twice. The counter only rises and the pieces held
    // are finite, so the loop ends.
    if (piece->Id == 0 || HoldsEquipId(piece->Id)) {
        // With the counter at 41 and pieces 41 and 42 held, a piece without an id becomes 43 and
        // the counter is left at 44.
        int64_t id = counter.GetNextItemId();
        while (HoldsEquipId(id))
            id = counter.GetNextItemId();
        piece->Id = id;
    }
    const auto* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId);
    // This test follows the numbering, so a rejected piece may still have used up an id.
    if (!row) {
        runtime::LogWarn("equipment piece {} names equipment row {}, which does not exist; not added",
                         piece->Id, piece->equipId);
        return nullptr;
    }
    if (isShow) {
        // Shown on the player whose counter numbered the piece.
        auto colour = SysBasicCfg::PingZhiColorDic.find(row->quality);
        numberer.events.RaiseToast(
            "获得" + row->name, colour == SysBasicCfg::PingZhiColorDic.end() ? RgbaColor{} : colour->second);
    }
    equipEntities.push_back(std::move(piece));
    // The address is that of the piece, not of the vector slot, so it survives later growth of the
    // bag.
    return equipEntities.back().get();
}

ItemEntity* PlayerData::addItemEntity(std::unique_ptr<ItemEntity> item) {
    if (!item) return nullptr;
    // Nothing is merged here. Lookups return the first stack of an id, so a caller should try
    // getItemByItemId before adding.
    itemEntities.push_back(std::move(item));
    return itemEntities.back().get();
}

std::unique_ptr<EquipEntity> PlayerData::removeEquipEntity(const EquipEntity* piece) {
    return TakeOut(equipEntities, piece);
}

std::unique_ptr<EquipEntity> PlayerData::removeEquipEntityStorage(const EquipEntity* piece) {
    return TakeOut(StoryEntities, piece);
}

bool PlayerData::moveEquipToStorage(int64_t id) {
    auto piece = removeEquipEntity(getEquipById(id));
    if (!piece) return false;
    // The flag has to change together with the list that owns the piece. No new id is needed,
    // since ids are kept distinct across both lists when pieces are added.
    piece->IsInStorage = true;
    StoryEntities.push_back(std::move(piece));
    return true;
}

bool PlayerData::moveEquipToBag(int64_t id) {
    auto piece = removeEquipEntityStorage(getEquipByIdFromStorage(id));
    if (!piece) return false;
    piece->IsInStorage = false;
    equipEntities.push_back(std::move(piece));
    return true;
}

SkillEntity* PlayerData::createSkill(const RoleEntity& role, int32_t itemId) {
    const auto* row = gamedata::Skill_CfgDBModel::Instance().Get(itemId);
    if (!row || row->Job != role.profession || role.level < row->LimitLevel) return nullptr;
    // Job and level are tested first, so a skill the player already has still gives null when the
    // role does not meet its row.
    if (SkillEntity* known = getSkillById(itemId)) return known;
    skillEntities.push_back(std::make_unique<SkillEntity>(itemId, 1));
    return skillEntities.back().get();
}

const gamedata::mapEntity* PlayerData::getBattleMap(int32_t mapId) {
    return gamedata::mapDBModel::Instance().Get(mapId);
}

const gamedata::mapEntity* PlayerData::getCurBattleMap() {
    const int32_t mapId = stateEntity.curBattleMap;
    // A state without a map yet, 0 or less, falls back to the smallest map id.
    return getBattleMap(mapId > 0 ? mapId : gamedata::mapEntity::getMinMapId());
}

std::unique_ptr<BattleRole> PlayerData::getBattleRole() {
    // Each call builds a new fighter from the current role, bag and skills, and the caller owns
    // it.
    return std::make_unique<BattleRole>(
        BuilderUtil::genRoleBuilder(MainRoleEntity, &equipEntities, skillEntities));
}

}  // namespace arpg::model
