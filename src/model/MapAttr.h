#pragma once
// Per-map progress records of the reward rules: how often a map was fought, and the elite maps'
// record, which carries nothing yet. Plain values.

#include <cstdint>

namespace arpg::model {

class MapAttr {
public:
    MapAttr() = default;
    MapAttr(int32_t mapIdValue, int32_t fightTimesValue) : mapId(mapIdValue), fightTimes(fightTimesValue) {}

    [[nodiscard]] int32_t getMapId() const { return mapId; }
    void setMapId(int32_t value) { mapId = value; }
    [[nodiscard]] int32_t getFightTimes() const { return fightTimes; }
    void setFightTimes(int32_t value) { fightTimes = value; }

    int32_t mapId = 0;
    int32_t fightTimes = 0;
};

struct EliteMapAttr {};

}  // namespace arpg::model
