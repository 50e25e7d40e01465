#pragma once
// Short texts for large numbers and durations shown by the screens, and the two rules on item-type
// codes (kind 1-5 vs standard type = kind × GsConst::ITEM_TYPE_BASE). Stateless; any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace arpg::model {

class GameUtil {
public:
    static constexpr std::string_view DATE_FORMATOR = "yyyy-MM-dd hh:mm:ss";
    static constexpr std::string_view DATE_FORMATOR_CHN = "yyyy年MM月dd日";

    // Above 1e8: "x.xx亿"; 10001..1e8: "x.xx万"; 10000 or less (negatives too): plain digits.
    [[nodiscard]] static std::string NumberToString(int32_t value);
    [[nodiscard]] static std::string NumberToString(int64_t value);
    [[nodiscard]] static std::string NumberToString(uint64_t value);

    // "1d1", "2:5", "1:", "5": days+hours, hours:minutes, minutes:seconds or seconds.
    [[nodiscard]] static std::string GetTimeStringBySeconds(int32_t totalSeconds);

    // Kinds 1 (player attribute) and 3 (tool) stack; a standard type is first reduced to its kind.
    [[nodiscard]] static bool itemCanOverlap(int32_t itemType);
    [[nodiscard]] static int32_t convertToStandardItemType(int32_t itemType);
};

}  // namespace arpg::model
