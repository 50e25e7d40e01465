/*
 * Checks a piece or a part against the equipment table and the player data, and answers with a
 * pointer, null meaning no. The pieces it returns stay owned by the player data.
 */
#include "screens/WearRules.h"

#include "gamedata/EquipTables.h"
#include "model/Const.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/RoleEntity.h"
#include "platform/runtime/Log.h"

namespace arpg::screens {

const gamedata::equipCfgEntity* WearableRow(model::EquipEntity& piece, const model::RoleEntity& role) {
    const gamedata::equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(piece.equipId);
    if (!row || !row->IsCanEuiped(role.profession)) return nullptr;
    const int64_t bonus = piece.getAttribute(true).getValue(model::Const::attr::Equipleveluse);
    // For a level 30 row and a level 25 role, a bonus of 5 gives 0 and the piece can be worn; a
    // bonus of 4 gives 1 and null.
    return int64_t{row->getLevel()} - role.getLevel() - bonus <= 0 ? row : nullptr;
}

model::EquipEntity* WornPiece(model::PlayerData& data, int32_t part, bool logMissing) {
    const int64_t id = data.getMainRole().getPartEquipId(part);
    if (id == 0) return nullptr;
    model::EquipEntity* piece = data.getEquipById(id);
    if (!piece && logMissing)
        runtime::LogWarn("part {} is worn with piece {}, which the bag does not hold", part, id);
    return piece;
}

}  // namespace arpg::screens
