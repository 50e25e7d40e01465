/*
 * Describes each table by a pair of types: a row struct holding the cells, and a model class that
 * binds the row to ColumnDBModel and gives the table's name. Columns() is the link between them, a
 * tuple of member pointers that tells the base which field takes which cell. The pointers carry no
 * names, so a cell finds its field by position, and the field's C++ type settles whether it is
 * held as a number or as text. Apart from the rank rewards, text cells stay as read, and splitting
 * or checking them is left to whoever uses the row.
 */
#pragma once
// The config tables that the client declares but never loads at start-up (recharge,
// activity, alliance, arena purchase, camp war, compounding, forging, godly equipment,
// honour shop, rank rewards, rings, role refining, coin purchase, shop offers, star
// levels, suits). Each row names its columns in file order; loading one reads every
// cell by the plain rules, and only rankAward parses a structured cell.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/ColumnDBModel.h"
#include "gamedata/format/AbstractEntity.h"

namespace arpg::gamedata {

// Awards for a recharge sum. The row has no Init of its own, so awards is not split into items
// here.
struct accRechargeEntity : format::AbstractEntity {
    int32_t sum = 0;
    std::string awards;
    // Id comes from format::AbstractEntity, so &accRechargeEntity::Id is a pointer to a member of
    // the base, while the other entries point to members of the row. Code that walks the tuple
    // must accept both kinds. A field added to the struct but not to the tuple gets no cell and
    // keeps its initial value.
    static constexpr auto Columns() {
        return std::make_tuple(&accRechargeEntity::Id, &accRechargeEntity::sum, &accRechargeEntity::awards);
    }
};
// The class passes itself as the first template argument, which gives each table its own base type
// and with it its own static members. A copied class that kept both arguments of its source would
// share that base with the source table.
class accRechargeDBModel : public ColumnDBModel<accRechargeDBModel, accRechargeEntity> {
public:
    // When a table goes through Load in the start-up code, this string becomes the LoadedTable
    // name that the listener and the caller receive.
    [[nodiscard]] std::string AddressableName() const override { return "accRecharge"; }
};

// The row carries both the inherited Id and a separate ActiveId, and nothing here makes them
// equal, so a lookup must be clear about which one it uses.
struct activityEntity : format::AbstractEntity {
    int32_t ActiveId = 0;
    int32_t timeType = 0;
    std::string name;
    int32_t levelLimit = 0;
    std::string property;
    std::string key;
    // Text, unlike the numeric timeType above; changing either type changes how its cell is read.
    std::string type;
    static constexpr auto Columns() {
        return std::make_tuple(&activityEntity::Id, &activityEntity::ActiveId, &activityEntity::timeType,
                               &activityEntity::name, &activityEntity::levelLimit, &activityEntity::property,
                               &activityEntity::key, &activityEntity::type);
    }
};
class activityDBModel : public ColumnDBModel<activityDBModel, activityEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "activity"; }
};

// Times of one activity stage. activityId is a plain number that is not resolved against the
// activity table here, so a row can name an activity that does not exist.
struct activityTimeEntity : format::AbstractEntity {
    int32_t activityId = 0;
    int32_t stageId = 0;
    // The three times stay text, with no parsing and no test that start comes before end or end
    // before close. Comparing them as strings gives time order only if the format sorts that way.
    std::string startTime;
    std::string endTime;
    std::string closeTime;
    static constexpr auto Columns() {
        return std::make_tuple(&activityTimeEntity::Id, &activityTimeEntity::activityId,
                               &activityTimeEntity::stageId, &activityTimeEntity::startTime,
                               &activityTimeEntity::endTime, &activityTimeEntity::closeTime);
    }
};
class activityTimeDBModel : public ColumnDBModel<activityTimeDBModel, activityTimeEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "activityTime"; }
};

