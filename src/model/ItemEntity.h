#pragma once
// One item stack of the player (currencies are stacks too). Owned by PlayerData.

#include <cstdint>

#include "net/transport/QvBuffer.h"

namespace arpg::model {

class ItemEntity {
public:
    ItemEntity() = default;
    ItemEntity(int32_t id, int64_t count) : itemId(id), itemCount(count) {}

    // Wire, 12 bytes: i32 itemId, i64 itemCount.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    int32_t itemId = 0;
    int64_t itemCount = 0;
};

}  // namespace arpg::model
