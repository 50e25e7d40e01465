#include "model/PlayerEntity.h"

#include "model/RecordReader.h"

namespace arpg::model {

void PlayerEntity::ReadData(transport::QvBuffer& packet) {
    RecordReader in(packet);
    Id = in.ReadInt32();
    name = in.ReadString();
}

void PlayerEntity::WriteData(transport::QvBuffer& packet) const {
    packet.Write(Id);
    packet.Write(name);
}

}  // namespace arpg::model