// One alliance level. Id and level are separate columns, so finding a row by level through its Id
// works only where the data keeps the two equal.
struct allianceEntity : format::AbstractEntity {
    int32_t level = 0;
    // The range expStart to expEnd is stored as given: the struct neither orders the two ends nor
    // says whether expEnd itself belongs to the range.
    int32_t expStart = 0;
    int32_t expEnd = 0;
    int32_t popSize = 0;
    int32_t contribution = 0;
    int32_t time = 0;
    int32_t bossId = 0;
    // An int32_t holds at most 2,147,483,647, which is the ceiling for a boss's hit points in this
    // column.
    int32_t bossHp = 0;
    int32_t openBossVitality = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&allianceEntity::Id, &allianceEntity::level, &allianceEntity::expStart,
                               &allianceEntity::expEnd, &allianceEntity::popSize,
                               &allianceEntity::contribution, &allianceEntity::time, &allianceEntity::bossId,
                               &allianceEntity::bossHp, &allianceEntity::openBossVitality);
    }
};
class allianceDBModel : public ColumnDBModel<allianceDBModel, allianceEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "alliance"; }
};

// Both cells are text, so contribution here is not the number that the field of the same name is
// in allianceEntity and has to be parsed before it can be compared with it.
struct allianceShopEntity : format::AbstractEntity {
    std::string goods;
    std::string contribution;
    static constexpr auto Columns() {
        return std::make_tuple(&allianceShopEntity::Id, &allianceShopEntity::goods,
                               &allianceShopEntity::contribution);
    }
};
class allianceShopDBModel : public ColumnDBModel<allianceShopDBModel, allianceShopEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "allianceShop"; }
};

// Limits and price for buying arena challenges, three numbers after the Id. They share one type,
// so two entries swapped in Columns() would still compile and load each other's cells.
struct arenaBuyTimesEntity : format::AbstractEntity {
    int32_t maxTimes = 0;
    int32_t price = 0;
    int32_t addChallengeTimes = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&arenaBuyTimesEntity::Id, &arenaBuyTimesEntity::maxTimes,
                               &arenaBuyTimesEntity::price, &arenaBuyTimesEntity::addChallengeTimes);
    }
};
class arenaBuyTimesDBModel : public ColumnDBModel<arenaBuyTimesDBModel, arenaBuyTimesEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "arenaBuyTimes"; }
};

// Rewards and losses by win streak. The two coin ratios are whole numbers whose scale is not set
// here, so code that applies them must know whether 100 means one hundred times or one hundred
// percent.
struct campWarWinStreakEntity : format::AbstractEntity {
    int32_t winStreak = 0;
    int32_t winCoinsRatio = 0;
    int32_t winReputation = 0;
    int32_t loseCoinsRatio = 0;
    int32_t loseReputation = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&campWarWinStreakEntity::Id, &campWarWinStreakEntity::winStreak,
                               &campWarWinStreakEntity::winCoinsRatio, &campWarWinStreakEntity::winReputation,
                               &campWarWinStreakEntity::loseCoinsRatio,
                               &campWarWinStreakEntity::loseReputation);
    }
};
class campWarWinStreakDBModel : public ColumnDBModel<campWarWinStreakDBModel, campWarWinStreakEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "campWarWinStreak"; }
};

// A compounding recipe: an item, how many of it, and a level range. The equips cell stays text,
// and minLevel is not checked against maxLevel.
struct compoundEntity : format::AbstractEntity {
    int32_t itemId = 0;
    int32_t itemCount = 0;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    std::string equips;
    static constexpr auto Columns() {
        return std::make_tuple(&compoundEntity::Id, &compoundEntity::itemId, &compoundEntity::itemCount,
                               &compoundEntity::minLevel, &compoundEntity::maxLevel, &compoundEntity::equips);
    }
};
class compoundDBModel : public ColumnDBModel<compoundDBModel, compoundEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "compound"; }
};

