#include "battle/SpawnMonsterManage.h"

#include "battle/GameManage2d.h"
#include "platform/engine/Clock.h"

namespace arpg::battle {

void SpawnMonsterManage::OnFrame() {
    ++frames;
    // Real time, so a pause (time scale 0) does not stop the measurement.
    const auto now = static_cast<float>(engine::Clock::RealTimeSinceStart());
    if (now > lastInterval + updateInterval) {
        fps = static_cast<float>(frames) / (now - lastInterval);
        frames = 0;
        lastInterval = now;
    }
    if (auto* manager = GameManage2d::Instance()) manager->SpawnMonster();
}

}  // namespace arpg::battle
