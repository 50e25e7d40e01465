/*
 * Turns the text columns of the award group, item and shop tables into typed lists as rows load,
 * and answers drop, content and shop queries from them. Each row's Init parses its own text, and a
 * number that does not parse fails the load. References to other tables are tested apart from
 * parsing, by the Check and checkValid calls, because the rows they name may load later. The shop
 * table is the exception: it looks items up while it builds its lists, so itemCfg has to be loaded
 * first.
 */
#include "gamedata/ItemTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>

#include "gamedata/ConfigUtil.h"
#include "model/KelmRand.h"
#include "platform/runtime/Log.h"

namespace arpg::gamedata {

void AwardGroupCfgEntity::Init() {
    itemInfos.clear();
    itemWeights.clear();
    if (items.empty()) return;
    // One more than the number of commas is the most entries the text can hold, so neither list
    // grows while it is filled.
    const size_t entries = static_cast<size_t>(std::count(items.begin(), items.end(), ',')) + 1;
    itemInfos.reserve(entries);
    itemWeights.reserve(entries);
    ForEachPart(items, ',', [&](std::string_view piece) {
        const SmallSplit<4> parts(piece, '_');
        if (parts.size() < 4) {
            throw CellError("items", fmt::format("entry \"{0}\" is not type_id_count_weight", piece));
        }
        if (parts.size() > 4) runtime::LogWarn("AwardGroupCfgEntity:   {0}", Id);  // extra parts ignored
        int32_t type = StrictInt(parts[0], "items");
        int32_t id = StrictInt(parts[1], "items");
        int32_t count = StrictInt(parts[2], "items");
        int32_t weight = StrictInt(parts[3], "items");
        // Multiplied in 64 bits so the range test sees the true product: 21474836 gives 2147483600
        // and fits, 21474837 gives 2147483700 and throws.
        const int64_t scaled = int64_t{weight} * 100;
        if (scaled < INT32_MIN || scaled > INT32_MAX) {
            throw CellError("items", fmt::format("weight {0} × 100 passes the 32-bit range", weight));
        }
        // Both lists are pushed together, after every throw, so index i means the same entry in
        // each. "1_1001_5_30" adds type 1, id 1001, count 5 and weight 3000.
        itemInfos.push_back(model::ItemInfo::valueOf(type, id, count));
        itemWeights.push_back(static_cast<int32_t>(scaled));
    });
}

void AwardGroupCfgEntity::Check() const {
    for (const auto& info : itemInfos) {
        // A miss is logged with the group's Id, not the entry, and the loop goes on, so a group
        // with two bad entries logs twice.
        if (!ConfigUtil::check(info.itemType, info.itemId))
            runtime::LogError("AwardGroupCfgEntity:   {0}", Id);
    }
}

void AwardGroupCfgDBModel::Check() const {
    for (const auto& row : m_List)
        row->Check();
}

void itemCfgDBModel::ReadEntity(format::GameDataTableParser& parse, itemCfgEntity& row) {
    // The base read comes first so that row.Id is filled for the error text. Field 6 is DropLimit,
    // counting Id as 0.
    ColumnDBModel::ReadEntity(parse, row);
    if (!parse.GetFieldView(6)) {
        throw runtime::LoadError(fmt::format("itemCfg: row {0} (Id {1}), cell DropLimit: missing",
                                             parse.CurrentRow() + 1, row.Id));
    }
}

void itemCfgEntity::Init() {
    attribute.clear();
    containDataWeightList.clear();
    containSuperItemList.clear();
    // Only box types have their contents parsed, and a text of "0" means none. Unlike an award
    // group's, these weights are kept as written.
    if (IsBox() && !containItem.empty() && containItem != "0") {
        ForEachPart(containItem, ',', [&](std::string_view piece) {
            const SmallSplit<4> parts(piece, '_');
            if (parts.size() != 4) {
                throw CellError("containItem",
                                fmt::format("piece \"{0}\" is not type_id_count_weight", piece));
            }
            model::ItemInfo info(StrictInt(parts[0], "containItem"), StrictInt(parts[1], "containItem"),
                                 StrictInt(parts[2], "containItem"));
            containDataWeightList.emplace_back(info, StrictInt(parts[3], "containItem"));
        });
    }
    ItemDayLimitInfos.clear();
    ForEachPart(DropLimit, '|', [&](std::string_view piece) {
        const SmallSplit<3> parts(piece, ':');
        if (parts.size() != 3) return;  // an empty DropLimit gives no limits
        ItemDayLimitInfos.push_back({StrictInt(parts[0], "DropLimit"), StrictInt(parts[1], "DropLimit"),
                                     StrictInt(parts[2], "DropLimit")});
    });
}

// Ranges that overlap each get their own roll, and one success is enough. With
// "0:4:10000|5:9:2500" a count of 5 rolls against 2500, while 12 lies in no range and gives false.
bool itemCfgEntity::IsCanDrop(int64_t count) const {
    if (ItemDayLimitInfos.empty()) return true;
    for (const auto& limit : ItemDayLimitInfos) {
        if (limit.MinNum <= count && count <= limit.MaxNum) {
            if (model::KelmRand::randInt(0, 10000) < limit.Rate) return true;
        }
    }
    return false;
}

int32_t itemCfgEntity::GetMaxCount() const {
    // Takes the last piece, not the largest, so the result is the upper bound only when the ranges
    // are written in ascending order.
    return ItemDayLimitInfos.empty() ? 2147483647 : ItemDayLimitInfos.back().MaxNum;
}

bool itemCfgEntity::checkValid() const {
    for (const auto* list : {&containDataWeightList, &containSuperItemList}) {
        for (const auto& entry : *list) {
            const model::ItemInfo& info = entry.getValue();
            // With an id of 0 or less the type field carries the award group's id: "12_0_1_50"
            // looks up group 12.
            bool ok = info.itemId <= 0 ? ConfigUtil::checkAwardGroup(info.itemType)
                                       : ConfigUtil::check(info.itemType, info.itemId);
            if (!ok) return false;
        }
    }
    return true;
}

std::vector<const itemCfgEntity*> itemCfgDBModel::getItemCfgByType(int32_t type) const {
    std::vector<const itemCfgEntity*> rows;
    for (const auto& row : m_List) {
        if (row->itemType == type) rows.push_back(row);
    }
    return rows;
}

bool itemCfgDBModel::CheckContents() const {
    bool ok = true;
    // checkValid stands left of && so that it still runs for the rows after a miss.
    for (const auto& row : m_List)
        ok = row->checkValid() && ok;
    return ok;
}

void shopCfgEntity::Init() {
    if (Item.empty()) return;
    const SmallSplit<2> parts(Item, ':');
    if (parts.size() == 2) {
        BuyItmeId = StrictInt(parts[0], "Item");
        BuyItmeCount = StrictInt(parts[1], "Item");
    }
    // Also covers an Item that does not split in two, which leaves the count at 0.
    if (BuyItmeCount <= 0) BuyItmeCount = 1;
    if (Num == -1) Num = 2147483647;
}

void shopCfgDBModel::Init() {
    ColumnDBModel::Init();
    // AddToShop needs BuyItmeId, so each row must have been through its own Init by now.
    for (const auto& row : m_List)
        AddToShop(row);
}

void shopCfgDBModel::AddToShop(const shopCfgEntity* row) {
    auto& slots = Shops[static_cast<ShopType>(row->type)];
    // A slot whose item is not in itemCfg cannot be bought, so it is left out.
    if (itemCfgDBModel::Instance().Get(row->BuyItmeId)) slots.push_back(row);
}

// The shared empty list lets a missing shop return a reference too. A reference to a real shop's
// list ends when LoadByServer clears the map.
const std::vector<const shopCfgEntity*>& shopCfgDBModel::GetShop(ShopType shopType) const {
    static const std::vector<const shopCfgEntity*> kNone;
    auto it = Shops.find(shopType);
    return it == Shops.end() ? kNone : it->second;
}

const shopCfgEntity* shopCfgDBModel::GetShop(int32_t id) const {
    auto it = Shops2.find(id);
    return it == Shops2.end() ? nullptr : it->second;
}

void shopCfgDBModel::LoadByServer(const std::vector<const shopCfgEntity*>& shops) {
    // Cleared first, or the new rows would be appended to the slots already listed.
    Shops.clear();
    for (const auto* row : shops) {
        // Stored before the item test in AddToShop, so a slot whose item is unknown can be found
        // by id though its shop does not list it.
        Shops2[row->Id] = row;
        AddToShop(row);
    }
}

}  // namespace arpg::gamedata
