#include "model/MapRewardNet.h"

#include <algorithm>

#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "protocol/MessageReader.h"

namespace arpg::model {

void MapRewardNet::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    coin = in.ReadInt64();
    exp = in.ReadInt64();
    gold = in.ReadInt64();
    addCoin = in.ReadInt64();
    addExp = in.ReadInt64();
    EquipEntitys.clear();
    const int32_t pieces = in.ReadCount(EquipEntity::kRecordSize, "reward piece");
    for (int32_t i = 0; i < pieces; ++i) {
        auto piece = std::make_unique<EquipEntity>();
        piece->ReadData(packet);
        EquipEntitys.push_back(std::move(piece));
    }
    Items.clear();
    const int32_t items = in.ReadCount(12, "reward item");
    for (int32_t i = 0; i < items; ++i) {
        auto item = std::make_unique<ItemEntity>();
        item->ReadData(packet);
        Items.push_back(std::move(item));
    }
}

void MapRewardNet::WriteDate(transport::QvBuffer& packet, int32_t /*ver*/) {
    EquipEntitys.erase(std::remove(EquipEntitys.begin(), EquipEntitys.end(), nullptr), EquipEntitys.end());
    packet.Write(coin);
    packet.Write(exp);
    packet.Write(gold);
    packet.Write(addCoin);
    packet.Write(addExp);
    packet.Write(static_cast<int32_t>(EquipEntitys.size()));
    for (const auto& piece : EquipEntitys)
        piece->WriteData(packet);
    packet.Write(static_cast<int32_t>(Items.size()));
    for (const auto& item : Items)
        item->WriteData(packet);
}

void MapRewardNet::LoadClient(GamePlayer& player) {
    PlayerData& data = player.getPlayerData();
    for (const auto& item : Items) {
        if (!item) continue;
        // The record carries the new total of a stack the player has.
        if (ItemEntity* stack = data.getItemByItemId(item->itemId)) {
            stack->itemCount = item->itemCount;
        } else {
            (void)player.increaseTools(item->itemId, item->itemCount);
        }
    }
    // The bag gets a copy, so the record still lists the pieces for the reward screens; the
    // id the bag gave a piece is written back so both name it alike.
    for (auto& piece : EquipEntitys) {
        if (!piece) continue;
        (void)EquipUtil::refreshAttribute(piece.get());
        if (const EquipEntity* added = data.addEquipEntity(std::make_unique<EquipEntity>(*piece), true)) {
            piece->Id = added->Id;
        }
    }
}

}  // namespace arpg::model
