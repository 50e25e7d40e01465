#include "server/game/DayCounters.h"

#include "model/SysBasicCfg.h"
#include "platform/runtime/OleDate.h"

namespace arpg::server {

bool StartServerDay(model::StateEntity& state, double nowOle) {
    const runtime::DateTime now = runtime::DateTimeFromOle(nowOle).value_or(runtime::DateTime{});
    const runtime::DateTime newYear{now.year, 1, 1, 0, 0, 0, 0};
    const auto today = static_cast<int32_t>(now.DaysSinceEpoch() - newYear.DaysSinceEpoch() + 1);
    if (state.ADFlushDay == today) return false;
    state.ADFlushDay = today;
    state.AdCount = 0;
    state.RefreshfEquipSellRateCount = 0;
    state.pvpDayTimes = model::SysBasicCfg::pvpFreeCount;
    state.pvpDayBuyTimes = 0;
    state.TiaoZhanDayTimes = model::SysBasicCfg::TiaoZhanFreeCount;
    state.TiaoZhanDayBuyTimes = 0;
    return true;
}

}  // namespace arpg::server
