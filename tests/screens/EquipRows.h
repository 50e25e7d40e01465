#pragma once
// Small equipment tables and the sale requests of the screens' tests that sell pieces
// against the hub's scripted server.

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/transport/QvNwkPacket.h"
#include "protocol/EquipMessages.h"
#include "protocol/MessageReader.h"

namespace arpg::screens::equiprows {

inline constexpr const char* kHeader =
    "Id\tisDrop\tisOpen\tname\ticon\tpartName\tpart\tquality\tlevel\tsuitId\tprofession\tsellPrice\t"
    "smeltGain\tforgeSmeltNeed\tequipAttr\tattrRange\tstar\twashCoinCost\twashStoneCost\tBaptize";

// One equipCfg line with one primary attribute (106, 6 to 10) and no refine groups.
inline std::string Row(int32_t id, const char* name, int32_t part, int32_t quality, int32_t level,
                       int32_t profession, int32_t sellPrice) {
    return fmt::format(
        "{}\t1\t1\t{}\tzb_{}_{}\t部位\t{}\t{}\t{}\t0\t{}\t{}\t1\t10\t106_6_10\t1,3\t0\t100\t1\t", id, name,
        part, quality, part, quality, level, profession, sellPrice);
}

// The TSV text of a table of those lines.
inline std::string Table(const std::vector<std::string>& rows) {
    std::string text = std::string(kHeader) + "\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// The (piece id, selector) of each sale request (100013), in order.
inline std::vector<std::pair<int64_t, int32_t>> Sales(std::vector<transport::QvNwkPacket> packets) {
    std::vector<std::pair<int64_t, int32_t>> out;
    for (transport::QvNwkPacket& packet : packets) {
        protocol::MessageReader in(packet);
        const protocol::SellRequest sale = protocol::ReadSell(in);
        out.emplace_back(sale.pieceId, sale.selector);
    }
    return out;
}

}  // namespace arpg::screens::equiprows
