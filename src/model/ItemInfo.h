#pragma once
// One item triple (kind, id, quantity) as award groups, the item table and the player-state record
// carry it. Plain value; main thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::model {

class ItemInfo {
public:
    // The binary record: i32 itemType, i32 itemId, i32 quantity, little-endian (12 bytes).
    static constexpr std::size_t kRecordSize = 12;

    int32_t itemType = 0;
    int32_t itemId = 0;
    int32_t quantity = 0;

    ItemInfo() = default;
    ItemInfo(int32_t type, int32_t id, int32_t count) : itemType(type), itemId(id), quantity(count) {}
    // Runs initByString; a bad number part throws runtime::LoadError.
    explicit ItemInfo(std::string_view info);

    // "type_id_quantity" (further parts ignored). "", "0", "none" or fewer than 3 parts give false
    // and leave the fields unchanged; a part that is not a 32-bit integer throws runtime::LoadError
    // with the fields before it already set.
    bool initByString(std::string_view info);
    [[nodiscard]] static ItemInfo valueOf(int32_t type, int32_t id, int32_t count) {
        return {type, id, count};
    }
    // nullopt when initByString gives false; throws as initByString does.
    [[nodiscard]] static std::optional<ItemInfo> valueOf(std::string_view info);

    [[nodiscard]] int32_t getType() const { return itemType; }
    [[nodiscard]] int32_t getItemId() const { return itemId; }
    [[nodiscard]] int32_t getQuantity() const { return quantity; }
    void setType(int32_t value) { itemType = value; }
    void setItemId(int32_t value) { itemId = value; }
    void setQuantity(int32_t value) { quantity = value; }
    [[nodiscard]] ItemInfo clone() const { return *this; }

    // "type_id_quantity" with the values, the form initByString reads.
    [[nodiscard]] std::string ToString() const;

    void AppendRecord(std::vector<uint8_t>& out) const;
    // nullopt when fewer than kRecordSize bytes are given; reads only the first kRecordSize.
    [[nodiscard]] static std::optional<ItemInfo> FromRecord(std::span<const uint8_t> bytes);

    // The same record through a packet reader/writer with ReadInt32() and Write(int32_t).
    template <typename Reader>
    void ReadData(Reader& pkt) {
        itemType = pkt.ReadInt32();
        itemId = pkt.ReadInt32();
        quantity = pkt.ReadInt32();
    }
    template <typename Writer>
    void WriteData(Writer& pkt) const {
        pkt.Write(itemType);
        pkt.Write(itemId);
        pkt.Write(quantity);
    }

    friend bool operator==(const ItemInfo&, const ItemInfo&) = default;
};

}  // namespace arpg::model
