/*
 * Turns numbers and durations into short display texts and converts item-type codes. The
 * large-number overloads share Scaled, which divides and adds the unit, while the two item-type
 * functions both split codes at ITEM_TYPE_BASE.
 */
#include "model/GameUtil.h"

#include <fmt/format.h>

#include "model/GsConst.h"
#include "platform/runtime/Numbers.h"

namespace arpg::model {
namespace {

// The quotient is a 32-bit float on purpose: the shown digits depend on that width.
std::string Scaled(float value, float divisor, std::string_view unit) {
    // 12345 with divisor 10000 gives 1.2345, shown as 1.23 plus the unit.
    float quotient = value / divisor;
    return runtime::FormatFixed(static_cast<double>(quotient), 2) + std::string(unit);
}

}  // namespace

std::string GameUtil::NumberToString(int32_t value) {
    return NumberToString(static_cast<int64_t>(value));
}

std::string GameUtil::NumberToString(int64_t value) {
    // The limits are exclusive: exactly 100000000 falls to the next line and shows as 10000.00万.
    if (value > 100000000) return Scaled(static_cast<float>(value), 100000000.0f, "亿");
    if (value > 10000) return Scaled(static_cast<float>(value), 10000.0f, "万");
    return fmt::format("{}", value);
}

// A separate unsigned overload keeps values beyond the int64_t range from turning negative.
std::string GameUtil::NumberToString(uint64_t value) {
    if (value > 100000000u) return Scaled(static_cast<float>(value), 100000000.0f, "亿");
    if (value > 10000u) return Scaled(static_cast<float>(value), 10000.0f, "万");
    return fmt::format("{}", value);
}

std::string GameUtil::GetTimeStringBySeconds(int32_t totalSeconds) {
    const int32_t s = totalSeconds;
    // Whole days are taken out of the hours. 90061 seconds is 25 hours less 24, so 1, and the text
    // becomes 1d1.
    const int32_t hours = s / 3600 - (s / 86400) * 24;
    const int32_t minutes = s / 60 - (s / 3600) * 60;
    std::string text;
    if (s >= 86400) {
        text = fmt::format("{}d", s / 86400);
        if (hours > 0) text += fmt::format("{}", hours);
    } else if (hours > 0) {
        // From one hour up the seconds are dropped, and minutes get no leading zero: 7530 seconds
        // gives 2:5.
        text = fmt::format("{}:", hours);
        if (minutes > 0) text += fmt::format("{}", minutes);
    } else if (minutes > 0) {
        text = fmt::format("{}:", minutes);
        if (s % 60 > 0) text += fmt::format("{}", s % 60);
    } else {
        text = fmt::format("{}", s % 60);
    }
    return text;
}

bool GameUtil::itemCanOverlap(int32_t itemType) {
    // Division also discards any lower digits, so 30005 is kind 3.
    int32_t kind = itemType >= GsConst::ITEM_TYPE_BASE ? itemType / GsConst::ITEM_TYPE_BASE : itemType;
    return kind == static_cast<int32_t>(Const::itemType::PLAYER_ATTR) ||
           kind == static_cast<int32_t>(Const::itemType::TOOL);
}

int32_t GameUtil::convertToStandardItemType(int32_t itemType) {
    // Widened and cut back so a nonsense code from outside wraps instead of overflowing.
    if (itemType < GsConst::ITEM_TYPE_BASE) {
        return static_cast<int32_t>(static_cast<int64_t>(itemType) * GsConst::ITEM_TYPE_BASE);
    }
    // Codes inside a block fall back to its start: 30005 gives 30000.
    return (itemType / GsConst::ITEM_TYPE_BASE) * GsConst::ITEM_TYPE_BASE;
}

}  // namespace arpg::model
