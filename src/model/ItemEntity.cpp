/*
 * Moves one stack through a packet as id, then count; both methods must keep the same order and
 * widths.
 */
#include "model/ItemEntity.h"

#include "protocol/MessageReader.h"

namespace arpg::model {

void ItemEntity::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    itemId = in.ReadInt32();
    itemCount = in.ReadInt64();
}

void ItemEntity::WriteData(transport::QvBuffer& packet) const {
    packet.Write(itemId);
    packet.Write(itemCount);
}

}  // namespace arpg::model
