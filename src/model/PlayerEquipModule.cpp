/*
 * Applies a wear or take-off to the logged-in player's role and totals the refine stones a sale
 * would forfeit. A wear change runs one way: validate the request, find the bag piece and its row,
 * update the role's slot for that part, rebuild the attributes, then announce the bag change. The
 * sale preview only reads the bag, and works on whichever player it is given.
 */
#include "model/PlayerEquipModule.h"

#include "gamedata/EquipTables.h"
#include "gamedata/RoleTables.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/PlayerUtil.h"
#include "model/UserData.h"

namespace arpg::model {

namespace {

// Toasts go out on the logged-in player's events; without one nobody shows them.
void Toast(const GamePlayer* player, const char* text) {
    if (player) player->events.RaiseToast(text);
}

// The piece's wear-level refine lowers the level it needs.
bool TooHighForRole(EquipEntity& piece, const gamedata::equipCfgEntity& row, const RoleEntity& role) {
    const int64_t bonus = piece.attribute.getValue(Const::attr::Equipleveluse);
    // With a row level of 50, a role at 45 and a bonus of 5, the result is 0 and the piece fits; a
    // bonus of 4 leaves 1 and it is refused.
    return int64_t(row.level) - role.level - bonus > 0;
}

}  // namespace

bool PlayerEquipModule::onEquipDressRole(int64_t id, int32_t roleId, int32_t type) {
    UserData* user = UserData::Instance();
    GamePlayer* player = user ? user->GamePlayer.get() : nullptr;
    if (type < 1 || type > 3 || id <= 0 || roleId <= 0) {
        Toast(player, "数据错误");
        return false;
    }
    EquipEntity* piece = player ? player->getPlayerData().getEquipById(id) : nullptr;
    if (!piece) {
        Toast(player, "装备没有找到");
        return false;
    }
    const auto* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId);
    if (!row) {
        Toast(player, "装备配置数据没有找到");
        return false;
    }
    if (roleId > 3) {
        Toast(player, "角色数据错误");
        return false;
    }
    // A piece is found only through a player, so player needs no second null check from here on.
    RoleEntity& role = player->getPlayerData().MainRoleEntity;
    const int32_t part = row->part;
    switch (type) {
        // The piece is refreshed before the level test because that test reads its attributes.
        case 3:
            (void)EquipUtil::refreshAttribute(piece);
            if (TooHighForRole(*piece, *row, role)) {
                Toast(player, "无法装备比角色等级高的装备");
                return false;
            }
            if (role.getPartEquipId(part) == 0) {
                Toast(player, "装备已卸载过了");
                return false;
            }
            role.setPartEquipId(part, piece->Id);
            break;
        case 2:
            if (role.getPartEquipId(part) == 0) {
                Toast(player, "装备已卸载过了");
                return false;
            }
            role.setPartEquipId(part, 0);
            break;
        default:
            if (!gamedata::RoleCfgDBModel::Instance().Get(1)) {
                Toast(player, "角色配置数据错误");
                return false;
            }
            (void)EquipUtil::refreshAttribute(piece);
            if (TooHighForRole(*piece, *row, role)) {
                Toast(player, "无法装备比角色等级高的装备");
                return false;
            }
            role.setPartEquipId(part, piece->Id);
            break;
    }
    (void)EquipUtil::refreshAttribute(piece);
    // The role's totals are rebuilt from the slot ids, so this must follow the slot change;
    // raising the event last lets handlers see the new totals.
    PlayerUtil::refreshAttribute(player, role);
    player->events.RaiseBagChanged();
    return true;
}

int32_t PlayerEquipModule::onEquipSell(int64_t id, int32_t quality, GamePlayer& player) {
    PlayerData& data = player.getPlayerData();
    const auto& table = gamedata::equipCfgDBModel::Instance();
    if (id > 0) {
        const EquipEntity* piece = data.getEquipById(id);
        if (!piece || piece->IsILock) return 0;
        if (table.Get(piece->equipId) && !piece->IsCanBackXiLianShi()) return piece->XiLianItemCount;
        return 0;
    }
    // Reached when id is 0 or less. A quality of -1 passes both filters below, so it covers every
    // profession and quality.
    if (quality == 0 || quality < -2 || quality > 5) return 0;
    int32_t lost = 0;
    for (const auto& piece : data.equipEntities) {
        if (!piece || piece->IsILock || data.checkEquipInDress(piece->Id)) continue;
        const auto* row = table.Get(piece->equipId);
        if (!row || piece->IsCanBackXiLianShi()) continue;
        // For -2, pieces the player's own profession can wear are skipped, leaving those of the
        // others.
        if (quality == -2 && row->IsCanEuiped(player.getProf())) continue;
        if (quality > 0 && row->quality != quality) continue;
        lost += piece->XiLianItemCount;
    }
    return lost;
}

}  // namespace arpg::model
