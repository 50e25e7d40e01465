#include "screens/UIMain.h"

#include <fmt/format.h>

#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"

namespace arpg::screens {

void UIMain::ShowPing(int32_t ms) {
    pingText_ = fmt::format("{0}ms", ms);
}

void UIMain::CheckPvp() {
    const model::UserData* user = model::UserData::Instance();
    const int32_t level = user && user->GamePlayer ? user->GamePlayer->getLevel() : 0;
    auto refresh = [level](Unlock& entry, int32_t limit) {
        entry.enabled = level >= limit;
        entry.label = entry.enabled ? "" : fmt::format("{0}级解锁", limit);
    };
    refresh(challenge_, model::SysBasicCfg::TiaoZanLimit);
    refresh(arena_, model::SysBasicCfg::pvpLimit);
}

}  // namespace arpg::screens
