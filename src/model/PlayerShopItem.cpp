/*
 * Carries a shop slot to and from the packet as nine unlabelled fields, so reader and writer must
 * keep the same order.
 */
#include "model/PlayerShopItem.h"

#include "protocol/MessageReader.h"

namespace arpg::model {

void PlayerShopItem::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    // Fields land in a local first, so a throw partway leaves this slot untouched; only a complete
    // read is moved in.
    PlayerShopItem read;
    read.id = in.ReadString();
    read.listCofigId = in.ReadInt32();
    read.itemType = in.ReadInt32();
    read.itemId = in.ReadInt32();
    read.itemCount = in.ReadInt32();
    read.buyType = in.ReadInt32();
    read.buyPrice = in.ReadInt32();
    read._isPurple = in.ReadBoolean();
    read.discount = in.ReadInt32();
    *this = std::move(read);
}

void PlayerShopItem::WriteData(transport::QvBuffer& packet) const {
    packet.Write(id);
    packet.Write(listCofigId);
    packet.Write(itemType);
    packet.Write(itemId);
    packet.Write(itemCount);
    packet.Write(buyType);
    packet.Write(buyPrice);
    packet.Write(_isPurple);
    packet.Write(discount);
}

}  // namespace arpg::model
