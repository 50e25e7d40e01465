#pragma once
// Equipment: every piece (equipCfg), the refine entries grouped for the pieces to roll
// (equipBaptizeCfg), the enhancement levels (EquipEnhaCfg), and the attribute range
// parsed from their texts (EquipCfg::AttrValue). equipCfg rows read RoleCfg and
// equipBaptizeCfg while they load, so those two load first.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "gamedata/ColumnDBModel.h"
#include "gamedata/format/AbstractEntity.h"

namespace arpg::gamedata {

class EquipCfg {
public:
    // An attribute id with a range, from an equipAttr entry or a refine limit.
    class AttrValue {
    public:
        // "attrId_min_max" (parts after the third ignored); false, fields untouched,
        // when there are fewer than three parts. A part that is not a number throws CellError.
        bool init(std::string_view text);
        // A refine limit "attrId:value" in its five forms; always true when it returns.
        bool initBaptize(std::string_view text);
        // A value from minVal to maxVal - 1; 0 when minVal is above maxVal.
        [[nodiscard]] int32_t randomAttrValue() const;
        [[nodiscard]] bool isValid() const { return attrId > 0 && minVal >= 0; }
        [[nodiscard]] std::string getAttrName() const;
        [[nodiscard]] int32_t getAttrId() const { return attrId; }
        [[nodiscard]] int32_t getMinVal() const { return minVal; }
        [[nodiscard]] int32_t getMaxVal() const { return maxVal; }
        void setMaxVal(int32_t value) { maxVal = value; }
        void clear() { attrId = minVal = maxVal = 0; }

        int32_t attrId = 0;
        int32_t minVal = 0;
        int32_t maxVal = 0;
    };
};

// The running weights of one refine entry: equipment id → job → weight. One list sorted by
// (equipment id, job) instead of a map of maps: the equipment load appends in that order
// nearly always, so each store is a push at the end. Owned by its entry; main thread.
class RunningWeights {
public:
    struct Slot {
        int32_t equipId = 0;
        int32_t job = 0;
        int32_t weight = 0;
    };

    // The jobs of one equipment id, ascending.
    class Jobs {
    public:
        Jobs(const Slot* begin, const Slot* end) : begin_(begin), end_(end) {}
        // The job's weight; throws std::out_of_range when the job has none.
        [[nodiscard]] int32_t at(int32_t job) const;
        // Null when the job has no weight.
        [[nodiscard]] const int32_t* find(int32_t job) const;
        [[nodiscard]] size_t size() const { return size_t(end_ - begin_); }

    private:
        const Slot* begin_;
        const Slot* end_;
    };

    // Throws std::out_of_range when the equipment id has no weight.
    [[nodiscard]] Jobs at(int32_t equipId) const;
    // Null when that equipment id and job have no weight.
    [[nodiscard]] const int32_t* find(int32_t equipId, int32_t job) const;
    // The weight of that equipment id and job, entered as 0 when it is new.
    int32_t& operator()(int32_t equipId, int32_t job);
    [[nodiscard]] bool empty() const { return slots_.empty(); }
    void clear() { slots_.clear(); }

private:
    std::vector<Slot> slots_;
};

// One refine entry of a group: the attribute it rolls, its limit and pick weight.
struct equipBaptizeCfgEntity : format::AbstractEntity {
    int32_t group = 0;
    std::string MaxAttition;  // refined attribute and its limit
    int32_t weight = 0;       // pick weight, × 1000 once loaded
    int32_t MaxNum = 0;
    int32_t ProLimit = 0;  // profession; 0 = all three

    EquipCfg::AttrValue attrValCond;
    // equipment id → job → running weight up to and including this entry in that
    // piece's refine list for that job. Filled by the equipCfg load.
    RunningWeights MaxWeightDic;

    static constexpr auto Columns() {
        using E = equipBaptizeCfgEntity;
        return std::make_tuple(&E::Id, &E::group, &E::MaxAttition, &E::weight, &E::MaxNum, &E::ProLimit);
    }
    void Init() override { weight *= 1000; }
};
class equipBaptizeCfgDBModel : public ColumnDBModel<equipBaptizeCfgDBModel, equipBaptizeCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "equipBaptizeCfg"; }
    // The group's rows in file order; null for an unknown group.
    [[nodiscard]] const std::vector<equipBaptizeCfgEntity*>* GetGroup(int32_t id) const;

    std::map<int32_t, std::vector<equipBaptizeCfgEntity*>> dic;

protected:
    void Init() override;
};

