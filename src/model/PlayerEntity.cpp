/*
 * Reads and writes the id and name as two unlabelled fields, so both directions must keep the same
 * order.
 */
#include "model/PlayerEntity.h"

#include "protocol/MessageReader.h"

namespace arpg::model {

void PlayerEntity::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    Id = in.ReadInt32();
    name = in.ReadString();
}

void PlayerEntity::WriteData(transport::QvBuffer& packet) const {
    packet.Write(Id);
    packet.Write(name);
}

}  // namespace arpg::model
