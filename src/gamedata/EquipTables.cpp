/*
 * Turns the text cells of the equipment, refine and enhancement rows into numbers at load, then
 * serves lookups and random picks from them. Refine rows are filed by group, and an equipment row
 * joins the groups its Baptize cell names into one weighted list per job, kept in a store that all
 * pieces share. The refine and role tables therefore have to be filled before the equipment table
 * runs Init. The lists point at the refine rows themselves, so those rows must stay in place as
 * long as the lists are used.
 */
#include "gamedata/EquipTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

#include "gamedata/RoleTables.h"
#include "model/KelmRand.h"
#include "model/RandomHelper.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Numbers.h"

namespace arpg::gamedata {

namespace {
constexpr int32_t kSkillLvAttr = 2015;  // the skill-level bonus writes its range the other way round
}

// Reads "id_min_max": "7_5_9" gives id 7 with the range 5 to 9. Fewer than three parts return
// false with nothing changed, parts after the third are ignored, and a part that is not an integer
// throws CellError.
bool EquipCfg::AttrValue::init(std::string_view text) {
    const SmallSplit<3> parts(text, '_');
    if (parts.size() < 3) return false;
    attrId = StrictInt(parts[0], "equipAttr");
    minVal = StrictInt(parts[1], "equipAttr");
    maxVal = StrictInt(parts[2], "equipAttr");
    return true;
}

// Reads a limit "id:value", where the value is "+n", "+n%", a range "a-b" or a plain number. A
// cell without exactly one ':' is accepted and leaves the fields as they were. The result is true
// on every return; a malformed number throws CellError instead.
bool EquipCfg::AttrValue::initBaptize(std::string_view text) {
    constexpr std::string_view kCell = "MaxAttition";
    const SmallSplit<2> parts(text, ':');
    if (parts.size() != 2) return true;
    attrId = StrictInt(parts[0], kCell);
    std::string_view value = parts[1];
    if (value.starts_with('+')) {
        std::string digits = RemoveAll(value, '+');
        int32_t n = 0;
        if (digits.ends_with('%')) {
            // Percent limits are kept in hundredths of a percent: 1.5% becomes 150.
            float percent = StrictFloat(RemoveAll(digits, '%'), kCell);
            n = runtime::ToInt32(percent * 100.0f);
        } else {
            n = StrictInt(digits, kCell);
        }
        // A single limit is kept as a range of one value.
        minVal = maxVal = n;
    } else if (value.find('-') != std::string_view::npos) {
        const SmallSplit<2> range(value, '-');  // two parts at least: value holds a '-'
        // "5-10" gives 5 and 10. A value that starts with '-' has an empty first part, which
        // StrictInt rejects.
        int32_t a = StrictInt(range[0], kCell);
        int32_t b = StrictInt(range[1], kCell);
        // "2015:30-2" stores skill 30 in maxVal and 2 levels in minVal, so for this attribute the
        // two fields are not a lower and an upper bound.
        if (attrId == kSkillLvAttr) {
            maxVal = a;  // skill id
            minVal = b;  // bonus levels
        } else {
            minVal = a;
            maxVal = b;
        }
    } else {
        std::string plain = RemoveAll(value, '+');
        // Text containing "all" carries no number, so both fields keep their earlier values here.
        if (plain.find("all") == std::string::npos) minVal = maxVal = StrictInt(plain, kCell);
        // "2015:30" means skill 30 with one bonus level: maxVal stays 30 and minVal becomes 1.
        if (attrId == kSkillLvAttr) minVal = 1;
    }
    return true;
}

int32_t EquipCfg::AttrValue::randomAttrValue() const {
    // An inverted range yields 0 and never reaches the random helper.
    if (minVal > maxVal) return 0;
    return model::RandomHelper::RandomNumber(minVal, maxVal);
}

std::string EquipCfg::AttrValue::getAttrName() const {
    return model::SysBasicCfg::getAttrName(attrId);
}

RefineList RefineLists::find(int32_t job) const {
    // Walks only this piece's slice of the shared job table. The list returned is built from raw
    // pointers into the store's vectors, so fetch it again after the store has grown.
    for (std::size_t i = first_; i < first_ + count_; ++i) {
        const RefineStore::Job& list = store_->jobs[i];
        if (list.job == job) {
            return RefineList(store_->entries.data() + list.first, store_->running.data() + list.first,
                              list.count);
        }
    }
    return {};
}

RefineList RefineLists::at(int32_t job) const {
    RefineList list = find(job);
    if (list.empty()) throw std::out_of_range(fmt::format("no refine list for job {0}", job));
    return list;
}

void RefineLists::Assign(const RefineStore* store, std::size_t firstJob, std::size_t count) {
    // Positions are kept rather than pointers into the vectors, so pieces added later can make the
    // store reallocate without breaking this one.
    store_ = store;
    first_ = firstJob;
    count_ = count;
}

namespace {

// The running weight of the last place `entry` holds in `list`; nullopt when it is not there.
std::optional<int32_t> LastRunning(const RefineList& list, const equipBaptizeCfgEntity* entry) {
    // Searching from the back finds the last place first. The counter runs one ahead of the index
    // because an unsigned index could not drop below 0 to end the loop.
    for (std::size_t i = list.size(); i > 0; --i) {
        if (list[i - 1] == entry) return list.Running(i - 1);
    }
    return std::nullopt;
}

}  // namespace

int32_t RunningWeights::Jobs::at(int32_t job) const {
    const auto weight = find(job);
    if (!weight) throw std::out_of_range(fmt::format("no running weight for job {0}", job));
    return *weight;
}

std::optional<int32_t> RunningWeights::Jobs::find(int32_t job) const {
    return LastRunning(piece_->dic.find(job), owner_);
}

RunningWeights::Jobs RunningWeights::at(int32_t equipId) const {
    const auto* piece = equipCfgDBModel::Instance().Get(equipId);
    if (piece) {
        // These are the only jobs BuildRefineLists can file the entry under: 1, 2 and 3 for
        // ProLimit 0, otherwise ProLimit itself. An unknown piece and a piece that does not hold
        // the entry both end in the throw below.
        for (int32_t job : {1, 2, 3, owner_->ProLimit}) {
            if (LastRunning(piece->dic.find(job), owner_)) return Jobs(owner_, piece);
        }
    }
    throw std::out_of_range(fmt::format("no running weight for equipment {0}", equipId));
}

std::optional<int32_t> RunningWeights::find(int32_t equipId, int32_t job) const {
    const auto* piece = equipCfgDBModel::Instance().Get(equipId);
    if (!piece) return std::nullopt;
    return LastRunning(piece->dic.find(job), owner_);
}

void equipBaptizeCfgEntity::Init() {
    // The product is taken in 64 bits so that the range test sees the true value: 2147483 still
    // fits, 2147484 throws. The weight is scaled in place, so a second call on the same row would
    // scale it again.
    const int64_t scaled = int64_t{weight} * 1000;
    if (scaled < INT32_MIN || scaled > INT32_MAX) {
        throw CellError("weight", fmt::format("{0} × 1000 passes the 32-bit range", weight));
    }
    weight = static_cast<int32_t>(scaled);
}

void equipBaptizeCfgDBModel::Init() {
    ColumnDBModel::Init();
    for (size_t i = 0; i < m_List.size(); ++i) {
        equipBaptizeCfgEntity& row = *m_List[i];
        // Rows join their group in file order, which the refine lists keep. The map holds row
        // addresses, so a row must not move afterwards.
        dic[row.group].push_back(&row);
        // This runs outside the base step's loop, so it needs its own ForRow for a bad limit to be
        // reported with its table and row.
        if (!row.MaxAttition.empty()) ForRow(i, row, [&] { row.attrValCond.initBaptize(row.MaxAttition); });
    }
}

const std::vector<equipBaptizeCfgEntity*>* equipBaptizeCfgDBModel::GetGroup(int32_t id) const {
    auto it = dic.find(id);
    // The address of the group's vector also serves as its identity when BuildRefineLists looks
    // for repeats.
    return it == dic.end() ? nullptr : &it->second;
}

void equipCfgEntity::Init() {
    primaryAttr.clear();
    if (!equipAttr.empty()) {
        primaryAttr.reserve(static_cast<size_t>(std::count(equipAttr.begin(), equipAttr.end(), ',')) + 1);
        ForEachPart(equipAttr, ',', [&](std::string_view entry) {
            EquipCfg::AttrValue value;
            if (!value.init(entry)) throw CellError("equipAttr", fmt::format("属性异常,{0}  {1}", Id, entry));
            // At level 100 the maximum may be at most 1.8 times the minimum: 100 to 180 passes,
            // 100 to 181 throws. A minimum of 0 or less skips the test, which also avoids dividing
            // by zero.
            if (level == 100 && value.minVal > 0) {
                double ratio = static_cast<float>(value.maxVal) / static_cast<float>(value.minVal);
                if (ratio > 1.8) {
                    runtime::LogError("{0} {1} 主属性  {2}", name, Id, ratio);
                    throw CellError("equipAttr", "主属性 区间异常");
                }
            }
            primaryAttr.push_back(value);
        });
    }
    if (!attrRange.empty()) {
        const SmallSplit<2> parts(attrRange, ',');
        // Any other shape ends the row here: no profession name, no refine lists, no slots.
        if (parts.size() != 2) return;
        minAttrPoint = StrictInt(parts[0], "attrRange");
        maxAttrPoint = StrictInt(parts[1], "attrRange");
        // The same kind of test with a limit of 18: 10 to 180 passes, 10 to 181 throws.
        if (level == 100 && minAttrPoint > 0) {
            float ratio = static_cast<float>(maxAttrPoint) / static_cast<float>(minAttrPoint);
            if (ratio > 18.0f) {
                runtime::LogError("{0} {1} 4维  {2}", name, Id, ratio);
                throw CellError("attrRange", "4维 区间异常");
            }
        }
    }
    if (profession != 0) {
        // A profession without a role row is no error; the name is left as it was.
        if (const auto* role = RoleCfgDBModel::Instance().Get(profession)) professionLimiName = role->name;
    }
    if (!Baptize.empty()) BuildRefineLists(equipCfgDBModel::Instance().refines);
    // Quality 1 or lower gives 0, quality 3 gives 2, and 5 or higher gives 4.
    AddAttCount = std::clamp(quality - 1, 0, 4);
}

// Each job's list is sized from a count over the groups first, so the lists of a piece sit
// side by side in the store in ascending job order and the entries go straight to their
// place: ProLimit 0 adds an entry for jobs 1, 2 and 3, any other value for that job.
void equipCfgEntity::BuildRefineLists(RefineStore& store) {
    const auto& baptizeTable = equipBaptizeCfgDBModel::Instance();
    // groups and pending are working lists reused from piece to piece, so they start empty; jobs,
    // entries and running keep growing over all pieces.
    store.groups.clear();
    store.pending.clear();
    refineRepeats = false;
    ForEachPart(Baptize, '|', [&](std::string_view part) {
        const int32_t groupId = StrictInt(part, "Baptize");
        const auto* group = baptizeTable.GetGroup(groupId);
        if (!group) throw CellError("Baptize", fmt::format("no equipBaptizeCfg group {0}", groupId));
        // A cell such as "5|7|5" enters group 5 twice. The flag makes RandomEquipBaptize take the
        // slower search for each entry's last place.
        refineRepeats =
            refineRepeats || std::find(store.groups.begin(), store.groups.end(), group) != store.groups.end();
        store.groups.push_back(group);
    });
    auto forEachJob = [](const equipBaptizeCfgEntity* item, auto&& step) {
        if (item->ProLimit == 0) {
            step(1);
            step(2);
            step(3);
        } else {
            step(item->ProLimit);
        }
    };
    auto pendingOf = [&](int32_t job) -> RefineStore::Job* {
        for (auto& list : store.pending) {
            if (list.job == job) return &list;
        }
        return nullptr;
    };
    // First pass, counting only. With one entry of ProLimit 0 and one of ProLimit 2, jobs 1, 2 and
    // 3 get the counts 1, 2 and 1.
    for (const auto* group : store.groups) {
        for (const auto* item : *group) {
            forEachJob(item, [&](int32_t job) {
                if (auto* list = pendingOf(job)) {
                    ++list->count;
                } else {
                    store.pending.push_back({job, 0, 1});
                }
            });
        }
    }
    std::sort(store.pending.begin(), store.pending.end(),
              [](const RefineStore::Job& a, const RefineStore::Job& b) { return a.job < b.job; });
    const std::size_t firstJob = store.jobs.size();
    for (RefineStore::Job& list : store.pending) {
        list.first = static_cast<uint32_t>(store.entries.size());
        // The copy has to be taken before count is reset below: the stored job keeps the full
        // length, while the pending one becomes a fill position. In an empty store, counts 1, 2
        // and 1 start at 0, 1 and 3.
        store.jobs.push_back(list);
        store.entries.resize(store.entries.size() + list.count);
        store.running.resize(store.running.size() + list.count);
        list.count = 0;  // from here on: how many entries the list holds so far
    }
    // Second pass over the same groups in the same order, so each list fills exactly the slots
    // counted for it.
    for (const auto* group : store.groups) {
        for (const auto* item : *group) {
            forEachJob(item, [&](int32_t job) {
                RefineStore::Job& list = *pendingOf(job);
                const std::size_t slot = list.first + list.count;
                // Weights 2000 and 3000 give the running weights 2000 and 5000. The first entry of
                // a list must not read the slot before it, which belongs to another list or does
                // not exist.
                const int64_t running =
                    int64_t{item->weight} + (list.count > 0 ? store.running[slot - 1] : 0);
                if (running < INT32_MIN || running > INT32_MAX) {
                    throw CellError("Baptize",
                                    fmt::format("running weight of job {0} passes the 32-bit range", job));
                }
                store.entries[slot] = item;
                store.running[slot] = static_cast<int32_t>(running);
                ++list.count;
            });
        }
    }
    dic.Assign(&store, firstJob, store.jobs.size() - firstJob);
}

const equipBaptizeCfgEntity* equipCfgEntity::RandomEquipBaptize(int32_t job) const {
    const RefineList list = dic.find(job);
    if (list.empty()) return nullptr;
    // Each entry counts with the running weight its last place in the list holds, which
    // differs from its own place only when the piece names a group twice.
    auto runningAt = [&](std::size_t i) {
        // The dereference always has a value, since list[i] is itself in the list.
        return refineRepeats ? *LastRunning(list, list[i]) : list.Running(i);
    };
    const int32_t total = runningAt(list.size() - 1);
    int32_t roll = 0;
    try {
        // Adding one to INT32_MAX would overflow, so that total is passed unchanged.
        roll = model::KelmRand::randInt(0, total == INT32_MAX ? total : total + 1);
    } catch (const std::exception&) {
        return nullptr;
    }
    // Picks the last entry whose start, its running weight less its own weight, lies below the
    // roll. With weights 2000 and 3000 the starts are 0 and 2000, so a roll of 3500 takes the
    // second entry and 1500 the first.
    for (std::size_t i = list.size(); i > 0; --i) {
        if (runningAt(i - 1) - list[i - 1]->weight < roll) return list[i - 1];
    }
    return nullptr;
}

int32_t equipCfgEntity::randomEquipId(int32_t equipLevel, int32_t quality) {
    std::vector<int32_t> candidates;
    for (const auto& row : equipCfgDBModel::Instance().GetList()) {
        // Quality 0 matches every quality. The result is 0 when no row fits or the draw throws.
        if (row->level == equipLevel && (quality == 0 || row->quality == quality))
            candidates.push_back(row->Id);
    }
    if (candidates.empty()) return 0;
    try {
        // Over every candidate, the last one included.
        auto index = model::KelmRand::randInt(0, static_cast<int32_t>(candidates.size()));
        return candidates[static_cast<size_t>(index)];
    } catch (const std::exception& e) {
        runtime::LogError("randomEquipId: {0}", e.what());
        return 0;
    }
}

std::string equipCfgEntity::GetUrl() const {
    const auto& folders = model::SysBasicCfg::EquipIconPath;
    auto it = folders.find(part);
    // A part without an icon folder gives an empty path.
    if (it == folders.end()) return {};
    return it->second + "/" + icon;
}

void equipCfgDBModel::Init() {
    // The base step has to come first, because it fills the primaryAttr and refine lists that the
    // maxima below are taken from.
    ColumnDBModel::Init();
    for (const auto& row : m_List) {
        for (const auto& attr : row->primaryAttr) {
            auto it = maxValueDic.find(attr.attrId);
            // Testing for a missing key first lets a negative maximum be recorded; comparing with
            // a default of 0 would lose it.
            if (it == maxValueDic.end() || it->second < attr.maxVal) maxValueDic[attr.attrId] = attr.maxVal;
        }
    }
    equipBaptizeMaxCount = 0;
    for (const RefineStore::Job& list : refines.jobs)
        equipBaptizeMaxCount = std::max(equipBaptizeMaxCount, static_cast<int32_t>(list.count));
}

void EquipEnhaCfgDBModel::Init() {
    ColumnDBModel::Init();
    if (m_List.empty()) throw runtime::LoadError("EquipEnhaCfg: the table has no rows");
    int32_t total = 0;
    for (const auto& row : m_List) {
        // The total runs on in file order: effects 5, 7 and 10 give the totals 5, 12 and 22, so
        // reordering rows changes them.
        total += row->EnhaEffect1;
        row->EnhaEffectTotal = total;
    }
}

}  // namespace arpg::gamedata
