/*
 * Turns the text columns of a map row into monster, count and drop lists, and indexes the rows
 * with a positive mapGroup by level tier and by floor number. A row's Init also writes the lowest
 * and highest ids into the table singleton, so rows and table share that state. The table's Init
 * runs the base class first and then builds both indexes from m_List, which the lookups only read.
 * Check logs the rows whose monsters or drops ConfigUtil rejects.
 */
#include "gamedata/mapDBModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "gamedata/ConfigUtil.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "model/GameUtil.h"
#include "platform/runtime/Log.h"

namespace arpg::gamedata {

namespace {

// "a_b" pieces into two lists; a piece of another shape is logged and skipped.
void ReadPairs(const mapEntity& row, const std::string& text, std::string_view cell,
               std::vector<int32_t>& first, std::vector<int32_t>& second) {
    if (text.empty()) return;
    // One more than the commas is the upper bound: "101_30,102_70" has one comma and reserves 2.
    // Skipped pieces just leave spare capacity.
    const auto pieces = static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    first.reserve(pieces);
    second.reserve(pieces);
    ForEachPart(text, ',', [&](std::string_view piece) {
        const SmallSplit<2> parts(piece, '_');
        // Both lists grow together or not at all, so index i in one belongs to index i in the
        // other. In "101_30,102" the second piece has one part, and each list ends with one
        // element.
        if (parts.size() != 2) {
            runtime::LogWarn("map {0}   {1}  error", cell, row.Id);
            return;
        }
        first.push_back(StrictInt(parts[0], cell));
        second.push_back(StrictInt(parts[1], cell));
    });
}

// Parses a drop column; false when the text does not parse (a bad number throws CellError).
bool ReadDrops(const std::string& text, std::string_view cell, model::DropItems& drops) {
    bool ok = true;
    InCell(cell, [&] { ok = drops.initByString(text); });
    return ok;
}

// Unlike the normal drops, a text that does not parse is no warning here: the optional is reset,
// which also discards a half-filled list, and the getter then returns null.
void ReadOptionalDrops(const std::string& text, std::string_view cell,
                       std::optional<model::DropItems>& drops) {
    drops.emplace();
    if (!ReadDrops(text, cell, *drops)) drops.reset();
}

// A standard item type divided by 10000 gives its kind, so 40000 to 49999 are equipment.
constexpr int32_t kEquipKind = 4;

}  // namespace

void mapEntity::Init() {
    // ReadPairs only appends, so the lists must be empty before it runs.
    monsterIdList.clear();
    monsterIdWeight.clear();
    monsterCount.clear();
    monsterCountWeight.clear();
    normalDrop.clearItems();
    normalDrop2.clearItems();

    auto& table = mapDBModel::Instance();
    // In both fields 0 stands for "not set yet". Rows 5 (chapter map), 3 and 9 (floors) give a
    // minimum of 3 and a maximum of 5.
    if (table.minMapId == 0 || Id < table.minMapId) table.minMapId = Id;
    if (mapGroup == 0 && (table.maxMapId == 0 || Id > table.maxMapId)) table.maxMapId = Id;

    ReadPairs(*this, monsterIds, "monsterIds", monsterIdList, monsterIdWeight);
    ReadPairs(*this, countWeight, "countWeight", monsterCount, monsterCountWeight);

    if (!ReadDrops(dropItems, "dropItems", normalDrop)) runtime::LogWarn("map dropItems   {0}  error", Id);
    // The type of a drop entry serves as the award group id here. Only normalDrop feeds the level
    // range; the other drop lists do not.
    for (const auto& drop : normalDrop.getDropItems()) {
        const auto* group = AwardGroupCfgDBModel::Instance().Get(drop.type);
        if (!group) continue;  // not an award group: no equipment level
        for (const auto& info : group->itemInfos) {
            // Items and currencies in a drop group have no equipment level and are skipped.
            if (model::GameUtil::convertToStandardItemType(info.itemType) / 10000 != kEquipKind) continue;
            const auto* equip = equipCfgDBModel::Instance().Get(info.itemId);
            if (!equip) {
                throw CellError("dropItems",
                                fmt::format("award group {0} names equipment {1}, which equipCfg lacks",
                                            group->Id, info.itemId));
            }
            // Levels 20, 5 and 12 in turn leave a minimum of 5 and a maximum of 20.
            if (DropEquipLvMin == 0 || DropEquipLvMin > equip->level) DropEquipLvMin = equip->level;
            if (DropEquipLvMax == 0 || DropEquipLvMax < equip->level) DropEquipLvMax = equip->level;
        }
    }
    if (!ReadDrops(dropItems2, "dropItems2", normalDrop2))
        runtime::LogWarn("map dropItems2   {0}  error", Id);
    ReadOptionalDrops(bossDropItems, "bossDropItems", bossDrop);
    ReadOptionalDrops(bossDropItems2, "bossDropItems2", bossDrop2);
    ReadOptionalDrops(firstDropItems, "firstDropItems", firstDrop);
    ReadOptionalDrops(secondDropItems, "secondDropItems", secondDrop);
}

bool mapEntity::checkValid() const {
    for (int32_t monster : monsterIdList) {
        if (!ConfigUtil::checkMonster(monster)) return false;
    }
    for (const model::DropItems* drops :
         {&normalDrop, &normalDrop2, getBossDrop(), getBossDrop2(), getFirstDrop(), getSecondDrop()}) {
        // The getters of the optional drops return null for an absent list, which counts as valid.
        if (!drops) continue;
        for (const auto& item : drops->getDropItems()) {
            if (!ConfigUtil::checkDropItem(item)) return false;
        }
    }
    return true;
}

void mapEntity::Check() const {
    if (!checkValid()) runtime::LogError("map checkValid   {0}  error", Id);
}

int32_t mapEntity::getMinMapId() {
    return mapDBModel::Instance().minMapId;
}
int32_t mapEntity::getMaxMapId() {
    return mapDBModel::Instance().maxMapId;
}

void mapDBModel::Init() {
    // The loop below needs the rows in m_List, so the base class goes first.
    ColumnDBModel::Init();
    for (const auto& row : m_List) {
        if (row->mapGroup <= 0) continue;
        // The indexes point at the rows without owning them. Floors 1 and 2 of group 3, both with
        // limitLevel 10, share the list eliteMaps[3][10] but have separate entries in
        // eliteMaps2[3].
        eliteMaps[row->mapGroup][row->limitLevel].push_back(row);
        eliteMaps2[row->mapGroup][row->TiaoZanChenshu] = row;
    }
}

const mapEntity* mapDBModel::GetTiaoZhanByIndex(int32_t mapGroup, int32_t index) const {
    auto group = eliteMaps2.find(mapGroup);
    if (group == eliteMaps2.end()) return nullptr;
    auto floor = group->second.find(index);
    return floor == group->second.end() ? nullptr : floor->second;
}

std::vector<int32_t> mapDBModel::GetLevels(int32_t mapGroup) const {
    std::vector<int32_t> levels;
    auto group = eliteMaps.find(mapGroup);
    if (group == eliteMaps.end()) return levels;
    for (const auto& [level, floors] : group->second)
        levels.push_back(level);
    return levels;
}

const std::vector<const mapEntity*>* mapDBModel::getEliteMaps(int32_t mapGroup, int32_t level) const {
    auto group = eliteMaps.find(mapGroup);
    if (group == eliteMaps.end()) return nullptr;
    auto tier = group->second.find(level);
    // The pointer leads into the index itself, so it is valid only as long as that entry stays in
    // eliteMaps.
    return tier == group->second.end() ? nullptr : &tier->second;
}

void mapDBModel::Check() const {
    for (const auto& row : m_List)
        row->Check();
}

}  // namespace arpg::gamedata
