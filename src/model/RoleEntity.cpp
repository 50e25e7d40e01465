#include "model/RoleEntity.h"

#include <fmt/format.h>

#include "model/RecordReader.h"

namespace arpg::model {

namespace {

// An array count above the array's size is malformed. The value after the last
// element is still consumed before the failure, as the record's readers always did.
template <typename T, std::size_t N, typename ReadOne>
void ReadArray(RecordReader& in, std::array<T, N>& into, const char* what, ReadOne readOne) {
    const int32_t count = in.ReadInt32();
    if (count < 0) throw transport::MalformedPacket(fmt::format("role {} count {} is negative", what, count));
    for (int32_t i = 0; i < count; ++i) {
        T value = readOne(in);
        if (std::size_t(i) >= N) {
            throw transport::MalformedPacket(fmt::format("role {} count {} is above {}", what, count, N));
        }
        into[std::size_t(i)] = value;
    }
}

template <typename T, std::size_t N>
void WriteArray(transport::QvBuffer& packet, const std::array<T, N>& values) {
    packet.Write(static_cast<int32_t>(N));
    for (T v : values) packet.Write(v);
}

}  // namespace

void RoleEntity::ReadData(transport::QvBuffer& packet) {
    RecordReader in(packet);
    name = in.ReadString();
    level = in.ReadInt32();
    exp = in.ReadInt64();
    profession = in.ReadInt32();
    ReadArray(in, equips, "equips", [](RecordReader& r) { return r.ReadInt64(); });
    ReadArray(in, Enhances, "Enhances", [](RecordReader& r) { return r.ReadInt32(); });
    ReadArray(in, EnhanceFails, "EnhanceFails", [](RecordReader& r) { return r.ReadInt32(); });
}

void RoleEntity::WriteData(transport::QvBuffer& packet) const {
    packet.Write(name);
    packet.Write(level);
    packet.Write(exp);
    packet.Write(profession);
    WriteArray(packet, equips);
    WriteArray(packet, Enhances);
    WriteArray(packet, EnhanceFails);
}

}  // namespace arpg::model