// One equipment piece with its attribute ranges and the refine entries it can roll.
struct equipCfgEntity : format::AbstractEntity {
    int32_t isDrop = 0;
    int32_t isOpen = 0;
    std::string name;
    std::string icon;
    std::string partName;
    int32_t part = 0;  // worn slot 1-10
    int32_t quality = 0;
    int32_t level = 0;  // required level
    int32_t suitId = 0;
    int32_t profession = 0;  // 0 = any
    int32_t sellPrice = 0;
    int32_t smeltGain = 0;
    int32_t forgeSmeltNeed = 0;
    std::string equipAttr;  // "attrId_min_max" entries, "," between them
    std::string attrRange;  // four-stat points "min,max"
    int32_t star = 0;
    int32_t washCoinCost = 0;
    int32_t washStoneCost = 0;
    std::string Baptize;  // refine group ids, "|" between them

    std::vector<EquipCfg::AttrValue> primaryAttr;
    int32_t minAttrPoint = 0;
    int32_t maxAttrPoint = 0;
    std::string professionLimiName = "通用";
    std::map<int32_t, std::vector<equipBaptizeCfgEntity*>> dic;  // job → refine entries it can roll
    int32_t AddAttCount = 0;                                     // refine slots

    static constexpr auto Columns() {
        using E = equipCfgEntity;
        return std::make_tuple(&E::Id, &E::isDrop, &E::isOpen, &E::name, &E::icon, &E::partName, &E::part,
                               &E::quality, &E::level, &E::suitId, &E::profession, &E::sellPrice,
                               &E::smeltGain, &E::forgeSmeltNeed, &E::equipAttr, &E::attrRange, &E::star,
                               &E::washCoinCost, &E::washStoneCost, &E::Baptize);
    }
    void Init() override;

    [[nodiscard]] int32_t getId() const { return Id; }
    [[nodiscard]] int32_t getLevel() const { return level; }
    [[nodiscard]] int32_t getPart() const { return part; }
    [[nodiscard]] int32_t getQuality() const { return quality; }
    [[nodiscard]] int32_t getSellPrice() const { return sellPrice; }
    [[nodiscard]] int32_t getSmeltGain() const { return smeltGain; }
    [[nodiscard]] int32_t getForgeSmeltNeed() const { return forgeSmeltNeed; }
    [[nodiscard]] int32_t getWashCoinCost() const { return washCoinCost; }
    [[nodiscard]] const std::string& getEquipAttr() const { return equipAttr; }
    [[nodiscard]] const std::string& getAttrRange() const { return attrRange; }
    [[nodiscard]] int32_t getMinAttrPoint() const { return minAttrPoint; }
    [[nodiscard]] int32_t getMaxAttrPoint() const { return maxAttrPoint; }
    [[nodiscard]] const std::vector<EquipCfg::AttrValue>& getPrimaryAttr() const { return primaryAttr; }
    [[nodiscard]] int32_t getGrade() const { return 0; }  // no column sets a grade
    // The icon folder of the piece's part + "/" + icon; "" for a part without a folder.
    [[nodiscard]] std::string GetUrl() const;
    [[nodiscard]] bool IsCanEuiped(int32_t job) const { return profession == 0 || profession == job; }

    // Appends a refine entry to the job's list and stores its running weight.
    void Add(int32_t job, equipBaptizeCfgEntity* item);
    // ProLimit 0 adds the entry for jobs 1, 2 and 3, else for its profession.
    void Add(equipBaptizeCfgEntity* item);
    // A weighted random refine entry for the job; null when the job has none.
    [[nodiscard]] const equipBaptizeCfgEntity* RandomEquipBaptize(int32_t job) const;
    // A random piece of that level (and quality unless 0), picked over all candidates; 0 when none.
    [[nodiscard]] static int32_t randomEquipId(int32_t equipLevel, int32_t quality);
};

class equipCfgDBModel : public ColumnDBModel<equipCfgDBModel, equipCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "equipCfg"; }

    std::map<int32_t, int32_t> maxValueDic;  // attribute id → largest primary maxVal
    int32_t equipBaptizeMaxCount = 0;        // longest refine list of any piece and job

protected:
    void Init() override;
};

// One enhancement level (the Id is the level reached): chances, costs, effect.
struct EquipEnhaCfgEntity : format::AbstractEntity {
    int32_t Level = 0;
    int32_t SuccessRate = 0;
    int32_t FailAddRate = 0;
    int32_t NeedItem = 0;
    int32_t NeedCoin = 0;
    int32_t EnhaEffect1 = 0;
    int32_t EnhaEffectTotal = 0;  // running sum of EnhaEffect1 in file order

    static constexpr auto Columns() {
        using E = EquipEnhaCfgEntity;
        return std::make_tuple(&E::Id, &E::Level, &E::SuccessRate, &E::FailAddRate, &E::NeedItem,
                               &E::NeedCoin, &E::EnhaEffect1);
    }
    [[nodiscard]] int32_t GetEffect1Value() const { return EnhaEffectTotal; }
};
class EquipEnhaCfgDBModel : public ColumnDBModel<EquipEnhaCfgDBModel, EquipEnhaCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "EquipEnhaCfg"; }

protected:
    // An empty table fails the load: enhancement needs at least one level.
    void Init() override;
};

}  // namespace arpg::gamedata
