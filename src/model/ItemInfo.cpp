/*
 * Converts an item triple between its underscore-separated text and its 12-byte little-endian
 * record, with both text entry points going through initByString and both record methods using the
 * same field order.
 */
#include "model/ItemInfo.h"

#include <fmt/format.h>

#include "model/CellText.h"

namespace arpg::model {
namespace {

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    // Shifting the unsigned bits puts the low byte first on any host: 258 becomes 02 01 00 00.
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
}

int32_t GetInt32(std::span<const uint8_t> bytes, std::size_t at) {
    uint32_t bits = 0;
    // Starts at the highest byte so that each shift makes room for the next lower one; the caller
    // guarantees four bytes from `at`.
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | bytes[at + static_cast<std::size_t>(i)];
    return static_cast<int32_t>(bits);
}

}  // namespace

ItemInfo::ItemInfo(std::string_view info) {
    (void)initByString(info);
}

bool ItemInfo::initByString(std::string_view info) {
    if (info.empty() || info == "0" || info == "none") return false;
    const auto parts = SplitAll(info, '_');
    if (parts.size() < 3) return false;
    itemType = ParseStrictInt32(parts[0], info);
    itemId = ParseStrictInt32(parts[1], info);
    quantity = ParseStrictInt32(parts[2], info);
    return true;
}

std::optional<ItemInfo> ItemInfo::valueOf(std::string_view info) {
    ItemInfo item;
    if (!item.initByString(info)) return std::nullopt;
    return item;
}

std::string ItemInfo::ToString() const {
    return fmt::format("{}_{}_{}", itemType, itemId, quantity);
}

void ItemInfo::AppendRecord(std::vector<uint8_t>& out) const {
    PutInt32(out, itemType);
    PutInt32(out, itemId);
    PutInt32(out, quantity);
}

std::optional<ItemInfo> ItemInfo::FromRecord(std::span<const uint8_t> bytes) {
    // This check is what keeps the unchecked byte reads at offsets 0 to 11 in range.
    if (bytes.size() < kRecordSize) return std::nullopt;
    return ItemInfo{GetInt32(bytes, 0), GetInt32(bytes, 4), GetInt32(bytes, 8)};
}

}  // namespace arpg::model