// Shaped like accRechargeEntity, with a day in place of the sum; the two awards cells are equally
// unparsed.
struct continueRechargeEntity : format::AbstractEntity {
    int32_t day = 0;
    std::string awards;
    static constexpr auto Columns() {
        return std::make_tuple(&continueRechargeEntity::Id, &continueRechargeEntity::day,
                               &continueRechargeEntity::awards);
    }
};
class continueRechargeDBModel : public ColumnDBModel<continueRechargeDBModel, continueRechargeEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "continueRecharge"; }
};

// The smallest shape in use here, an Id and one number. A default-built row has ratio 0, so code
// multiplying by it should tell a missing row from a loaded one.
struct doubleRechargeEntity : format::AbstractEntity {
    int32_t ratio = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&doubleRechargeEntity::Id, &doubleRechargeEntity::ratio);
    }
};
class doubleRechargeDBModel : public ColumnDBModel<doubleRechargeDBModel, doubleRechargeEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "doubleRecharge"; }
};

// Forging results for a level range. The numeric godlyRatio comes after the equips text in the
// file, so the tuple must keep it last.
struct equipForgeEntity : format::AbstractEntity {
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    std::string equips;
    int32_t godlyRatio = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&equipForgeEntity::Id, &equipForgeEntity::minLevel,
                               &equipForgeEntity::maxLevel, &equipForgeEntity::equips,
                               &equipForgeEntity::godlyRatio);
    }
};
class equipForgeDBModel : public ColumnDBModel<equipForgeDBModel, equipForgeEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "equipForge"; }
};

// Cost of making godly equipment, by equipment id and level range. The odd spelling of
// costreputation has no effect on loading, since the tuple holds pointers and not names.
struct equipGodCreateEntity : format::AbstractEntity {
    int32_t equipId = 0;
    int32_t godAttr = 0;
    int32_t costreputation = 0;
    int32_t costSmelt = 0;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&equipGodCreateEntity::Id, &equipGodCreateEntity::equipId,
                               &equipGodCreateEntity::godAttr, &equipGodCreateEntity::costreputation,
                               &equipGodCreateEntity::costSmelt, &equipGodCreateEntity::minLevel,
                               &equipGodCreateEntity::maxLevel);
    }
};
class equipGodCreateDBModel : public ColumnDBModel<equipGodCreateDBModel, equipGodCreateEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "equipGodCreate"; }
};

// Smelting rules for one equipment level. The text columns are numbered from 1 to 3 but the target
// columns from 2 to 5, so the same number in the two groups does not mean the same position:
// smeltLevel2 is the fourth column and targetEquip2 the sixth.
struct equipSmeltEntity : format::AbstractEntity {
    int32_t equipLevel = 0;
    std::string smeltLevel1;
    std::string smeltLevel2;
    std::string smeltLevel3;
    int32_t targetEquip2 = 0;
    int32_t targetEquip3 = 0;
    int32_t targetEquip4 = 0;
    int32_t targetEquip5 = 0;
    int32_t godlyEquip = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&equipSmeltEntity::Id, &equipSmeltEntity::equipLevel,
                               &equipSmeltEntity::smeltLevel1, &equipSmeltEntity::smeltLevel2,
                               &equipSmeltEntity::smeltLevel3, &equipSmeltEntity::targetEquip2,
                               &equipSmeltEntity::targetEquip3, &equipSmeltEntity::targetEquip4,
                               &equipSmeltEntity::targetEquip5, &equipSmeltEntity::godlyEquip);
    }
};
class equipSmeltDBModel : public ColumnDBModel<equipSmeltDBModel, equipSmeltEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "equipSmelt"; }
};

// A base value and a growth value per godly attribute. levelAttr is text even though its
// neighbours are numbers, and no formula here joins the three.
struct godlyAttrEntity : format::AbstractEntity {
    std::string levelAttr;
    int32_t baseAttr = 0;
    int32_t growAttr = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&godlyAttrEntity::Id, &godlyAttrEntity::levelAttr, &godlyAttrEntity::baseAttr,
                               &godlyAttrEntity::growAttr);
    }
};
class godlyAttrDBModel : public ColumnDBModel<godlyAttrDBModel, godlyAttrEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "godlyAttr"; }
};

