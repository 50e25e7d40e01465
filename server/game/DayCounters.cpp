/*
 * Turns the server clock into a day and renews a player's daily counters by it: the day of the
 * year is compared with two keys kept in the state, so a second call on the same day changes
 * nothing.
 */
#include "server/game/DayCounters.h"

#include "model/SysBasicCfg.h"
#include "platform/runtime/OleDate.h"

namespace arpg::server {
namespace {

// OLE dates count days from 1899-12-30, which is this many days before 1970-01-01.
constexpr int64_t kOleDaysBefore1970 = 25569;

}  // namespace

std::optional<ServerDay> ServerDayAt(double nowOle) {
    const std::optional<runtime::DateTime> now = runtime::DateTimeFromOle(nowOle);
    if (!now) return std::nullopt;
    const runtime::DateTime newYear{now->year, 1, 1, 0, 0, 0, 0};
    const int64_t days = now->DaysSinceEpoch();
    // For 2000-02-01, 10988 days after 1970-01-01, oleDay is 10988 + 25569 = 36557 and dayOfYear
    // is 10988 - 10957 + 1 = 32.
    return ServerDay{.oleDay = static_cast<int32_t>(days + kOleDaysBefore1970),
                     .dayOfYear = static_cast<int32_t>(days - newYear.DaysSinceEpoch() + 1)};
}

bool StartServerDay(model::StateEntity& state, double nowOle) {
    const std::optional<ServerDay> today = ServerDayAt(nowOle);
    if (!today) return false;
    bool reset = false;
    // Tests for a different day, not a later one, so the step from 365 to 1 at new year resets
    // too.
    if (state.ADFlushDay != today->dayOfYear) {
        state.ADFlushDay = today->dayOfYear;
        state.AdCount = 0;
        state.RefreshfEquipSellRateCount = 0;
        state.pvpDayTimes = model::SysBasicCfg::pvpFreeCount;
        state.pvpDayBuyTimes = 0;
        state.TiaoZhanDayTimes = model::SysBasicCfg::TiaoZhanFreeCount;
        state.TiaoZhanDayBuyTimes = 0;
        reset = true;
    }
    if (state.equipSmeltRefeshDay != today->dayOfYear) {
        state.equipSmeltRefeshDay = today->dayOfYear;
        state.equipSmeltRefesh = model::SysBasicCfg::INIT_EQUIP_SMELT_REFRESH;
        reset = true;
    }
    return reset;
}

}  // namespace arpg::server
