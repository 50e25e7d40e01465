/*
 * Moves the role's saved fields to and from packets, guards access to the per-part arrays and
 * supplies the base attributes that totals start from. Those attributes come from two table steps:
 * the profession finds the RoleCfg row, and that row's own profession together with the level
 * finds the stat row. Check compares the worn ids with the player's bag, so the bag must be filled
 * before it runs.
 */
#include "model/RoleEntity.h"

#include <fmt/format.h>

#include <algorithm>

#include "gamedata/EquipTables.h"
#include "gamedata/RoleTables.h"
#include "model/PlayerData.h"
#include "platform/runtime/Log.h"
#include "protocol/MessageReader.h"

namespace arpg::model {

namespace {

// An array count above the array's size is malformed. The value after the last
// element is still consumed before the failure, as the record's readers always did.
template <typename T, std::size_t N, typename ReadOne>
void ReadArray(protocol::MessageReader& in, std::array<T, N>& into, const char* what, ReadOne readOne) {
    const int32_t count = in.ReadInt32();
    if (count < 0) in.Fail(fmt::format("role {} count {} is negative", what, count));
    for (int32_t i = 0; i < count; ++i) {
        T value = readOne(in);
        // With a count of 12 for 11 places, the twelfth value is read and then refused. Fail must
        // not return, since the store below would land past the end of the array.
        if (std::size_t(i) >= N) {
            in.Fail(fmt::format("role {} count {} is above {}", what, count, N));
        }
        into[std::size_t(i)] = value;
    }
}

template <typename T, std::size_t N>
void WriteArray(transport::QvBuffer& packet, const std::array<T, N>& values) {
    // Writes the array's full size as the count, so ReadArray for the same size takes back each
    // element.
    packet.Write(static_cast<int32_t>(N));
    for (T v : values)
        packet.Write(v);
}

}  // namespace

void RoleEntity::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    name = in.ReadString();
    level = in.ReadInt32();
    exp = in.ReadInt64();
    profession = in.ReadInt32();
    ReadArray(in, equips, "equips", [](protocol::MessageReader& r) { return r.ReadInt64(); });
    ReadArray(in, Enhances, "Enhances", [](protocol::MessageReader& r) { return r.ReadInt32(); });
    ReadArray(in, EnhanceFails, "EnhanceFails", [](protocol::MessageReader& r) { return r.ReadInt32(); });
}

void RoleEntity::WriteData(transport::QvBuffer& packet) const {
    packet.Write(name);
    packet.Write(level);
    packet.Write(exp);
    packet.Write(profession);
    WriteArray(packet, equips);
    WriteArray(packet, Enhances);
    WriteArray(packet, EnhanceFails);
}

int64_t RoleEntity::getPartEquipId(int32_t part) const {
    if (part < 1 || part > kParts) {
        runtime::LogError("role part {} is outside 1..{}", part, kParts);
        return 0;
    }
    // Parts count from 1, so part 1 is element 0 and part 11 the last.
    return equips[std::size_t(part - 1)];
}

void RoleEntity::setPartEquipId(int32_t part, int64_t equipId) {
    if (part < 1 || part > kParts) {
        runtime::LogError("role part {} is outside 1..{}", part, kParts);
        return;
    }
    equips[std::size_t(part - 1)] = equipId;
}

bool RoleEntity::checkEquipInDress(int64_t equipId) const {
    // Empty parts hold 0, so without this test an id of 0 would be found in any free part.
    if (equipId <= 0) return false;
    return std::find(equips.begin(), equips.end(), equipId) != equips.end();
}

const gamedata::RoleCfgEntity* RoleEntity::getRoleCfg() {
    if (!roleCfg) {
        // The change is stored in the role itself, so a later WriteData sends 1. A row that is not
        // found stays null and is looked up again on the next call.
        if (profession == 0) profession = 1;
        roleCfg = gamedata::RoleCfgDBModel::Instance().Get(profession);
    }
    return roleCfg;
}

RoleAttribute& RoleEntity::getTrainAttr() {
    if (!trainAttr) trainAttr = std::make_unique<RoleAttribute>();
    return *trainAttr;
}

RoleAttribute RoleEntity::getBaseAttr() {
    RoleAttribute base;
    const gamedata::RoleCfgEntity* cfg = getRoleCfg();
    if (!cfg) return base;
    const auto* row = gamedata::profLevelAttrDBModel::Instance().getProfLevelAttr(cfg->profession, level);
    if (!row) return base;
    base.add(row->getAttribute());
    // The training set may not exist yet; add ignores a null pointer, so reading the base does not
    // create one.
    base.add(trainAttr.get());
    return base;
}

void RoleEntity::Check(const PlayerData& data) {
    for (int32_t part = 1; part <= kParts; ++part) {
        const int64_t id = equips[std::size_t(part - 1)];
        if (id <= 0) continue;
        const EquipEntity* piece = data.getEquipById(id);
        const auto* row = piece ? gamedata::equipCfgDBModel::Instance().Get(piece->equipId) : nullptr;
        // The bag is searched by unique id, the table by the piece's equipId. A piece worn at part
        // 3 whose row says part 5 is taken off by setting the element to 0; the bag itself is
        // unchanged.
        if (!row || row->part != part) equips[std::size_t(part - 1)] = 0;
    }
}

}  // namespace arpg::model
