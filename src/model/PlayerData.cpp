#include "model/PlayerData.h"

#include "model/RecordReader.h"

namespace arpg::model {

namespace {

template <typename T>
void ReadList(RecordReader& in, std::vector<std::unique_ptr<T>>& list, int32_t minSize, const char* what) {
    list.clear();
    const int32_t count = in.ReadCount(minSize, what);
    for (int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<T>();
        entry->ReadData(in.Buffer());
        list.push_back(std::move(entry));
    }
}

template <typename T>
void WriteList(transport::QvBuffer& packet, const std::vector<std::unique_ptr<T>>& list) {
    packet.Write(static_cast<int32_t>(list.size()));
    for (const auto& entry : list) entry->WriteData(packet);
}

}  // namespace

PlayerData::PlayerData() = default;

void PlayerData::ReadData(transport::QvBuffer& packet) {
    RecordReader in(packet);
    playerEntity.ReadData(packet);
    MainRoleEntity.ReadData(packet);
    ReadList(in, equipEntities, EquipEntity::kRecordSize, "bag");
    ReadList(in, StoryEntities, EquipEntity::kRecordSize, "storage");
    stateEntity.ReadData(packet);
    ReadList(in, itemEntities, 12, "item");
    ReadList(in, skillEntities, 8, "skill");
}

void PlayerData::WriteData(transport::QvBuffer& packet, int32_t ver) {
    playerEntity.WriteData(packet);
    MainRoleEntity.WriteData(packet);
    WriteList(packet, equipEntities);
    WriteList(packet, StoryEntities);
    stateEntity.WriteData(packet, ver);
    WriteList(packet, itemEntities);
    WriteList(packet, skillEntities);
}

}  // namespace arpg::model
