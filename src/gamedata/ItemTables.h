#pragma once
// What a player can own and buy: weighted reward groups (AwardGroupCfg), every stackable
// item with its box contents and daily drop limits (itemCfg), and the shop slots
// (shopCfg). shopCfg reads itemCfg while it loads.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/ColumnDBModel.h"
#include "gamedata/format/AbstractEntity.h"
#include "gamedata/format/GameDataTableParser.h"
#include "model/ItemInfo.h"
#include "model/RoleAttribute.h"
#include "model/WeightUtil.h"

namespace arpg::gamedata {

// A weighted reward group that drop texts name by id; owned by its table.
struct AwardGroupCfgEntity : format::AbstractEntity {
    std::string items;  // "type_id_count_weight" entries, "," between them

    std::vector<model::ItemInfo> itemInfos;
    std::vector<int32_t> itemWeights;  // written weight × 100, one per entry (past 32 bits fails the load)

    static constexpr auto Columns() {
        return std::make_tuple(&AwardGroupCfgEntity::Id, &AwardGroupCfgEntity::items);
    }
    // An entry of fewer than four parts, a part that is not a number, or a weight whose
    // × 100 passes the 32-bit range fails the load.
    void Init() override;
    // Every entry names an existing item or equipment row; each miss is logged.
    void Check() const;

    [[nodiscard]] int32_t getId() const { return Id; }
    [[nodiscard]] const std::string& getItems() const { return items; }
    [[nodiscard]] const std::vector<model::ItemInfo>& getItemInfos() const { return itemInfos; }
    [[nodiscard]] const std::vector<int32_t>& getItemWeights() const { return itemWeights; }
};
class AwardGroupCfgDBModel : public ColumnDBModel<AwardGroupCfgDBModel, AwardGroupCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "AwardGroupCfg"; }
    void Check() const;
};

// One daily drop limit: when MinNum ≤ today's count ≤ MaxNum, one more drops with Rate/10000.
struct ItemDayLimitInfo {
    int32_t MinNum = 0;
    int32_t MaxNum = 0;
    int32_t Rate = 0;
};

// A stackable item (currencies included): name, kind, icon, box contents, daily drop limits.
struct itemCfgEntity : format::AbstractEntity {
    std::string name;
    int32_t itemType = 0;  // 4, 8 and 12 are boxes with contents
    int32_t levelLimit = 0;
    int32_t profLimit = 0;
    int32_t price = 0;
    std::string DropLimit;    // "min:max:rate" pieces, "|" between them
    std::string containItem;  // box contents "type_id_count_weight", "," between them
    std::string icon;
    std::string desc;
    int32_t quality = 0;
    int32_t iNotShow = 0;  // 1: left out of the visible item list

    int32_t MaxNum = 0;  // nothing sets it
    std::vector<ItemDayLimitInfo> ItemDayLimitInfos;
    std::vector<model::WeightUtil::WeightItem<model::ItemInfo>> containDataWeightList;
    std::vector<model::WeightUtil::WeightItem<model::ItemInfo>>
        containSuperItemList;        // the loader never fills it
    model::RoleAttribute attribute;  // nothing fills it
    int32_t bossChallengeTimes = 0;

    static constexpr auto Columns() {
        using E = itemCfgEntity;
        return std::make_tuple(&E::Id, &E::name, &E::itemType, &E::levelLimit, &E::profLimit, &E::price,
                               &E::DropLimit, &E::containItem, &E::icon, &E::desc, &E::quality, &E::iNotShow);
    }
    // A malformed box piece or day limit fails the load.
    void Init() override;

    [[nodiscard]] bool IsBox() const { return itemType == 4 || itemType == 8 || itemType == 12; }
    [[nodiscard]] std::string GetUrl() const { return "qelt/Icon/" + icon; }
    // Whether one more may drop when `count` already dropped today.
    [[nodiscard]] bool IsCanDrop(int64_t count) const;
    // MaxNum of the last day limit; 2147483647 without limits.
    [[nodiscard]] int32_t GetMaxCount() const;
    // Every content entry names an existing row (an id of 0 or less names an award group).
    [[nodiscard]] bool checkValid() const;

