#pragma once
// The whole player record as the game server sends it on entering the game, with
// its entities. Created and owned by a GamePlayer; main thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/EquipEntity.h"
#include "model/ItemEntity.h"
#include "model/MapEntity.h"
#include "model/PlayerEntity.h"
#include "model/RoleEntity.h"
#include "model/SkillEntity.h"
#include "model/StateEntity.h"
#include "net/transport/QvBuffer.h"

namespace arpg::model {

class GamePlayer;

class PlayerData {
public:
    PlayerData();

    // Wire, in order: PlayerEntity, RoleEntity, bag (i32 n, n EquipEntity), storage
    // (i32 n, n EquipEntity), StateEntity, items (i32 n, n ItemEntity), skills
    // (i32 n, n SkillEntity). There is no map block. Lists are emptied first.
    // A short or malformed record throws transport::MalformedPacket.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet, int32_t ver);

    GamePlayer* player = nullptr;  // never set on the client
    PlayerEntity playerEntity;
    RoleEntity MainRoleEntity;
    std::vector<std::unique_ptr<EquipEntity>> equipEntities;  // the bag, worn pieces included
    std::vector<std::unique_ptr<EquipEntity>> StoryEntities;  // the storage
    std::vector<std::unique_ptr<ItemEntity>> itemEntities;
    StateEntity stateEntity;
    int64_t ItemId = 30'000'000;  // next client-made equipment id
    MapEntity mapData;
    std::vector<std::unique_ptr<SkillEntity>> skillEntities;
};

}  // namespace arpg::model
