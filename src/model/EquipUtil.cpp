/*
 * Works out a piece's own totals, the player's free room and what happens to a new drop.
 * refreshAttribute rebuilds the set stored in the piece from its slots and refine rows, with
 * refineDamage and refineWearLevel both starting from refinePercent. The bag text, the empty-place
 * count and the full test share getBagUsedCount, so they cannot disagree. The two auto tests read
 * one settings map under different keys.
 */
#include "model/EquipUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "gamedata/EquipTables.h"
#include "model/GamePlayer.h"
#include "model/InsertionMap.h"
#include "platform/runtime/Numbers.h"

namespace arpg::model {

namespace {

using A = Const::attr;

bool SettingOn(const InsertionMap<int32_t, int32_t>& settings, int32_t key) {
    // A key the player never set counts as off, the same as a value of 0 or less.
    auto it = settings.find(key);
    return it != settings.end() && it->second > 0;
}

bool OtherProfession(const GamePlayer& player, const gamedata::equipCfgEntity& row) {
    // A row profession of 0 or less binds the piece to nobody, so it is not foreign to any player.
    return row.profession > 0 && row.profession != player.getProf();
}

}  // namespace

float EquipUtil::refinePercent(int32_t value, int32_t limit) {
    // Multiplying in 64 bits and cutting back avoids signed overflow. For example, 50 × 30 gives
    // 1500, which becomes 15.0.
    const auto product = static_cast<int32_t>(static_cast<int64_t>(value) * limit);
    return static_cast<float>(product) * 0.01f;
}

int32_t EquipUtil::refineDamage(int32_t value, int32_t maxVal) {
    // 50 of 5 gives 2.5 and rounds to 2; 1 of 30 gives 0.3, rounds to 0 and is lifted to 1.
    return std::max(1, runtime::RoundToInt(static_cast<double>(refinePercent(value, maxVal))));
}

int32_t EquipUtil::refineWearLevel(int32_t value, int32_t maxVal) {
    const int32_t up = runtime::ToInt32(std::ceil(static_cast<double>(refinePercent(value, maxVal))));
    // The cap is applied last, so a maxVal of 0 gives 0 despite the floor of 1. 41 of 5 gives 2.05
    // and so 3.
    return std::min(maxVal, std::max(1, up));
}

RoleAttribute* EquipUtil::refreshAttribute(EquipEntity* piece) {
    if (!piece) return nullptr;
    // This test comes before the clear, so a piece without a row keeps the set it had.
    if (!gamedata::equipCfgDBModel::Instance().Get(piece->equipId)) return nullptr;
    RoleAttribute& set = piece->attribute;
    set.clear();
    for (std::size_t i = 0; i < piece->primaryAttrType.size(); ++i) {
        set.add(static_cast<A>(piece->primaryAttrType[i]), int64_t(piece->primaryAttrValue[i]));
    }
    const auto& refines = gamedata::equipBaptizeCfgDBModel::Instance();
    for (std::size_t k = 0; k < piece->secondaryAttrType.size(); ++k) {
        set.add(static_cast<A>(piece->secondaryAttrType[k]), int64_t(piece->secondaryAttrValue[k]));
        // The refine arrays share index k with the secondary slots and must be at least as long.
        // An id of 0 or less marks an empty refine slot.
        const int32_t refineId = piece->addAttrType[k];
        if (refineId <= 0) continue;
        const auto* row = refines.Get(refineId);
        if (!row) continue;
        const auto& c = row->attrValCond;
        const int32_t v = piece->addAttrValue[k];
        switch (c.attrId) {
            case ToInt(A::Equipleveluse):
                set.add(A::Equipleveluse, int64_t(refineWearLevel(v, c.maxVal)));
                break;
            case ToInt(A::SkillLv):
                // The rolled value v plays no part here; the row's two bounds go straight to
                // addSkill.
                set.addSkill(c.maxVal, c.minVal);
                break;
            case ToInt(A::MINDMG): {
                // One rounded amount goes to both ends of the damage range, so the refine moves
                // the range without widening it.
                const int64_t r = refineDamage(v, c.maxVal);
                set.add(A::MINDMG, r);
                set.add(A::MAXDMG, r);
                break;
            }
            default:
                set.add(static_cast<A>(c.attrId), int64_t(refineDamage(v, c.maxVal)));
                break;
        }
    }
    // The pointer leads into the piece itself: it dies with the piece, and the next refresh
    // rewrites what it shows.
    return &set;
}

int32_t EquipUtil::getBagUsedCount(const GamePlayer& player) {
    const PlayerData& data = player.getPlayerData();
    // A worn id counts once, and only when the piece is in the bag, so the counter, the empty
    // places and the full test all see the same number.
    std::set<int64_t> worn;
    for (int32_t part = ToInt(Const::equipPart::Min); part <= ToInt(Const::equipPart::Max); ++part) {
        // Parts are numbered from 1 and the array from 0.
        const int64_t id = data.MainRoleEntity.equips[std::size_t(part - 1)];
        if (id > 0 && data.getEquipById(id)) worn.insert(id);
    }
    return std::max<int32_t>(
        0, static_cast<int32_t>(data.equipEntities.size()) - static_cast<int32_t>(worn.size()));
}

std::string EquipUtil::getStorageCountInfo(GamePlayer& player) {
    PlayerData& data = player.getPlayerData();
    return fmt::format("{0}/{1}", data.StoryEntities.size(), data.getStateEntity().getEquipStorageSize());
}

std::string EquipUtil::getBagCountInfo(GamePlayer& player) {
    const int32_t size = player.getPlayerData().getStateEntity().getEquipBagSize();
    return fmt::format("{0}/{1}", getBagUsedCount(player), size);
}

int32_t EquipUtil::getEmptyEquipSlotCount(GamePlayer& player) {
    const int32_t size = player.getPlayerData().getStateEntity().getEquipBagSize();
    // A bag holding more than its size, say 53 pieces in 50 places, reports 0 rather than -3.
    return std::max(0, size - getBagUsedCount(player));
}

bool EquipUtil::checkEquipCapacity(GamePlayer& player) {
    return getEmptyEquipSlotCount(player) <= 0;
}

bool EquipUtil::checkAutoSellEquip(GamePlayer& player, const gamedata::equipCfgEntity* row) {
    // Orange pieces are refused before the settings are read, so no switch can sell them.
    if (!row || row->quality == ToInt(Const::equipQuality::ORANGE)) return false;
    const auto& settings = player.getPlayerData().getStateEntity().getAutoSellEquip();
    if (SettingOn(settings, row->quality)) return true;
    // Key 103 ignores quality: it sells whatever is bound to another profession.
    if (!SettingOn(settings, 103)) return false;
    return OtherProfession(player, *row);
}

bool EquipUtil::checkAutoRoingLianEquip(GamePlayer& player, const gamedata::equipCfgEntity* row) {
    if (!row) return false;
    // A positive isDrop decides at once, even when the player has smelting switched off.
    if (row->isDrop > 0) return true;
    const auto& settings = player.getPlayerData().getStateEntity().getAutoSellEquip();
    // Key 10 gates the remaining keys. Quality keys are shifted by 10 to stay apart from the
    // selling ones, so quality 3 is looked up as 13.
    auto smelt = settings.find(10);
    if (smelt == settings.end() || smelt->second == 0) return false;
    if (SettingOn(settings, row->quality + 10)) return true;
    if (!SettingOn(settings, 104)) return false;
    return OtherProfession(player, *row);
}

int64_t EquipUtil::calcEquipScore(const EquipEntity& piece) {
    int64_t score = (int64_t(piece.primaryAttrValue[0]) + piece.primaryAttrValue[1]) * 2;
    for (int32_t v : piece.secondaryAttrValue)
        score += v;
    return score;
}

bool EquipUtil::createEquipsSync(const std::vector<EquipEntity*>& pieces, GamePlayer& player) {
    PlayerData& data = player.getPlayerData();
    for (EquipEntity* piece : pieces) {
        // Null entries are skipped without using up an id.
        if (piece) piece->Id = data.GetNextFreeItemId();
    }
    return true;
}

}  // namespace arpg::model
