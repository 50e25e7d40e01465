/*
 * Moves one skill between packet and memory as two i32 values; both methods must keep the same
 * order, id first.
 */
#include "model/SkillEntity.h"

#include "protocol/MessageReader.h"

namespace arpg::model {

void SkillEntity::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    skillId = in.ReadInt32();
    skillLevel = in.ReadInt32();
}

void SkillEntity::WriteData(transport::QvBuffer& packet) const {
    packet.Write(skillId);
    packet.Write(skillLevel);
}

}  // namespace arpg::model
