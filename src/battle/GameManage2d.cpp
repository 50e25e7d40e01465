#include "battle/GameManage2d.h"

#include "platform/engine/Clock.h"
#include "platform/runtime/OleDate.h"

namespace arpg::battle {

double GameManage2d::CurDateTimeOA = 0.0;

runtime::DateTime GameManage2d::CurDateTime() {
    // Below 4000 (before 1910) the value is no server time: the sync has not come yet.
    if (CurDateTimeOA >= 4000.0) {
        if (auto date = runtime::DateTimeFromOle(CurDateTimeOA)) return *date;
    }
    return engine::Clock::LocalNow();
}

}  // namespace arpg::battle
