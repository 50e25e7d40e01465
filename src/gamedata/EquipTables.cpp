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

bool EquipCfg::AttrValue::init(std::string_view text) {
    const SmallSplit<3> parts(text, '_');
    if (parts.size() < 3) return false;
    attrId = StrictInt(parts[0], "equipAttr");
    minVal = StrictInt(parts[1], "equipAttr");
    maxVal = StrictInt(parts[2], "equipAttr");
    return true;
}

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
        minVal = maxVal = n;
    } else if (value.find('-') != std::string_view::npos) {
        const SmallSplit<2> range(value, '-');  // two parts at least: value holds a '-'
        int32_t a = StrictInt(range[0], kCell);
        int32_t b = StrictInt(range[1], kCell);
        if (attrId == kSkillLvAttr) {
            maxVal = a;  // skill id
            minVal = b;  // bonus levels
        } else {
            minVal = a;
            maxVal = b;
        }
    } else {
        std::string plain = RemoveAll(value, '+');
        if (plain.find("all") == std::string::npos) minVal = maxVal = StrictInt(plain, kCell);
        if (attrId == kSkillLvAttr) minVal = 1;
    }
    return true;
}

int32_t EquipCfg::AttrValue::randomAttrValue() const {
    if (minVal > maxVal) return 0;
    return model::RandomHelper::RandomNumber(minVal, maxVal);
}

std::string EquipCfg::AttrValue::getAttrName() const {
    return model::SysBasicCfg::getAttrName(attrId);
}

namespace {

bool SlotBefore(const RunningWeights::Slot& slot, std::pair<int32_t, int32_t> key) {
    return slot.equipId < key.first || (slot.equipId == key.first && slot.job < key.second);
}

}  // namespace

int32_t RunningWeights::Jobs::at(int32_t job) const {
    const int32_t* weight = find(job);
    if (!weight) throw std::out_of_range(fmt::format("no running weight for job {0}", job));
    return *weight;
}

const int32_t* RunningWeights::Jobs::find(int32_t job) const {
    for (const Slot* s = begin_; s != end_; ++s) {
        if (s->job == job) return &s->weight;
    }
    return nullptr;
}

RunningWeights::Jobs RunningWeights::at(int32_t equipId) const {
    auto first = std::lower_bound(slots_.begin(), slots_.end(), std::pair(equipId, INT32_MIN), SlotBefore);
    auto last = first;
    while (last != slots_.end() && last->equipId == equipId)
        ++last;
    if (first == last) throw std::out_of_range(fmt::format("no running weight for equipment {0}", equipId));
    return Jobs(&*first, &*first + (last - first));
}

const int32_t* RunningWeights::find(int32_t equipId, int32_t job) const {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), std::pair(equipId, job), SlotBefore);
    if (it == slots_.end() || it->equipId != equipId || it->job != job) return nullptr;
    return &it->weight;
}

int32_t& RunningWeights::operator()(int32_t equipId, int32_t job) {
    const std::pair key(equipId, job);
    if (slots_.empty() || SlotBefore(slots_.back(), key)) {
        slots_.push_back({equipId, job, 0});
        return slots_.back().weight;
    }
    // The piece being loaded owns the last few slots: look there before searching.
    const size_t near = std::min<size_t>(slots_.size(), 4);
    for (size_t i = slots_.size(); i > slots_.size() - near; --i) {
        Slot& slot = slots_[i - 1];
        if (slot.equipId == equipId && slot.job == job) return slot.weight;
    }
    auto it = std::lower_bound(slots_.begin(), slots_.end(), key, SlotBefore);
    if (it == slots_.end() || it->equipId != equipId || it->job != job)
        it = slots_.insert(it, {equipId, job, 0});
    return it->weight;
}

void equipBaptizeCfgDBModel::Init() {
    ColumnDBModel::Init();
    for (size_t i = 0; i < m_List.size(); ++i) {
        equipBaptizeCfgEntity& row = *m_List[i];
        dic[row.group].push_back(&row);
        if (!row.MaxAttition.empty()) ForRow(i, row, [&] { row.attrValCond.initBaptize(row.MaxAttition); });
    }
}

const std::vector<equipBaptizeCfgEntity*>* equipBaptizeCfgDBModel::GetGroup(int32_t id) const {
    auto it = dic.find(id);
    return it == dic.end() ? nullptr : &it->second;
}

