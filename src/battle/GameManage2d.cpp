#include "battle/GameManage2d.h"

#include "gamedata/mapDBModel.h"
#include "model/UserData.h"
#include "net/EquipRequests.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/Clock.h"
#include "platform/runtime/Log.h"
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

void GameManage2d::Login() {
    auto* user = model::UserData::Instance();
    if (!user || !user->GamePlayer) return;
    model::StateEntity& state = user->GamePlayer->getPlayerData().getStateEntity();
    int32_t map = state.getCurBattleMap();
    if (!gamedata::mapDBModel::Instance().Get(map)) {
        runtime::LogWarn("地图 {0}  没找到", map);
        map = gamedata::mapEntity::getMinMapId();
        state.setCurBattleMap(map);
    }
    if (auto* hub = net::NetworkDispatcher::Instance()) hub->EnterMap(map, NanDu);
}

void GameManage2d::EnHance(int32_t part) {
    enhanceParts.push_back(part);
    StartRoutine("Enumerator_EnHance", Enumerator_EnHance(part));
}

engine::Routine GameManage2d::Enumerator_EnHance(int32_t part) {
    co_await engine::WaitSeconds(0.1f);
    (void)net::EquipRequests::onEquipEnhance(part);
}

}  // namespace arpg::battle
