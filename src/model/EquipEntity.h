#pragma once
// One piece of equipment in the bag or the storage, identified by a 64-bit unique
// id. Owned by PlayerData (or a reply that previews a piece); main thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/RoleAttribute.h"
#include "model/SysBasicCfg.h"
#include "net/transport/QvBuffer.h"

namespace arpg::model {

class GamePlayer;

class EquipEntity {
public:
    // Wire, 98 bytes: bool IsILock, bool IsInStorage, i64 Id, i32 equipId, then the
    // two primary slots as (type, value), then the four secondary slots each
    // followed by the refine slot of the same index: (type, value, addType,
    // addValue) × 4, then i32 XiLianItemCount.
    static constexpr int32_t kRecordSize = 98;

    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    [[nodiscard]] int64_t getId() const { return Id; }
    [[nodiscard]] int32_t getEquipId() const { return equipId; }
    void setEquipId(int32_t id) { equipId = id; }
    // Slot n is element n - 1.
    [[nodiscard]] int32_t getPrimaryAttrType1() const { return primaryAttrType[0]; }
    [[nodiscard]] int32_t getPrimaryAttrType2() const { return primaryAttrType[1]; }
    [[nodiscard]] int32_t getPrimaryAttrValue1() const { return primaryAttrValue[0]; }
    [[nodiscard]] int32_t getPrimaryAttrValue2() const { return primaryAttrValue[1]; }
    void setPrimaryAttrType1(int32_t v) { primaryAttrType[0] = v; }
    void setPrimaryAttrType2(int32_t v) { primaryAttrType[1] = v; }
    void setPrimaryAttrValue1(int32_t v) { primaryAttrValue[0] = v; }
    void setPrimaryAttrValue2(int32_t v) { primaryAttrValue[1] = v; }
    [[nodiscard]] int32_t getSecondaryAttrType1() const { return secondaryAttrType[0]; }
    [[nodiscard]] int32_t getSecondaryAttrType2() const { return secondaryAttrType[1]; }
    [[nodiscard]] int32_t getSecondaryAttrType3() const { return secondaryAttrType[2]; }
    [[nodiscard]] int32_t getSecondaryAttrType4() const { return secondaryAttrType[3]; }
    [[nodiscard]] int32_t getSecondaryAttrValue1() const { return secondaryAttrValue[0]; }
    [[nodiscard]] int32_t getSecondaryAttrValue2() const { return secondaryAttrValue[1]; }
    [[nodiscard]] int32_t getSecondaryAttrValue3() const { return secondaryAttrValue[2]; }
    [[nodiscard]] int32_t getSecondaryAttrValue4() const { return secondaryAttrValue[3]; }
    void setSecondaryAttrType1(int32_t v) { secondaryAttrType[0] = v; }
    void setSecondaryAttrType2(int32_t v) { secondaryAttrType[1] = v; }
    void setSecondaryAttrType3(int32_t v) { secondaryAttrType[2] = v; }
    void setSecondaryAttrType4(int32_t v) { secondaryAttrType[3] = v; }
    void setSecondaryAttrValue1(int32_t v) { secondaryAttrValue[0] = v; }
    void setSecondaryAttrValue2(int32_t v) { secondaryAttrValue[1] = v; }
    void setSecondaryAttrValue3(int32_t v) { secondaryAttrValue[2] = v; }
    void setSecondaryAttrValue4(int32_t v) { secondaryAttrValue[3] = v; }

    // Sets the value of the first secondary slot of that type; nothing when none has it.
    void setAttr(int32_t attrType, int32_t attrValue);
    // The secondary types above 0, in slot order.
    [[nodiscard]] std::vector<int32_t> getAvailableSecAttrTypes() const;
    // The cached totals; when they are empty and isRefesh is set they are rebuilt first.
    RoleAttribute& getAttribute(bool isRefesh);
    // The player's main role wears this piece.
    [[nodiscard]] bool IsEquip(const GamePlayer& player) const;
    // More than two refine slots at XiLianBack or above: selling or smelting returns the stones.
    [[nodiscard]] bool IsCanBackXiLianShi() const;
    // Fight power of the cached totals; before any exist, the slot values summed (the primary
    // sum divided by 10 for life and mana pieces). roleLv plays no part.
    [[nodiscard]] int64_t getScore(int32_t roleLv) const;

    // Display texts of the piece: the primary line, the secondary lines then the primary one,
    // the refine lines and values, and the colour of a refine value.
    [[nodiscard]] std::string getPrimaryAttr() const;
    [[nodiscard]] std::vector<std::string> GetBaseAttr() const;
    [[nodiscard]] std::vector<std::string> GetExList() const;
    [[nodiscard]] std::vector<int32_t> GetExValueList() const;
    [[nodiscard]] RgbaColor GetExColor(int32_t index) const;
    // The line of one refine slot; nullopt when the refine table has no such row.
    [[nodiscard]] static std::optional<std::string> GetExtString(int32_t addAttrType, int32_t addAttrValue);
    void refreshStarLevel() {}
    void check(int32_t /*accounrId*/) {}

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
