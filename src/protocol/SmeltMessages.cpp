/*
 * Writes and reads the head of a successful skill-up reply, field by field in one fixed order.
 */
#include "protocol/SmeltMessages.h"

namespace arpg::protocol {

// The field types set the widths: 4 + 4 + 8 = 16 bytes.
void WriteSkillUpHead(transport::QvBuffer& out, const SkillUpHead& head) {
    out.Write(head.skillId);
    out.Write(head.level);
    out.Write(head.coin);
}

SkillUpHead ReadSkillUpHead(MessageReader& in) {
    SkillUpHead head;
    head.skillId = in.ReadInt32();
    head.level = in.ReadInt32();
    head.coin = in.ReadInt64();
    return head;
}

}  // namespace arpg::protocol