// Unlike roleLevelExp, where the Id is the level, this row has a level column of its own. Its
// experience values are int32_t while that table uses int64_t, so sums over many levels should be
// widened first.
struct godlyLevelExpEntity : format::AbstractEntity {
    int32_t level = 0;
    int32_t exp = 0;
    int32_t exp2 = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&godlyLevelExpEntity::Id, &godlyLevelExpEntity::level,
                               &godlyLevelExpEntity::exp, &godlyLevelExpEntity::exp2);
    }
};
class godlyLevelExpDBModel : public ColumnDBModel<godlyLevelExpDBModel, godlyLevelExpEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "godlyLevelExp"; }
};

// luckyRange and items are both kept as unparsed text, so a badly formed range does not show up
// while the table loads.
struct HonorShopCfgEntity : format::AbstractEntity {
    std::string luckyRange;
    std::string items;
    static constexpr auto Columns() {
        return std::make_tuple(&HonorShopCfgEntity::Id, &HonorShopCfgEntity::luckyRange,
                               &HonorShopCfgEntity::items);
    }
};
class HonorShopCfgDBModel : public ColumnDBModel<HonorShopCfgDBModel, HonorShopCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "HonorShopCfg"; }
};

// One ring of one role. roleId and ringId are separate columns beside the Id, and no index is
// built over the pair, so finding a ring by both means going through the rows.
struct ringCfgEntity : format::AbstractEntity {
    int32_t roleId = 0;
    int32_t ringId = 0;
    int32_t needStarLevel = 0;
    int32_t activeCost = 0;
    std::string ringName;
    int32_t effectAttrType = 0;
    int32_t effectAttrValue = 0;
    std::string desc;
    std::string icon;
    // Ten entries with text between the numbers. Swapping effectAttrType and effectAttrValue would
    // compile, as both are int32_t, and would silently exchange their cells.
    static constexpr auto Columns() {
        return std::make_tuple(&ringCfgEntity::Id, &ringCfgEntity::roleId, &ringCfgEntity::ringId,
                               &ringCfgEntity::needStarLevel, &ringCfgEntity::activeCost,
                               &ringCfgEntity::ringName, &ringCfgEntity::effectAttrType,
                               &ringCfgEntity::effectAttrValue, &ringCfgEntity::desc, &ringCfgEntity::icon);
    }
};
class ringCfgDBModel : public ColumnDBModel<ringCfgDBModel, ringCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "ringCfg"; }
};

// Three groups of the same four attributes, in the order strenght, agility, intellect, stamina.
// With the Id as column 1, attribute k of group n is column 1 + 4 * (n - 1) + k; intellect2 is
// therefore 1 + 4 + 3 = 8, and stamina3 is 13, the last one.
struct roleBaptizeCfgEntity : format::AbstractEntity {
    int32_t strenght1 = 0;
    int32_t agility1 = 0;
    int32_t intellect1 = 0;
    int32_t stamina1 = 0;
    int32_t strenght2 = 0;
    int32_t agility2 = 0;
    int32_t intellect2 = 0;
    int32_t stamina2 = 0;
    int32_t strenght3 = 0;
    int32_t agility3 = 0;
    int32_t intellect3 = 0;
    int32_t stamina3 = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&roleBaptizeCfgEntity::Id, &roleBaptizeCfgEntity::strenght1,
                               &roleBaptizeCfgEntity::agility1, &roleBaptizeCfgEntity::intellect1,
                               &roleBaptizeCfgEntity::stamina1, &roleBaptizeCfgEntity::strenght2,
                               &roleBaptizeCfgEntity::agility2, &roleBaptizeCfgEntity::intellect2,
                               &roleBaptizeCfgEntity::stamina2, &roleBaptizeCfgEntity::strenght3,
                               &roleBaptizeCfgEntity::agility3, &roleBaptizeCfgEntity::intellect3,
                               &roleBaptizeCfgEntity::stamina3);
    }
};
class roleBaptizeCfgDBModel : public ColumnDBModel<roleBaptizeCfgDBModel, roleBaptizeCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "roleBaptizeCfg"; }
};

