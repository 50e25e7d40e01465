#pragma once
// Per-map counters of the player. Not carried by the player record: its reader and
// writer move no bytes. Owned by PlayerData.

#include <cstdint>
#include <map>

#include "net/transport/QvBuffer.h"

namespace arpg::model {

class MapEntity {
public:
    void ReadData(transport::QvBuffer&) {}
    void WriteData(transport::QvBuffer&) const {}

    [[nodiscard]] int32_t getMapAttr(int32_t mapId) const {
        auto it = mapAttrs.find(mapId);
        return it == mapAttrs.end() ? 0 : it->second;
    }
    void setFightTimes(int32_t mapId, int32_t count) { mapAttrs[mapId] = count; }

    std::map<int32_t, int32_t> mapAttrs;
};

}  // namespace arpg::model
