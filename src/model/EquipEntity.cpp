/*
 * Moves an equipment record to and from its wire form and derives display lines, colours and a
 * score from its slots. A slot is a type and a value at the same index of two parallel arrays, and
 * the display methods for secondary and refine slots skip types of 0 or below. The attribute
 * totals are a cache built on request through getAttribute; getScore prefers them and falls back
 * to the raw slot values.
 */
#include "model/EquipEntity.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "gamedata/EquipTables.h"
#include "gamedata/SkillTables.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/PlayerUtil.h"
#include "platform/runtime/Numbers.h"
#include "protocol/MessageReader.h"

namespace arpg::model {

// The reads carry no field tags, so their order and widths must mirror WriteData exactly. The
// sizes add up to 14 bytes of header fields, 2 × 8 for the primary slots, 4 × 16 for the secondary
// and refine slots and 4 for the count, 98 in all.
void EquipEntity::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    IsILock = in.ReadBoolean();
    IsInStorage = in.ReadBoolean();
    Id = in.ReadInt64();
    equipId = in.ReadInt32();
    for (std::size_t i = 0; i < primaryAttrType.size(); ++i) {
        primaryAttrType[i] = in.ReadInt32();
        primaryAttrValue[i] = in.ReadInt32();
    }
    // Secondary and refine slots travel interleaved, slot by slot.
    for (std::size_t k = 0; k < secondaryAttrType.size(); ++k) {
        secondaryAttrType[k] = in.ReadInt32();
        secondaryAttrValue[k] = in.ReadInt32();
        addAttrType[k] = in.ReadInt32();
        addAttrValue[k] = in.ReadInt32();
    }
    XiLianItemCount = in.ReadInt32();
}

void EquipEntity::WriteData(transport::QvBuffer& packet) const {
    packet.Write(IsILock);
    packet.Write(IsInStorage);
    packet.Write(Id);
    packet.Write(equipId);
    for (std::size_t i = 0; i < primaryAttrType.size(); ++i) {
        packet.Write(primaryAttrType[i]);
        packet.Write(primaryAttrValue[i]);
    }
    // Both slot kinds share this loop, so the secondary and refine arrays must keep the same
    // length.
    for (std::size_t k = 0; k < secondaryAttrType.size(); ++k) {
        packet.Write(secondaryAttrType[k]);
        packet.Write(secondaryAttrValue[k]);
        packet.Write(addAttrType[k]);
        packet.Write(addAttrValue[k]);
    }
    packet.Write(XiLianItemCount);
}

}  // namespace arpg::model

namespace arpg::model {

namespace {

RgbaColor QualityColour(int32_t quality) {
    // Looked up with find so that an unknown quality adds no entry to the shared table; it gives a
    // default colour instead.
    auto it = SysBasicCfg::PingZhiColorDic.find(quality);
    return it == SysBasicCfg::PingZhiColorDic.end() ? RgbaColor{} : it->second;
}

}  // namespace

void EquipEntity::setAttr(int32_t attrType, int32_t attrValue) {
    for (std::size_t k = 0; k < secondaryAttrType.size(); ++k) {
        if (secondaryAttrType[k] == attrType) {
            secondaryAttrValue[k] = attrValue;
            return;
        }
    }
}

std::vector<int32_t> EquipEntity::getAvailableSecAttrTypes() const {
    std::vector<int32_t> types;
    for (int32_t type : secondaryAttrType) {
        if (type > 0) types.push_back(type);
    }
    return types;
}

// Returns a reference to the cache itself, so changes made by the caller stay in the piece. With
// isRefesh false the totals may come back empty.
RoleAttribute& EquipEntity::getAttribute(bool isRefesh) {
    if (attribute.isEmpty() && isRefesh) (void)EquipUtil::refreshAttribute(this);
    return attribute;
}

bool EquipEntity::IsEquip(const GamePlayer& player) const {
    // Matches the unique Id, not equipId, so another piece of the same kind being worn does not
    // count.
    return player.getPlayerData().MainRoleEntity.checkEquipInDress(Id);
}

bool EquipEntity::IsCanBackXiLianShi() const {
    int32_t high = 0;
    for (std::size_t k = 0; k < addAttrType.size(); ++k) {
        if (addAttrType[k] > 0 && addAttrValue[k] >= SysBasicCfg::XiLianBack) ++high;
    }
    // At least three of the four refine slots must qualify; two are not enough.
    return high > 2;
}

int64_t EquipEntity::getScore(int32_t /*roleLv*/) const {
    if (!attribute.isEmpty()) return PlayerUtil::calcFightValue(attribute);
    int64_t secondary = 0;
    for (int32_t v : secondaryAttrValue)
        secondary += v;
    // Widened before adding, so two large 32-bit values cannot overflow the sum.
    int64_t primary = int64_t(primaryAttrValue[0]) + primaryAttrValue[1];
    // Only the first slot's type decides, yet the whole primary sum is divided, dropping the
    // remainder. An HP piece with primary values 505 and 0 and secondary values totalling 50
    // scores 50 + 50 = 100.
    if (primaryAttrType[0] == ToInt(Const::attr::HP) || primaryAttrType[0] == ToInt(Const::attr::MP)) {
        primary /= 10;
    }
    return secondary + primary;
}

std::string EquipEntity::getPrimaryAttr() const {
    const int32_t p1 = primaryAttrValue[0];
    const int32_t p2 = primaryAttrValue[1];
    // The cases are Const::attr numbers, taken from the first primary slot alone. Type 103 is the
    // one that also shows the second value, as a range: 50 and 80 give +50-80. A type without a
    // case, such as 104, prints its number in place of a name.
    switch (primaryAttrType[0]) {
        case 101:
            return fmt::format("生命值:+{0}", p1);
        case 102:
            return fmt::format("真气:+{0}", p1);
        case 103:
            return fmt::format("攻击:+{0}-{1}", p1, p2);
        case 105:
            return fmt::format("防御:+{0}", p1);
        case 106:
            return fmt::format("物理防御:+{0}", p1);
        case 107:
            return fmt::format("法术防御:+{0}", p1);
        case 108:
            return fmt::format("会心攻击:+{0}", p1);
        case 109:
            return fmt::format("命中:+{0}", p1);
        case 110:
            return fmt::format("闪避:+{0}", p1);
        case 111:
            return fmt::format("会心防御:+{0}", p1);
        case 112:
            return fmt::format("真气回复:+{0}", p1);
        default:
            return fmt::format("{0}:+{1}", primaryAttrType[0], p1);
    }
}

std::vector<std::string> EquipEntity::GetBaseAttr() const {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < secondaryAttrType.size(); ++k) {
        if (secondaryAttrType[k] <= 0) continue;
        lines.push_back(
            fmt::format("{0}:+{1}", SysBasicCfg::getAttrName(secondaryAttrType[k]), secondaryAttrValue[k]));
    }
    lines.push_back(getPrimaryAttr());
    return lines;
}