// Price in gold and the factor for the coins bought. How the two combine is not fixed here.
struct shopBuyCoinCfgEntity : format::AbstractEntity {
    int32_t needGold = 0;
    int32_t coinFactor = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&shopBuyCoinCfgEntity::Id, &shopBuyCoinCfgEntity::needGold,
                               &shopBuyCoinCfgEntity::coinFactor);
    }
};
class shopBuyCoinCfgDBModel : public ColumnDBModel<shopBuyCoinCfgDBModel, shopBuyCoinCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "shopBuyCoinCfg"; }
};

// With no level field besides the Id, the Id is the one key a row offers.
struct shopBuyCoinLevelEntity : format::AbstractEntity {
    int32_t goldRatio = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&shopBuyCoinLevelEntity::Id, &shopBuyCoinLevelEntity::goldRatio);
    }
};
class shopBuyCoinLevelDBModel : public ColumnDBModel<shopBuyCoinLevelDBModel, shopBuyCoinLevelEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "shopBuyCoinLevel"; }
};

// Shop offers per job. One price goes with a buyType here, whereas shopItemsCfgEntity has separate
// coin and gold columns, so the two rows cannot be read by the same price logic.
struct shopInitItemsCfgEntity : format::AbstractEntity {
    int32_t job = 0;
    int32_t itemType = 0;
    int32_t itemId = 0;
    int32_t itemCount = 0;
    int32_t price = 0;
    int32_t buyType = 0;
    // A number here, while the discounts in shopItemsCfgEntity are text.
    int32_t discount = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&shopInitItemsCfgEntity::Id, &shopInitItemsCfgEntity::job,
                               &shopInitItemsCfgEntity::itemType, &shopInitItemsCfgEntity::itemId,
                               &shopInitItemsCfgEntity::itemCount, &shopInitItemsCfgEntity::price,
                               &shopInitItemsCfgEntity::buyType, &shopInitItemsCfgEntity::discount);
    }
};
class shopInitItemsCfgDBModel : public ColumnDBModel<shopInitItemsCfgDBModel, shopInitItemsCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "shopInitItemsCfg"; }
};

// Shop offers with a price in each currency. After the item columns come two groups of three in
// the same order, price, discount, refresh rate: coin takes columns 8 to 10 and gold 11 to 13,
// followed by the two weights. The item id is spelled itemID here and itemId in
// shopInitItemsCfgEntity.
struct shopItemsCfgEntity : format::AbstractEntity {
    int32_t listId = 0;
    int32_t itemType = 0;
    std::string itemTypeName;
    int32_t itemID = 0;
    std::string ItemName;
    int32_t itemCount = 0;
    int32_t coin = 0;
    std::string coinDiscount;
    int32_t refreshCoinRate = 0;
    int32_t gold = 0;
    std::string goldDiscount;
    int32_t refreshGoldRate = 0;
    int32_t weight = 0;
    int32_t weight2 = 0;
    static constexpr auto Columns() {
        return std::make_tuple(
            &shopItemsCfgEntity::Id, &shopItemsCfgEntity::listId, &shopItemsCfgEntity::itemType,
            &shopItemsCfgEntity::itemTypeName, &shopItemsCfgEntity::itemID, &shopItemsCfgEntity::ItemName,
            &shopItemsCfgEntity::itemCount, &shopItemsCfgEntity::coin, &shopItemsCfgEntity::coinDiscount,
            &shopItemsCfgEntity::refreshCoinRate, &shopItemsCfgEntity::gold,
            &shopItemsCfgEntity::goldDiscount, &shopItemsCfgEntity::refreshGoldRate,
            &shopItemsCfgEntity::weight, &shopItemsCfgEntity::weight2);
    }
};
class shopItemsCfgDBModel : public ColumnDBModel<shopItemsCfgDBModel, shopItemsCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "shopItemsCfg"; }
};

