#pragma once
// One piece of equipment in the bag or the storage, identified by a 64-bit unique
// id. Owned by PlayerData (or a reply that previews a piece); main thread.

#include <array>
#include <cstdint>

#include "model/RoleAttribute.h"
#include "net/transport/QvBuffer.h"

namespace arpg::model {

class EquipEntity {
public:
    // Wire, 98 bytes: bool IsILock, bool IsInStorage, i64 Id, i32 equipId, then the
    // two primary slots as (type, value), then the four secondary slots each
    // followed by the refine slot of the same index: (type, value, addType,
    // addValue) × 4, then i32 XiLianItemCount.
    static constexpr int32_t kRecordSize = 98;

    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    bool IsILock = false;
    bool IsInStorage = false;
    int64_t Id = 0;
    int32_t equipId = 0;
    std::array<int32_t, 2> primaryAttrType{};
    std::array<int32_t, 2> primaryAttrValue{};
    std::array<int32_t, 4> secondaryAttrType{};
    std::array<int32_t, 4> secondaryAttrValue{};
    std::array<int32_t, 4> addAttrType{};   // refine slots: rows of the refine table
    std::array<int32_t, 4> addAttrValue{};  // percent
    int32_t XiLianItemCount = 0;
    RoleAttribute attribute;  // cached totals of the piece; not on the wire
};

}  // namespace arpg::model