// addAttrType is the key of a refine table row, not an attribute id; the attribute comes from the
// row's condition. What minVal and maxVal mean depends on that attribute, so each case reads them
// differently.
std::optional<std::string> EquipEntity::GetExtString(int32_t addAttrType, int32_t addAttrValue) {
    const auto* row = gamedata::equipBaptizeCfgDBModel::Instance().Get(addAttrType);
    if (!row) return std::nullopt;
    const auto& c = row->attrValCond;
    switch (c.attrId) {
        case ToInt(Const::attr::MINDMG):
            return fmt::format("伤害:+{0}", EquipUtil::refineDamage(addAttrValue, c.maxVal));
        case ToInt(Const::attr::Equipleveluse):
            return fmt::format("{0}:-{1} ", SysBasicCfg::getAttrName(c.attrId),
                               EquipUtil::refineWearLevel(addAttrValue, c.maxVal));
        case ToInt(Const::attr::SkillLv):
            // For skill bonuses maxVal selects the skill and minVal is the number shown. These
            // three values stand for all skills and must be tested before the skill lookup. A
            // skill with no row is shown by its number.
            if (c.maxVal == 1000 || c.maxVal == 2000 || c.maxVal == 3000)
                return fmt::format("全技能:{0}", c.minVal);
            if (const auto* skill = gamedata::Skill_CfgDBModel::Instance().Get(c.maxVal)) {
                return fmt::format("{0}:{1}", skill->name, c.minVal);
            }
            return fmt::format("技能:{0}:{1}", c.maxVal, c.minVal);
        default: {
            // Uses minVal and the ceiling, unlike the attribute the slot adds.
            const int32_t shown = runtime::ToInt32(
                std::ceil(static_cast<double>(EquipUtil::refinePercent(addAttrValue, c.minVal))));
            return fmt::format("{0}:{1}", SysBasicCfg::getAttrName(c.attrId), shown);
        }
    }
}

std::vector<std::string> EquipEntity::GetExList() const {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < addAttrType.size(); ++k) {
        if (addAttrType[k] <= 0) continue;
        // A slot whose row is missing gives no line here, but GetExValueList still lists its
        // value. Indexes of the two lists therefore match only when every used slot has a row.
        if (auto text = GetExtString(addAttrType[k], addAttrValue[k])) lines.push_back(std::move(*text));
    }
    return lines;
}

std::vector<int32_t> EquipEntity::GetExValueList() const {
    std::vector<int32_t> values;
    for (std::size_t k = 0; k < addAttrType.size(); ++k) {
        if (addAttrType[k] > 0) values.push_back(addAttrValue[k]);
    }
    return values;
}

// index counts used refine slots, not slot positions: with types 0, 7, 0, 9, index 1 is the fourth
// slot. An index outside the list gets the colour of quality 1.
RgbaColor EquipEntity::GetExColor(int32_t index) const {
    const std::vector<int32_t> values = GetExValueList();
    if (index < 0 || std::size_t(index) >= values.size()) return QualityColour(1);
    const int32_t v = values[std::size_t(index)];
    if (v <= SysBasicCfg::XiLianBai) return QualityColour(1);
    if (v <= SysBasicCfg::XiLianLv) return QualityColour(2);
    // The first two limits are inclusive but this one is not, so a value equal to XiLianLan
    // already takes the top colour. The tests rely on the limits rising in this order.
    if (v < SysBasicCfg::XiLianLan) return QualityColour(3);
    return QualityColour(6);
}

}  // namespace arpg::model