// Experience and attribute ratios for one role at one star level. The first four columns identify
// the row and its cost, and the nine ratios follow as columns 5 to 13. The file order of the
// ratios has hp after the defences, so it does not match the column order of profLevelAttrEntity.
struct starLevelExpCfgEntity : format::AbstractEntity {
    int32_t roleId = 0;
    int32_t starLevel = 0;
    int32_t starExp = 0;
    int32_t hitStarRatio = 0;
    int32_t dodgeStarRatio = 0;
    int32_t critStarRatio = 0;
    int32_t resilienceStarRatio = 0;
    int32_t phyDefStarRatio = 0;
    int32_t magicDefStarRatio = 0;
    int32_t hpStarRatio = 0;
    int32_t damageStarRatio = 0;
    int32_t mpStarRatio = 0;
    static constexpr auto Columns() {
        return std::make_tuple(
            &starLevelExpCfgEntity::Id, &starLevelExpCfgEntity::roleId, &starLevelExpCfgEntity::starLevel,
            &starLevelExpCfgEntity::starExp, &starLevelExpCfgEntity::hitStarRatio,
            &starLevelExpCfgEntity::dodgeStarRatio, &starLevelExpCfgEntity::critStarRatio,
            &starLevelExpCfgEntity::resilienceStarRatio, &starLevelExpCfgEntity::phyDefStarRatio,
            &starLevelExpCfgEntity::magicDefStarRatio, &starLevelExpCfgEntity::hpStarRatio,
            &starLevelExpCfgEntity::damageStarRatio, &starLevelExpCfgEntity::mpStarRatio);
    }
};
// No index by roleId and starLevel is built, in contrast to profLevelAttrDBModel, which keeps a
// PairIndex for its two keys. A frequent lookup by both would call for the same arrangement.
class starLevelExpCfgDBModel : public ColumnDBModel<starLevelExpCfgDBModel, starLevelExpCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "starLevelExpCfg"; }
};

// suitId is separate from the Id, which lets several rows describe one suit with different counts.
// The attribute is given by text in attName, not by a number as in ringCfgEntity.
struct SuitCfgEntity : format::AbstractEntity {
    int32_t suitId = 0;
    std::string name;
    int32_t count = 0;
    std::string attName;
    int32_t attValue = 0;
    std::string desc;
    static constexpr auto Columns() {
        return std::make_tuple(&SuitCfgEntity::Id, &SuitCfgEntity::suitId, &SuitCfgEntity::name,
                               &SuitCfgEntity::count, &SuitCfgEntity::attName, &SuitCfgEntity::attValue,
                               &SuitCfgEntity::desc);
    }
};
class SuitCfgDBModel : public ColumnDBModel<SuitCfgDBModel, SuitCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "SuitCfg"; }
};
// Rank rewards: `IdList` and `NumList` are "," lists of integers, parsed when loaded.
struct rankAwardEntity : format::AbstractEntity {
    int32_t minRank = 0;
    std::string IdList;
    std::string NumList;
    std::string Desc;
    // Filled by Init from the two text cells: IdList "3,5" with NumList "10,20" gives {3, 5} and
    // {10, 20}, so equal positions belong together.
    std::vector<int32_t> ids;
    std::vector<int32_t> nums;  // not checked against ids for length

    // ids and nums are left out because they have no cell in the file; listing them would shift
    // the binding of columns to fields.
    static constexpr auto Columns() {
        return std::make_tuple(&rankAwardEntity::Id, &rankAwardEntity::minRank, &rankAwardEntity::IdList,
                               &rankAwardEntity::NumList, &rankAwardEntity::Desc);
    }
    // An empty list or a part that is not a number fails the load.
    void Init() override;
};
class rankAwardDBModel : public ColumnDBModel<rankAwardDBModel, rankAwardEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "rankAward"; }
};

}  // namespace arpg::gamedata
