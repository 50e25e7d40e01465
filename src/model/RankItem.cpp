/*
 * Reads and writes one row field by field in the same order; the stream carries no field tags, so
 * a field moved in one method must move in the other too.
 */
#include "model/RankItem.h"

#include "protocol/MessageReader.h"

namespace arpg::model {

void RankItem::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    rank = in.ReadInt32();
    name = in.ReadString();
    lv = in.ReadInt32();
    power = in.ReadInt32();
    id = in.ReadInt32();
    job = in.ReadInt32();
    damage = static_cast<uint64_t>(in.ReadInt64());
    gameName = in.ReadString();
}

void RankItem::WriteData(transport::QvBuffer& packet) const {
    packet.Write(rank);
    packet.Write(name);
    packet.Write(lv);
    packet.Write(power);
    packet.Write(id);
    packet.Write(job);
    packet.Write(damage);
    packet.Write(gameName);
}

}  // namespace arpg::model
