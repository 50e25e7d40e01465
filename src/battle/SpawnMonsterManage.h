#pragma once
// The spawn driver of the game scene: each frame it measures the frame rate (about once a
// second, over the real time that passed) and lets the battle manager place its next
// monster when due. A component on a scene object; main thread only.

#include <cstdint>

#include "platform/engine/Component.h"

namespace arpg::battle {

class SpawnMonsterManage : public engine::Component {
public:
    int32_t frames = 0;         // frames since the last measurement
    float fps = 0.0f;           // the last measured rate
    float lastInterval = 0.0f;  // real seconds since start-up at the last measurement
    float updateInterval = 1.0f;

    void OnFrame() override;
};

}  // namespace arpg::battle
