#pragma once
// Equipment: every piece (equipCfg), the refine entries grouped for the pieces to roll
// (equipBaptizeCfg), the enhancement levels (EquipEnhaCfg), and the attribute range
// parsed from their texts (EquipCfg::AttrValue). equipCfg rows read RoleCfg and
// equipBaptizeCfg while they load, so those two load first.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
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

struct equipBaptizeCfgEntity;
struct equipCfgEntity;

// The refine lists of every equipment piece, kept by equipCfg in three flat arrays built
// as the pieces load: each piece's lists for its jobs in ascending job order, each list's
// entries and their running weights side by side. Owned by the equipCfg table; main thread.
struct RefineStore {
    struct Job {
        int32_t job = 0;
        uint32_t first = 0;  // into entries and running
        uint32_t count = 0;
    };
    std::vector<const equipBaptizeCfgEntity*> entries;
    std::vector<int32_t> running;  // the running weight up to and including that entry
    std::vector<Job> jobs;
    // Reused by each piece while it loads, so a piece makes no list of its own.
    std::vector<const std::vector<equipBaptizeCfgEntity*>*> groups;
    std::vector<Job> pending;  // the loading piece's jobs
};

// One piece's refine entries for one job, in the order they were added.
class RefineList {
public:
    RefineList() = default;
    RefineList(const equipBaptizeCfgEntity* const* entries, const int32_t* running, std::size_t count)
        : entries_(entries), running_(running), count_(count) {}
    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }
    [[nodiscard]] const equipBaptizeCfgEntity* operator[](std::size_t i) const { return entries_[i]; }
    [[nodiscard]] const equipBaptizeCfgEntity* back() const { return entries_[count_ - 1]; }
    [[nodiscard]] const equipBaptizeCfgEntity* const* begin() const { return entries_; }
    [[nodiscard]] const equipBaptizeCfgEntity* const* end() const { return entries_ + count_; }
    // The running weight stored for entry i (valid below size()).
    [[nodiscard]] int32_t Running(std::size_t i) const { return running_[i]; }

private:
    const equipBaptizeCfgEntity* const* entries_ = nullptr;
    const int32_t* running_ = nullptr;
    std::size_t count_ = 0;
};

// A piece's refine lists by job (job → entries it can roll), a window on the RefineStore.
class RefineLists {
public:
    [[nodiscard]] bool empty() const { return count_ == 0; }
    [[nodiscard]] std::size_t size() const { return count_; }  // jobs with a list
    // Throws std::out_of_range when the job has no list.
    [[nodiscard]] RefineList at(int32_t job) const;
    // An empty list when the job has none.
    [[nodiscard]] RefineList find(int32_t job) const;
    void Assign(const RefineStore* store, std::size_t firstJob, std::size_t count);

private:
    const RefineStore* store_ = nullptr;
    std::size_t first_ = 0;  // into store_->jobs
    std::size_t count_ = 0;
};

// The running weights of one refine entry: equipment id → job → its running weight in that
// piece's list for that job (the later one when the piece lists the entry twice). Read from
// the equipCfg table's refine lists; bound to its entry for the entry's life.
class RunningWeights {
public:
    explicit RunningWeights(const equipBaptizeCfgEntity* owner) : owner_(owner) {}
    RunningWeights(const RunningWeights&) = delete;
    RunningWeights& operator=(const RunningWeights&) = delete;

    // The jobs of one equipment piece.
    class Jobs {
    public:
        Jobs(const equipBaptizeCfgEntity* owner, const equipCfgEntity* piece)
            : owner_(owner), piece_(piece) {}
        // The job's weight; throws std::out_of_range when the job has none.
        [[nodiscard]] int32_t at(int32_t job) const;
        // Nullopt when the job has no weight.
        [[nodiscard]] std::optional<int32_t> find(int32_t job) const;

    private:
        const equipBaptizeCfgEntity* owner_;
        const equipCfgEntity* piece_;
    };

    // Throws std::out_of_range when the equipment id has no weight.
    [[nodiscard]] Jobs at(int32_t equipId) const;
    // Nullopt when that equipment id and job have no weight.
    [[nodiscard]] std::optional<int32_t> find(int32_t equipId, int32_t job) const;

private:
    const equipBaptizeCfgEntity* owner_;
};

// One refine entry of a group: the attribute it rolls, its limit and pick weight.
struct equipBaptizeCfgEntity : format::AbstractEntity {
    int32_t group = 0;
    std::string MaxAttition;  // refined attribute and its limit
    int32_t weight = 0;       // pick weight, × 1000 once loaded (a product past 32 bits fails the load)
    int32_t MaxNum = 0;
    int32_t ProLimit = 0;  // profession; 0 = all three

    EquipCfg::AttrValue attrValCond;
    // equipment id → job → running weight up to and including this entry in that
    // piece's refine list for that job. Filled by the equipCfg load.
    RunningWeights MaxWeightDic{this};

    static constexpr auto Columns() {
        using E = equipBaptizeCfgEntity;
        return std::make_tuple(&E::Id, &E::group, &E::MaxAttition, &E::weight, &E::MaxNum, &E::ProLimit);
    }
    // A weight whose × 1000 passes the 32-bit range fails the load.
    void Init() override;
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
    RefineLists dic;             // job → refine entries it can roll
    bool refineRepeats = false;  // Baptize names a group twice, so an entry may be listed twice
    int32_t AddAttCount = 0;     // refine slots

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

    // A weighted random refine entry for the job; null when the job has none.
    [[nodiscard]] const equipBaptizeCfgEntity* RandomEquipBaptize(int32_t job) const;
    // Appends this piece's refine lists to the store; a bad group or a running weight past
    // 32 bits throws CellError.
    void BuildRefineLists(RefineStore& store);
    // A random piece of that level (and quality unless 0), picked over all candidates; 0 when none.
    [[nodiscard]] static int32_t randomEquipId(int32_t equipLevel, int32_t quality);
};

class equipCfgDBModel : public ColumnDBModel<equipCfgDBModel, equipCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "equipCfg"; }

    std::map<int32_t, int32_t> maxValueDic;  // attribute id → largest primary maxVal
    int32_t equipBaptizeMaxCount = 0;        // longest refine list of any piece and job
    RefineStore refines;                     // every piece's refine lists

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
