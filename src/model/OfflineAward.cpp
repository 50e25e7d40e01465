/*
 * Reads and writes the reward for time away in one fixed field order, which both directions have
 * to keep identical. Each map travels as a count followed by its key and count pairs.
 */
#include "model/OfflineAward.h"

#include "protocol/MessageReader.h"

namespace arpg::model {

namespace {

void ReadCounts(protocol::MessageReader& in, std::map<int32_t, int32_t>& into, const char* what) {
    into.clear();
    const int32_t n = in.ReadCount(8, what);
    for (int32_t i = 0; i < n; ++i) {
        // The key needs its own statement: it precedes the count in the stream, so it has to be
        // read first.
        const int32_t key = in.ReadInt32();
        into[key] = in.ReadInt32();
    }
}

void WriteCounts(transport::QvBuffer& packet, const std::map<int32_t, int32_t>& counts) {
    packet.Write(static_cast<int32_t>(counts.size()));
    for (const auto& [key, count] : counts) {
        packet.Write(key);
        packet.Write(count);
    }
}

}  // namespace

void OfflineAward::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    time = in.ReadInt32();
    cion = in.ReadInt64();
    exp = in.ReadInt64();
    ReadCounts(in, Items, "offline item");
    ReadCounts(in, Equips, "offline equipment");
}

void OfflineAward::WriteData(transport::QvBuffer& packet) const {
    packet.Write(time);
    packet.Write(cion);
    packet.Write(exp);
    WriteCounts(packet, Items);
    WriteCounts(packet, Equips);
}

}  // namespace arpg::model
