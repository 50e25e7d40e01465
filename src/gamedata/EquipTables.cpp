#include "gamedata/EquipTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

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
    auto parts = Split(text, '_');
    if (parts.size() < 3) return false;
    attrId = StrictInt(parts[0], "equipAttr");
    minVal = StrictInt(parts[1], "equipAttr");
    maxVal = StrictInt(parts[2], "equipAttr");
    return true;
}

bool EquipCfg::AttrValue::initBaptize(std::string_view text) {
    constexpr std::string_view kCell = "MaxAttition";
    auto parts = Split(text, ':');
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
        auto range = Split(value, '-');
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
        for (auto entry : Split(equipAttr, ',')) {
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
        }
    }
    if (!attrRange.empty()) {
        auto parts = Split(attrRange, ',');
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
        for (auto part : Split(Baptize, '|')) {
            int32_t groupId = StrictInt(part, "Baptize");
            const auto* group = equipBaptizeCfgDBModel::Instance().GetGroup(groupId);
            if (!group) throw CellError("Baptize", fmt::format("no equipBaptizeCfg group {0}", groupId));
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
    if (!list.empty()) running += list.back()->MaxWeightDic[Id][job];
    item->MaxWeightDic[Id][job] = running;
    list.push_back(item);
}

const equipBaptizeCfgEntity* equipCfgEntity::RandomEquipBaptize(int32_t job) const {
    auto it = dic.find(job);
    if (it == dic.end() || it->second.empty()) return nullptr;
    const auto& list = it->second;
    auto runningOf = [&](const equipBaptizeCfgEntity* e) {
        auto byEquip = e->MaxWeightDic.find(Id);
        if (byEquip == e->MaxWeightDic.end()) return 0;
        auto byJob = byEquip->second.find(job);
        return byJob == byEquip->second.end() ? 0 : byJob->second;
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
