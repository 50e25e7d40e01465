#pragma once
// One learned skill of the main role. Owned by PlayerData.

#include <cstdint>

#include "net/transport/QvBuffer.h"

namespace arpg::model {

class SkillEntity {
public:
    SkillEntity() = default;
    SkillEntity(int32_t id, int32_t level) : skillId(id), skillLevel(level) {}

    // Wire, 8 bytes: i32 skillId, i32 skillLevel.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    int32_t skillId = 0;
    int32_t skillLevel = 0;
};

}  // namespace arpg::model
