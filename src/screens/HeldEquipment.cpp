/*
 * Searches the bag first and the storage only when the bag lacks the id; id 0 or no player gives
 * null without a search.
 */
#include "screens/HeldEquipment.h"

#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "screens/WearRules.h"

namespace arpg::screens {

model::EquipEntity* HeldPiece(int64_t id) {
    model::GamePlayer* player = CurrentPlayer();
    if (!player || id == 0) return nullptr;
    model::PlayerData& data = player->getPlayerData();
    if (model::EquipEntity* piece = data.getEquipById(id)) return piece;
    return data.getEquipByIdFromStorage(id);
}

}  // namespace arpg::screens