    [[nodiscard]] int32_t getId() const { return Id; }
    [[nodiscard]] int32_t getType() const { return itemType; }
    [[nodiscard]] int32_t getLevelLimit() const { return levelLimit; }
    [[nodiscard]] int32_t getProfLimit() const { return profLimit; }
    [[nodiscard]] int32_t getPrice() const { return price; }
    [[nodiscard]] const std::string& getContainItem() const { return containItem; }
    [[nodiscard]] int32_t getQuality() const { return quality; }
    [[nodiscard]] int32_t getBossChallengeTimes() const { return bossChallengeTimes; }
    [[nodiscard]] const auto& getContainDataWeightList() const { return containDataWeightList; }
    [[nodiscard]] const auto& getContainSuperItemList() const { return containSuperItemList; }
};
class itemCfgDBModel : public ColumnDBModel<itemCfgDBModel, itemCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "itemCfg"; }
    // The rows of that itemType, in file order.
    [[nodiscard]] std::vector<const itemCfgEntity*> getItemCfgByType(int32_t type) const;
    // checkValid of every row; false when any content entry names nothing. Start-up runs it
    // (through CheckStartupTables) once all tables are loaded, since box contents may name
    // equipment, and a miss fails the start-up.
    [[nodiscard]] bool CheckContents() const;

protected:
    // An absent DropLimit cell (a file narrower than seven columns) fails the load.
    void ReadEntity(format::GameDataTableParser& parse, itemCfgEntity& row) override;
};

enum class ShopType : int32_t { HPShop = 1, Coin = 2, Gold = 3, RongYu = 4, RMB = 5 };

// One shop slot: what a purchase gives, its price and its daily limit.
struct shopCfgEntity : format::AbstractEntity {
    int32_t type = 0;      // a ShopType
    int32_t discount = 0;  // percent of Price charged; 100 or more: no discount
    std::string Item;      // "itemId:count"
    int32_t currency = 0;  // 1 coin, 2 gold, 3 honour
    int32_t Price = 0;
    int32_t Num = 0;  // purchases per server day; -1 (no limit) becomes 2147483647

    int32_t BuyItmeId = 0;
    int32_t BuyItmeCount = 0;  // at least 1

    static constexpr auto Columns() {
        using E = shopCfgEntity;
        return std::make_tuple(&E::Id, &E::type, &E::discount, &E::Item, &E::currency, &E::Price, &E::Num);
    }
    void Init() override;

    // The slot as eight little-endian int32 through a packet with Write(int32_t) / ReadInt32():
    // Id, type, discount, BuyItmeId, BuyItmeCount, currency, Price, Num. `ver` is not used.
    template <typename Writer>
    void WriteData(Writer& req, int32_t /*ver*/) const {
        for (int32_t value : {Id, type, discount, BuyItmeId, BuyItmeCount, currency, Price, Num})
            req.Write(value);
    }
    template <typename Reader>
    void ReadData(Reader& req) {
        for (int32_t* field : {&Id, &type, &discount, &BuyItmeId, &BuyItmeCount, &currency, &Price, &Num}) {
            *field = req.ReadInt32();
        }
    }
};
class shopCfgDBModel : public ColumnDBModel<shopCfgDBModel, shopCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "shopCfg"; }
    // The shop's slots in file order (only those whose item exists); empty for a shop without slots.
    [[nodiscard]] const std::vector<const shopCfgEntity*>& GetShop(ShopType shopType) const;
    // The slot that LoadByServer stored under that id, or null.
    [[nodiscard]] const shopCfgEntity* GetShop(int32_t id) const;
    // Rebuilds the shops from rows the caller keeps alive.
    void LoadByServer(const std::vector<const shopCfgEntity*>& shops);

    std::map<int32_t, const shopCfgEntity*> Shops2;
    std::map<ShopType, std::vector<const shopCfgEntity*>> Shops;

protected:
    void Init() override;

private:
    void AddToShop(const shopCfgEntity* row);
};

}  // namespace arpg::gamedata