void equipCfgEntity::Init() {
    primaryAttr.clear();
    if (!equipAttr.empty()) {
        ForEachPart(equipAttr, ',', [&](std::string_view entry) {
            EquipCfg::AttrValue value;
            if (!value.init(entry)) throw CellError("equipAttr", fmt::format("属性异常,{0}  {1}", Id, entry));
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
        if (level == 100 && minAttrPoint > 0) {
            float ratio = static_cast<float>(maxAttrPoint) / static_cast<float>(minAttrPoint);
            if (ratio > 18.0f) {
                runtime::LogError("{0} {1} 4维  {2}", name, Id, ratio);
                throw CellError("attrRange", "4维 区间异常");
            }
        }
    }
    if (profession != 0) {
        if (const auto* role = RoleCfgDBModel::Instance().Get(profession)) professionLimiName = role->name;
    }
    if (!Baptize.empty()) {
        dic.clear();
        // Every group is looked up before the first is added, so each job's list can be
        // sized once; a bad group fails the row with the same error either way.
        std::vector<const std::vector<equipBaptizeCfgEntity*>*> groups;
        const auto& baptizeTable = equipBaptizeCfgDBModel::Instance();
        ForEachPart(Baptize, '|', [&](std::string_view part) {
            int32_t groupId = StrictInt(part, "Baptize");
            const auto* group = baptizeTable.GetGroup(groupId);
            if (!group) throw CellError("Baptize", fmt::format("no equipBaptizeCfg group {0}", groupId));
            groups.push_back(group);
        });
        std::array<size_t, 4> perJob{};  // jobs 1-3; another ProLimit is left to grow
        for (const auto* group : groups) {
            for (const auto* item : *group) {
                if (item->ProLimit == 0) {
                    for (size_t job = 1; job <= 3; ++job)
                        ++perJob[job];
                } else if (item->ProLimit >= 1 && item->ProLimit <= 3) {
                    ++perJob[size_t(item->ProLimit)];
                }
            }
        }
        for (int32_t job = 1; job <= 3; ++job) {
            if (perJob[size_t(job)] > 0) dic[job].reserve(perJob[size_t(job)]);
        }
        for (const auto* group : groups) {
            for (auto* item : *group)
                Add(item);
        }
    }
    AddAttCount = std::clamp(quality - 1, 0, 4);
}

void equipCfgEntity::Add(equipBaptizeCfgEntity* item) {
    if (item->ProLimit == 0) {
        Add(1, item);
        Add(2, item);
        Add(3, item);
    } else {
        Add(item->ProLimit, item);
    }
}

void equipCfgEntity::Add(int32_t job, equipBaptizeCfgEntity* item) {
    auto& list = dic[job];
    int32_t running = item->weight;
    if (!list.empty()) running += list.back()->MaxWeightDic(Id, job);
    item->MaxWeightDic(Id, job) = running;
    list.push_back(item);
}

const equipBaptizeCfgEntity* equipCfgEntity::RandomEquipBaptize(int32_t job) const {
    auto it = dic.find(job);
    if (it == dic.end() || it->second.empty()) return nullptr;
    const auto& list = it->second;
    auto runningOf = [&](const equipBaptizeCfgEntity* e) {
        const int32_t* running = e->MaxWeightDic.find(Id, job);
        return running ? *running : 0;
    };
    int32_t total = runningOf(list.back());
    int32_t roll = 0;
    try {
        roll = model::KelmRand::randInt(0, total + 1);
    } catch (const std::exception&) {
        return nullptr;
    }
    for (auto e = list.rbegin(); e != list.rend(); ++e) {
        if (runningOf(*e) - (*e)->weight < roll) return *e;
    }
    return nullptr;
}

int32_t equipCfgEntity::randomEquipId(int32_t equipLevel, int32_t quality) {
    std::vector<int32_t> candidates;
    for (const auto& row : equipCfgDBModel::Instance().GetList()) {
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
    if (it == folders.end()) return {};
    return it->second + "/" + icon;
}

void equipCfgDBModel::Init() {
    ColumnDBModel::Init();
    for (const auto& row : m_List) {
        for (const auto& attr : row->primaryAttr) {
            auto it = maxValueDic.find(attr.attrId);
            if (it == maxValueDic.end() || it->second < attr.maxVal) maxValueDic[attr.attrId] = attr.maxVal;
        }
    }
    equipBaptizeMaxCount = 0;
    for (const auto& row : m_List) {
        for (const auto& [job, list] : row->dic) {
            equipBaptizeMaxCount = std::max(equipBaptizeMaxCount, static_cast<int32_t>(list.size()));
        }
    }
}

void EquipEnhaCfgDBModel::Init() {
    ColumnDBModel::Init();
    if (m_List.empty()) throw runtime::LoadError("EquipEnhaCfg: the table has no rows");
    int32_t total = 0;
    for (const auto& row : m_List) {
        total += row->EnhaEffect1;
        row->EnhaEffectTotal = total;
    }
}

}  // namespace arpg::gamedata
