#include "model/EquipEntity.h"

#include "model/RecordReader.h"

namespace arpg::model {

void EquipEntity::ReadData(transport::QvBuffer& packet) {
    RecordReader in(packet);
    IsILock = in.ReadBoolean();
    IsInStorage = in.ReadBoolean();
    Id = in.ReadInt64();
    equipId = in.ReadInt32();
    for (std::size_t i = 0; i < primaryAttrType.size(); ++i) {
        primaryAttrType[i] = in.ReadInt32();
        primaryAttrValue[i] = in.ReadInt32();
    }
    // Secondary and refine slots travel interleaved, slot by slot.
    for (std::size_t k = 0; k < secondaryAttrType.size(); ++k) {
        secondaryAttrType[k] = in.ReadInt32();
        secondaryAttrValue[k] = in.ReadInt32();
        addAttrType[k] = in.ReadInt32();
        addAttrValue[k] = in.ReadInt32();
    }
    XiLianItemCount = in.ReadInt32();
}

void EquipEntity::WriteData(transport::QvBuffer& packet) const {
    packet.Write(IsILock);
    packet.Write(IsInStorage);
    packet.Write(Id);
    packet.Write(equipId);
    for (std::size_t i = 0; i < primaryAttrType.size(); ++i) {
        packet.Write(primaryAttrType[i]);
        packet.Write(primaryAttrValue[i]);
    }
    for (std::size_t k = 0; k < secondaryAttrType.size(); ++k) {
        packet.Write(secondaryAttrType[k]);
        packet.Write(secondaryAttrValue[k]);
        packet.Write(addAttrType[k]);
        packet.Write(addAttrValue[k]);
    }
    packet.Write(XiLianItemCount);
}

}  // namespace arpg::model
